// The message window's actions: attachments on the file store, Send (message row, consent form,
// recipient rows, e-mail notice), the reply to a received message.
#include "messaging/Fmessagesend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/services/Savedownload.h"
#include "core/services/Storeobjects.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Pranesimaisql.h"
#include "platform/DateTime.h"
#include "platform/FileDialog.h"
#include "platform/ItemChoice.h"

namespace PranesimuSiuntimas {

QString NameAfterTime(unsigned int userId, const QString& fileName) {
    QString name = QLatin1Char('_') + QString::number(userId) + QLatin1Char('_') + fileName;
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

StoreObjects::NameForm ObjectForm(unsigned int userId, const QString& fileName) {
    // The time holds no blank: those of the name after it are all there are.
    return {QString(), NameAfterTime(userId, fileName)};
}

QString EmailParameters(bool students, bool parents, bool loginData, const QString& text, const QStringList& ids) {
    const auto flag = [](bool on) { return on ? QStringLiteral("true|||") : QStringLiteral("false|||"); };
    return flag(students) + flag(parents) + flag(loginData) + ReportParameterText(text) + QStringLiteral("|||") +
           ids.join(QStringLiteral("|||"));
}

}  // namespace PranesimuSiuntimas

namespace {

const QString TeacherRow = QStringLiteral("mokytojas");
const QString StudentRow = QStringLiteral("mokinys");
const QString ParentRow = QStringLiteral("tevai");
// An attachment's delete the file store did not take: the file stays attached.
constexpr int AttachmentKeptText = 996;

// An unexpected error's text as the teacher is shown it: the message's text followed directly by
// the error's.
QString ErrorText(int number, const std::exception& e) {
    return Lng(number) + QString::fromUtf8(e.what());
}

}  // namespace

namespace P = PranesimuSiuntimas;
namespace S = PranesimaiSql;

void TFormMessage::ConnectSending() {
    connect(AdvGlowButtonFileAdd, &QPushButton::clicked, this, [this] { AdvGlowButtonFileAddClick(); });
    connect(AdvGlowButtonFileDel, &QPushButton::clicked, this, [this] { AdvGlowButtonFileDelClick(); });
    connect(AdvGlowButtonFileDown, &QPushButton::clicked, this, [this] { AdvGlowButtonFileDownClick(); });
    connect(Ch_elPastu, &QCheckBox::toggled, this, [this] { Ch_elPastuClick(); });
    connect(AdvGlowButtonSend, &QPushButton::clicked, this, [this] { AdvGlowButtonSendClick(); });
    connect(AdvGlowButtonReplay, &QPushButton::clicked, this, [this] { AdvGlowButtonReplayClick(); });
    connect(AdvGlowButtonPatvForm, &QPushButton::clicked, this, [this] { AdvGlowButtonPatvFormClick(); });
}

QString TFormMessage::FileNameFromPath(const QString& path) {
    return Global::FileNameFromPath(path);
}

bool TFormMessage::WriteMessageRow() {
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection || !Query) return false;
    // The text goes in as typed (Unicode), by the first attachment as by Send. Either write stores
    // nothing once the signed-in teacher is switched off or removed: the insert then makes no row,
    // and an update that changes none wrote the row only while it is there and she is active.
    const QString text = PranesimasText->toPlainText();
    const unsigned int user = App().LoggedUserID;
    // An attachment held from before may have stored the message row: it is looked up first, and
    // the row is never made twice.
    if (!SettleHeldAttachment()) return false;
    return Guarded(false, [&] {
        if (SavedMessageID < 1)
            return Query->ExecSQL(S::InsertMessage(text, user, *connection)) && Query->RowsAffected() == 1;
        const bool ran = Query->ExecSQL(S::UpdateMessage(SavedMessageID, text, user, *connection));
        return WroteExistingRow(*Query, ran ? Query->RowsAffected() : -1,
                                Global::RowWhileTeacherActiveSql("pranesimai", SavedMessageID));
    });
}

void TFormMessage::AdvGlowButtonFileAddClick() {
    if (PranesimoID != 0 || Mode != Compose || Unconfirmed) return;
    try {
        // An attachment held from before is looked up first: found, it is listed and this click
        // adds nothing more; still not known, nothing is done.
        bool mayAdd = true;
        if (!SettleHeldAttachment(&mayAdd) || !mayAdd) return;
        const QString path = FileDialog::OpenFileName(this);
        if (path.isEmpty()) return;
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection || !Query) {
            Global::RodytiZinute(this, Lng(79), Zinute::Error);
            return;
        }
        FileObject file;
        file.Pavadinimas = FileNameFromPath(path);
        // The names this window's attachments hold already; the claim asks the rows and the store
        // for the others', and holds the name until the rows are written.
        QSet<QString> used;
        for (int i = 0; i < FileListBox->count(); ++i) used.insert(FileAt(i).Failas);
        TFTP store;
        store.Port = FtpPort;
        StoreObjects::Claim claim(*connection, Query, store, S::AttachmentObjects());
        file.Failas =
            claim.Take(P::ObjectForm(App().LoggedUserID, file.Pavadinimas), TDateTime::Now().DateTime(), used);
        if (file.Failas.isEmpty() || !store.UploadFile(path, file.Failas, Query, false)) {
            Global::RodytiZinute(this, Lng(79), Zinute::Error);
            return;
        }
        StoreAttachmentRows(file);
    } catch (const std::exception& e) {
        Global::RodytiZinute(this, ErrorText(79, e), Zinute::Error);
    }
}

void TFormMessage::StoreAttachmentRows(const FileObject& uploaded) {
    TAbsDBConnect* connection = App().MainConnection;
    FileObject file = uploaded;
    int messageId = SavedMessageID;
    bool committed = false;
    bool answerLost = false;
    {
        // The message row and the attachment's row go together, all or nothing: a message row is
        // never left for an attachment that is not stored, and the commit's answer tells both.
        // The transaction's start travels with the message row's statement.
        SaveTransaction transaction(connection, true);
        const bool written = transaction.Started() && WriteMessageRow();
        if (written && messageId < 1) messageId = std::max(0, connection->LastInsertID());
        if (written && messageId > 0 &&
            Query->ExecSQL(S::InsertAttachment(messageId, file.Pavadinimas, file.Failas, *connection)))
            file.ID = std::max(0, connection->LastInsertID());
        Query->Close();
        if (file.ID > 0) {
            committed = transaction.Commit();
            answerLost = !committed && transaction.CommitAnswerLost();
        }
    }
    // Stored: the window's message row is this one, and the file is listed.
    const auto made = [this, file, messageId](int id) {
        SavedMessageID = messageId;
        HeldAttachment.reset();
        FileObject stored = file;
        stored.ID = id;
        ListAttachment(stored);
    };
    if (committed) {
        made(file.ID);
        return;
    }
    TFTP store;
    store.Port = FtpPort;
    const StoreObjects::Shelf shelf = S::AttachmentObjects();
    // The commit's answer lost: the attachment's row by its ID (the server never hands that ID out
    // again) tells whether both rows were stored; not stored, the file leaves the store.
    TAbsDBQuery* query = Query;
    const UnansweredCreate::LookUp lookUp =
        StoreObjects::RowLookUp(*connection, query, store, shelf, file.Failas,
                                UnansweredCreate::RecordLookUp(query, "pranesimai_failai", file.ID));
    // Held until a later look can tell; forgotten once it has.
    HeldAttachment = file;
    AttachmentUnanswered.Failed(answerLost, lookUp, made, [&] {
        // Without its row no message names the object: it leaves the store again (after a lost
        // answer the look has taken it off already).
        if (!answerLost) StoreObjects::RemoveUnlessNamed(*connection, query, store, shelf, file.Failas);
        HeldAttachment.reset();
        Global::TellWriteRefused(this, connection, Lng(163));
    });
}

bool TFormMessage::SettleHeldAttachment(bool* mayMore) {
    if (mayMore) *mayMore = true;
    if (!AttachmentUnanswered.Held()) return true;
    // True: looked up and not stored (its file left the store in the look).
    const bool notStored = AttachmentUnanswered.MayCreate();
    if (AttachmentUnanswered.Held()) return false;  // still not known: said so again
    if (notStored) {
        HeldAttachment.reset();
        Global::RodytiZinute(this, Lng(163), Zinute::Error);
    } else if (mayMore) {
        *mayMore = false;  // found stored and listed: the click that asked is done
    }
    return true;
}

void TFormMessage::ListAttachment(const FileObject& file) {
    auto* row = new QListWidgetItem(file.Pavadinimas, FileListBox);
    row->setData(Qt::UserRole, QVariant::fromValue(file));
}

void TFormMessage::AdvGlowButtonFileDelClick() {
    if (PranesimoID != 0 || Mode != Compose || Unconfirmed) return;
    QListWidgetItem* row = ItemChoice::ChosenItem(FileListBox);
    if (!row) return;
    try {
        // An attachment held from before is looked up first; while it cannot be, nothing is done.
        if (!SettleHeldAttachment()) return;
        if (!DeleteAttachment(row->data(Qt::UserRole).value<FileObject>())) return;
        delete row;
        // The list highlights the next attachment by itself: nothing is chosen after a delete that
        // asks nothing, so a second click deletes no other file.
        ItemChoice::ChooseNothing(FileListBox);
    } catch (const std::exception& e) {
        Global::RodytiZinute(this, ErrorText(146, e), Zinute::Error);
    }
}

bool TFormMessage::DeleteAttachment(const FileObject& file) {
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection || !Query) {
        Global::RodytiZinute(this, Lng(146), Zinute::Error);
        return false;
    }
    TFTP store;
    store.Port = FtpPort;
    const StoreObjects::Shelf shelf = S::AttachmentObjects();
    {
        // The row's delete waits in its transaction for the store: the row and the object go
        // together, or neither does. The transaction's start travels with the delete.
        SaveTransaction transaction(connection, true);
        const bool ran = transaction.Started() && Query->ExecSQL(S::DeleteAttachment(file.ID));
        const int deleted = ran ? Query->RowsAffected() : -1;
        Query->Close();
        if (deleted < 0) {
            transaction.Rollback();
            Global::RodytiZinute(this, Lng(146), Zinute::Error);
            return false;
        }
        if (deleted == 0) {
            // Refused to a teacher switched off or removed: the attachment stays, row and file.
            transaction.Rollback();
            if (Global::TellWhenTeacherSwitchedOff(this, connection)) return false;
            // The row is gone already (its message taken back meanwhile): nothing of this message
            // carries the object any more.
            StoreObjects::RemoveUnlessNamed(*connection, Query, store, shelf, file.Failas);
            return true;
        }
        // The object goes unless another row names it too (read inside the transaction: this
        // row counts as gone).
        switch (StoreObjects::RemoveUnlessNamed(*connection, Query, store, shelf, file.Failas)) {
            case StoreObjects::Removal::Removed:
            case StoreObjects::Removal::StillNamed:
                break;
            case StoreObjects::Removal::NotRemoved:
                transaction.Rollback();
                Global::RodytiZinute(this, Lng(AttachmentKeptText), Zinute::Error);
                return false;
            case StoreObjects::Removal::NotKnown:
                transaction.Rollback();
                Global::RodytiZinute(this, Lng(146), Zinute::Error);
                return false;
        }
        if (transaction.Commit()) return true;
    }
    // The object is gone (or another row keeps it) and the commit was not answered: the row goes
    // in a statement of its own, which deletes it or finds it deleted already.
    const bool ran = Query->ExecSQL(S::DeleteAttachment(file.ID));
    Query->Close();
    if (ran) return true;
    LogFailure(QStringLiteral("an attachment row names an object no longer stored: ") + file.Failas);
    Global::RodytiZinute(this, Lng(146), Zinute::Error);
    return false;
}

void TFormMessage::AdvGlowButtonFileDownClick() {
    QListWidgetItem* row = ItemChoice::ChosenItem(FileListBox);
    if (!row) return;
    try {
        const FileObject file = row->data(Qt::UserRole).value<FileObject>();
        // The object name was written by another client: one that could leave the store's login
        // folder is not fetched.
        if (!Global::IsPlainObjectName(file.Failas)) {
            Global::RodytiZinute(this, Lng(215), Zinute::Error);
            return;
        }
        const QString target = Global::SaveDownloadAs(this, file.Pavadinimas);
        if (target.isEmpty()) return;
        TFTP store;
        store.Port = FtpPort;
        if (!store.DownloadFile(target, file.Failas, Query, false)) Global::RodytiZinute(this, Lng(215), Zinute::Error);
    } catch (const std::exception& e) {
        Global::RodytiZinute(this, ErrorText(215, e), Zinute::Error);
    }
}

void TFormMessage::Ch_elPastuClick() {
    if (Ch_elPastu->isChecked()) {
        Ch_prisijungimai->setEnabled(true);
    } else {
        Ch_prisijungimai->setChecked(false);
        Ch_prisijungimai->setEnabled(false);
    }
}

bool TFormMessage::StoreRecipientRow(int messageId, const Gavejai& recipient, const QString& kind) {
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection || !Query) return false;
    const bool stored = Guarded(false, [&] {
        return Query->ExecSQL(S::InsertRecipient(messageId, recipient.GavejoID, kind, recipient.GavejuGrupesAsmensTipas,
                                                 recipient.GavejuGrupesTipas, recipient.GavejuGrupesID,
                                                 recipient.GavejuGrupesPavadinimas, *connection));
    });
    Query->Close();
    return stored;
}

UnansweredCreate::LookUp TFormMessage::SentLookUp(int messageId, const std::pair<int, QString>& storedRow) {
    return [this, messageId, storedRow]() -> std::optional<int> {
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection || !Query) return std::nullopt;
        return UnansweredCreate::FoundId(
            Query, S::StoredRecipientRow(messageId, storedRow.first, storedRow.second, *connection));
    };
}

void TFormMessage::NoteHeld(const QString& text) {
    if (Unanswered.Held())
        Unconfirmed = text;
    else
        Unconfirmed.reset();
    KeepWhatWasSent();
}

void TFormMessage::KeepWhatWasSent() {
    if (!Composing()) return;
    // What the Send wrote, and what decides its notice, stays as it was until the server says
    // whether it was stored: a later edit would be dropped by a Send that finds it stored, and
    // its notice would carry what was never stored.
    const bool held = Unanswered.Held();
    PranesimasText->setReadOnly(held);
    for (QWidget* shaped : std::initializer_list<QWidget*>{PranesimasText, GavejaiListBox})
        shaped->setToolTip(held ? Lng(UnansweredText) : QString());
    for (QWidget* control : std::initializer_list<QWidget*>{
             MokytojaiComboBox, AdvGlowButtonMokytojaiAdd, AdvGlowButtonMokytojaiAddAll, MokiniaiComboBox,
             MokiniaiListBox, AdvGlowButtonKlGrAdd, AdvGlowButtonMokiniaiAdd, AdvGlowButtonReceiverDel, Ch_elPastu,
             AdvGlowButtonFileAdd, AdvGlowButtonFileDel, AdvGlowButtonPatvForm})
        control->setEnabled(!held);
    Ch_prisijungimai->setEnabled(!held && Ch_elPastu->isChecked());
    UpdateRecipientCount();  // the student and parent boxes
}

void TFormMessage::AdvGlowButtonSendClick() {
    if (!Composing() || GavejaiListBox->count() < 1) return;
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection || !Query) return;
    // The message row, its consent form and its recipient rows go in one transaction, all of them
    // or none: a message is never stored without its form or a recipient (it would show in nobody's
    // list), and a session lost half way leaves nothing of this Send. Whatever fails, the window
    // stays open with everything the teacher gave it (text, recipients, attachments, form) and says
    // what failed; the next Send stores it all once. The attachments' rows and objects were stored
    // as they were added and stay as they are. The e-mail notice goes only for a committed message.
    // A Send held from before is looked up first: stored after all, it is finished (the notice,
    // 389, closed); still not known, nothing is sent; not stored, what it locked is free again.
    const bool mayStore = Unanswered.MayCreate();
    NoteHeld(Unconfirmed.value_or(QString()));
    if (!mayStore) return;
    // The transaction's start travels with the message row's write.
    SaveTransaction transaction(connection, true);
    const auto fail = [&](int text) {
        transaction.Rollback();
        if (text > 0) Global::RodytiZinute(this, Lng(text), Zinute::Error);
    };
    // A statement that failed because the session was lost: the message could not be stored.
    const auto failedText = [&](int refused) { return connection->IsConnected() ? refused : 390; };
    const QString text = PranesimasText->toPlainText();  // what WriteMessageRow writes
    if (!transaction.Started()) return fail(390);
    // The message row refused to a teacher switched off is told so, after the rollback.
    if (!WriteMessageRow()) {
        fail(0);
        Global::TellWriteRefused(this, connection, Lng(390));
        return;
    }
    const int messageId = SavedMessageID > 0 ? SavedMessageID : std::max(0, connection->LastInsertID());
    // The row inserted goes again with the transaction; the next Send inserts it afresh.
    if (messageId < 1) return fail(391);
    // The form's own failure shows its own text.
    if (!SaveConsentForm(messageId, ConsentForm)) return fail(0);

    std::pair<int, QString> storedRow;
    QStringList teachers;
    QStringList students;
    for (int i = 0; i < GavejaiListBox->count(); ++i) {
        const auto recipient = RecipientAt(i);
        if (!recipient || recipient->GavejoID < 1) continue;
        const QString id = QString::number(recipient->GavejoID);
        // A student's row and the parents' row are two statements; either failing is the
        // recipient's failure, and so the Send's.
        QStringList kinds;
        if (recipient->GavejuGrupesAsmensTipas == QLatin1String("Mokytojas")) {
            kinds << TeacherRow;
            teachers << id;
        } else {
            if (Ch_Mokiniui->isChecked()) kinds << StudentRow;
            if (Ch_Tevams->isChecked()) kinds << ParentRow;
            students << id;
        }
        for (const QString& kind : kinds) {
            if (!StoreRecipientRow(messageId, *recipient, kind)) return fail(failedText(391));
            storedRow = {recipient->GavejoID, kind};
        }
    }
    // Not one recipient row: the message is not stored at all (the row of an earlier attachment
    // stays as it was), and the next Send stores it whole.
    if (storedRow.first < 1) return fail(391);
    if (!transaction.Commit()) {
        // Stored or not, nobody may be able to tell yet: the window then keeps what it sent for
        // the Send that asks again.
        Unanswered.Failed(
            transaction.CommitAnswerLost(), SentLookUp(messageId, storedRow),
            [this, messageId, text, teachers, students](int) { FinishSend(messageId, text, teachers, students); },
            [&] { fail(390); });
        NoteHeld(text);
        return;
    }
    FinishSend(messageId, text, teachers, students);
}

void TFormMessage::FinishSend(int messageId, const QString& text, const QStringList& teachers,
                              const QStringList& students) {
    SavedMessageID = messageId;
    ConsentForm.reset();
    Boxes.Settled();
    TAbsDBConnect* connection = App().MainConnection;
    if (Ch_elPastu->isChecked() && connection)
        SendEmailNotification(teachers, students, connection->EscapeKeepLineBreaks(text));
    Global::RodytiZinute(this, Lng(389), Zinute::Success);
    accept();
}

void TFormMessage::SendEmailNotification(const QStringList& teacherIds, const QStringList& studentIds,
                                         const QString& text) {
    const QString group = App().Settings ? App().Settings->ClientGroup : QString();
    const bool loginData = Ch_prisijungimai->isChecked();
    // The results are not looked at: the message itself is stored and delivered inside the school.
    if (!teacherIds.isEmpty())
        SendEmailViaReportServer(P::EmailParameters(false, false, loginData, text, teacherIds), group);
    if (!studentIds.isEmpty())
        SendEmailViaReportServer(
            P::EmailParameters(Ch_Mokiniui->isChecked(), Ch_Tevams->isChecked(), loginData, text, studentIds), group);
}

void TFormMessage::AdvGlowButtonPatvFormClick() {
    TMessagePatvirtinimoForm dialog(this, Query);
    dialog.ReportForm = ConsentForm;
    dialog.LoadConsentForm(PranesimoID, Mode, PranAtsFormosID, RecipientRowID);
    dialog.exec();
    ConsentForm = dialog.ReportForm;
}

void TFormMessage::AdvGlowButtonAnswerQuestionClick() {
    if (!IsPoll) return;
    TFormMessageAnswerButtons dialog(this, PranesimoID, Query);
    dialog.exec();
}

void TFormMessage::AdvGlowButtonReplayClick() {
    if (IsPoll) {
        AdvGlowButtonAnswerQuestionClick();
        return;
    }
    // A reply that could not be stored is still only in the dialog: it comes back as typed, for
    // another Send or the teacher's Cancel. One whose commit the server never answered comes back
    // as it was sent, locked, until a Send learns whether it was stored (also in a dialog opened
    // afresh): a Send that finds it stored would drop an edit unsaid.
    TFormMessageReplay dialog(this);
    for (;;) {
        if (Unconfirmed) dialog.HoldText(*Unconfirmed, Lng(UnansweredText));
        dialog.Accepted = false;
        dialog.exec();
        if (!dialog.Accepted || SendReply(dialog.PranesimasText->toPlainText())) return;
    }
}

bool TFormMessage::SendReply(const QString& text) {
    if (PranesimoID < 1 || text.isEmpty()) return true;  // nothing to send
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection || !Query) {
        Global::RodytiZinute(this, Lng(390), Zinute::Error);
        return false;
    }
    int teacher = 0;
    int student = 0;
    int parent = 0;
    if (Query->Open(S::MessageSenders(PranesimoID))) {
        if (!Query->Eof()) {
            teacher = Query->AsInteger("SiuntejasMokytojoID");
            student = Query->AsInteger("SiuntejasMokinioID");
            parent = Query->AsInteger("SiuntejasTevuID");
        }
    }
    Query->Close();

    // The reply and its one recipient row are one unit, as a Send's message and its rows: a reply
    // nobody receives is not stored.
    // A reply held from before is looked up first: stored after all (told and closed, the dialog
    // is done), or still not known (the dialog comes back with it).
    const bool mayStore = Unanswered.MayCreate();
    NoteHeld(Unconfirmed.value_or(QString()));
    if (!mayStore) return !Unanswered.Held();
    // The transaction's start travels with the reply's insert.
    SaveTransaction transaction(connection, true);
    // The reply's row is made only while the signed-in teacher is there and active; one refused to
    // her is told so, after the rollback.
    if (!transaction.Started() || !Guarded(false, [&] {
            return Query->ExecSQL(S::InsertMessage(text, App().LoggedUserID, *connection)) &&
                   Query->RowsAffected() == 1;
        })) {
        const bool started = transaction.Started();
        transaction.Rollback();
        if (!started || !Global::TellWhenTeacherSwitchedOff(this, connection))
            Global::RodytiZinute(this, Lng(390), Zinute::Error);
        return false;
    }
    const int replyId = connection->LastInsertID();
    if (replyId < 1) {
        transaction.Rollback();
        Global::RodytiZinute(this, Lng(391), Zinute::Error);
        return false;
    }
    // The reply's recipient: the teacher who sent the message, else the student, else the parents.
    std::pair<int, QString> row;
    QString personKind = QStringLiteral("Mokinys");
    if (teacher > 0) {
        row = {teacher, TeacherRow};
        personKind = QStringLiteral("Mokytojas");
    } else if (student > 0) {
        row = {student, StudentRow};
    } else if (parent > 0) {
        row = {parent, ParentRow};
    }
    const bool stored =
        row.first > 0 && Guarded(false, [&] {
            return Query->ExecSQL(S::InsertRecipient(replyId, row.first, row.second, personKind,
                                                     QStringLiteral("Asmuo"), 0, QString(), *connection));
        });
    Query->Close();
    if (!stored) {
        transaction.Rollback();
        Global::RodytiZinute(this, Lng(391), Zinute::Error);
        return false;
    }
    // The reply stored: told, and the window is done. Also when a later reply's look finds it so.
    const auto replied = [this](int) {
        Global::RodytiZinute(this, Lng(389), Zinute::Success);
        accept();
    };
    if (!transaction.Commit()) {
        const auto outcome = Unanswered.Failed(transaction.CommitAnswerLost(), SentLookUp(replyId, row), replied,
                                               [this] { Global::RodytiZinute(this, Lng(391), Zinute::Error); });
        NoteHeld(text);
        return outcome == UnansweredCreate::Outcome::Stored;
    }
    replied(replyId);
    return true;
}
