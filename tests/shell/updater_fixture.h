#pragma once
// What the update tests share: a program folder of their own, settings whose update address
// points at a stand-in of the update server, and the program-wide values put back afterwards.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/texts/LangEngineDLL.h"
#include "support/HttpStandIn.h"
#include "support/TestEnv.h"

namespace updatertest {

// An update server that answers every request with Body.
class UpdateServerTest : public ::testing::Test {
protected:
    UpdateServerTest()
        : Server([this](const testsupport::HttpStandIn::Request&) {
              testsupport::HttpStandIn::Reply reply;
              reply.Status = Status;
              reply.Body = Body;
              return reply;
          }),
          Settings(Folder.Path(), QStringLiteral("Config"), 0),
          OldSettings(App().Settings),
          OldLanguage(App().LanguageCode) {
        Settings.UpdateAddress = Server.Url(QStringLiteral("/update.php"));
        Settings.ClientGroup = QStringLiteral("GR-1");
        App().Settings = &Settings;
    }
    ~UpdateServerTest() override {
        StopLanguageEngine();
        App().Settings = OldSettings;
        App().LanguageCode = OldLanguage;
        QLocale::setDefault(QLocale::c());
    }

    testenv::ProgramFolder Folder;
    QByteArray Body;
    int Status = 200;
    testsupport::HttpStandIn Server;
    Nustatymai Settings;

private:
    Nustatymai* OldSettings;
    QString OldLanguage;
};

// The reply of a server offering an update, every line ended by CR LF.
inline QByteArray FullReply(const QByteArray& required = "1") {
    return "FILE|||setup.exe\r\n"
           "VERSION|||3.2.0.41\r\n"
           "DATE|||2024-05-06\r\n"
           "REQUIRED|||" +
           required +
           "\r\n"
           "SIZE_BYTES|||1572864\r\n"
           "INFO|||Fixes\r\n"
           "Faster start\r\n"
           "URL|||x\r\n";
}

}  // namespace updatertest
