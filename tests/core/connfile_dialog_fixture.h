#pragma once
// What the connection dialogs' tests share: a program folder whose settings point at an update
// server, the message box intercepted and the dialog's factory put back afterwards, and replies
// of a stand-in update server.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Nustatymai.h"
#include "core/db/Connectionfile.h"
#include "core/db/Fdownloaddbconnectionfile.h"
#include "core/db/Paramsdialogseam.h"
#include "core/db/Tdbparametraiform.h"
#include "core/texts/MessageBoxSeam.h"
#include "support/HttpStandIn.h"
#include "support/ProgramFolder.h"

namespace connfiletest {

using testsupport::HttpStandIn;

// A program folder with settings pointing at an update server, messages intercepted.
struct DialogEnv {
    DialogEnv()
        : Settings(Folder.Path(), QStringLiteral("Config"), 0),
          OldSettings(App().Settings),
          OldFactory(GetParamsDialogFactory()) {
        App().Settings = &Settings;
        Settings.ClientGroup = QStringLiteral("GR-1");
        TParamsForm::ProbeTimeoutMs = 2000;
        TDownloadConnectionFileForm::DownloadTimeoutMs = 2000;
        RegisterParamsDialog();
    }
    ~DialogEnv() {
        App().Settings = OldSettings;
        SetParamsDialogFactory(OldFactory);
    }
    QString FilePath() const { return Folder.File("DBConnect.ini"); }

    testenv::ProgramFolder Folder;
    Nustatymai Settings;
    Nustatymai* OldSettings;
    ParamsDialogFactory OldFactory;
    MessageBoxSeam::InterceptScope Seam;
};

inline DBParams Elsewhere() {
    return DBParams{"srv", QStringLiteral("slapta'žodis"), "10.1.2.3", "mokykla", 3310};
}

inline HttpStandIn::Reply Answer(int status, const QByteArray& body, qint64 sendOnly = -1) {
    HttpStandIn::Reply reply;
    reply.Status = status;
    reply.Body = body;
    reply.SendOnly = sendOnly;
    return reply;
}

inline QByteArray QueryOf(const QString& clientGroup, const QString& user, const QString& password) {
    return ("/update.php?debug=0&info=0&cg=" + Global::UrlEncode(clientGroup) + "&un=" + Global::UrlEncode(user) +
            "&up=" + Global::UrlEncode(password) + "&file=" + Global::UrlEncode("DBConnect.ini"))
        .toUtf8();
}

template <class T>
T* Child(QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
}

}  // namespace connfiletest
