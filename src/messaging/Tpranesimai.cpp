#include "messaging/Tpranesimai.h"

#include <QColor>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/Storeobjects.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fmessage.h"
#include "messaging/Pranesimaisql.h"
#include "platform/AdvGrid.h"
#include "register/Fdienynas.h"

namespace {

constexpr int RowHeight = 20;
const QColor UnreadBrush(166, 202, 240);  // sky blue
const QColor UnreadText(255, 0, 0);
const QColor ButtonFace(0xF0, 0xF0, 0xF0);

// The three role texts of the lists.
PranesimaiSql::RoleTexts Roles() {
    return {Lng(27), Lng(244), Lng(761)};
}

// The delete question's line naming the message, in the received and the sent view; how much of
// the message's text it shows.
constexpr int ReceivedMessageNamed = 881;
constexpr int SentMessageNamed = 882;
constexpr int QuestionTextLength = 60;

}  // namespace

TPranesimai::TPranesimai(TFormDienynas& window) : Window(window) {}

bool TPranesimai::SentView() const {
    return Window.RadioButtonIssiustiPran && Window.RadioButtonIssiustiPran->isChecked();
}

void TPranesimai::LoadPage(int offset) {
    TFormDienynas& w = Window;
    TAdvStringGrid* grid = w.AdvStringGridPM;
    // The message chosen stays chosen when the page still lists it, wherever its row is now.
    int chosenRow = 0;
    int chosen = 0;
    if (!SelectedRow(chosenRow, chosen)) chosen = 0;
    w.UpdateUnreadMessageCount();
    if (offset < 1) offset = 0;

    // The page is read before the grid is touched: a read that fails leaves the page shown as it
    // was (its rows, its choice, its buttons, the count on the tab) and says so, never an empty
    // list. The role texts go in through the login connection's escaping.
    const bool sent = SentView();
    const unsigned int user = App().LoggedUserID;
    TAbsDBQuery* query = w.MainQuery.get();
    TAbsDBConnect* login = App().LoginConnection;
    QString sql;
    if (login)
        Guarded([&] {
            sql = sent ? PranesimaiSql::SentPage(user, Roles(), offset, w.MessagePageSize, *login)
                       : PranesimaiSql::ReceivedPage(user, Roles(), offset, w.MessagePageSize, *login);
        });
    if (sql.isEmpty() || !Global::OpenForList(&w, query, sql)) return;

    w.MessageOffset = offset;
    w.BtAtgalPran->setEnabled(offset != 0);
    w.MessagePrevOffset = offset == 0 ? 0 : offset - w.MessagePageSize;
    grid->BeginUpdate();
    grid->SetRowCount(1);
    grid->SetColWidths(0, 20);
    grid->SetColWidths(1, 115);
    grid->SetColWidths(2, 165);
    grid->SetColWidths(3, std::max(w.width() - 350, TAdvStringGrid::DefaultColWidth));
    const int rows = query->RecordCount();
    for (; !query->Eof(); query->Next()) {
        const int row = grid->RowCount();
        grid->SetRowCount(row + 1);
        grid->SetRowHeights(row, RowHeight);
        if (!sent && query->AsInteger("ArNaujas") != 0) grid->SetCells(0, row, UnreadMessageMark);
        grid->SetObjects(0, row, query->AsInteger("ID"));
        grid->SetCells(1, row, query->AsWideString("Data"));
        grid->SetCells(2, row, query->AsWideString("Siuntejas"));
        grid->SetCells(3, row, query->AsWideString("zinute"));
    }
    query->Close();
    // The grid always shows one row under its header.
    if (grid->RowCount() < 2) {
        grid->SetRowCount(2);
        grid->SetRowHeights(1, RowHeight);
    }
    grid->EndUpdate();
    ChooseRow(chosen);

    if (rows < w.MessagePageSize) {
        w.BtPirmynPran->setEnabled(false);
        w.MessageNextOffset = 0;
    } else {
        w.BtPirmynPran->setEnabled(true);
        w.MessageNextOffset = offset + w.MessagePageSize;
    }
}

void TPranesimai::WriteHeader() {
    TAdvStringGrid* grid = Window.AdvStringGridPM;
    grid->SetCells(0, 0, QString());
    grid->SetCells(1, 0, Lng(327));
    grid->SetCells(2, 0, Lng(SentView() ? 324 : 323));
    grid->SetCells(3, 0, Lng(328));
}

bool TPranesimai::SelectedRow(int& row, int& recipientRowId) const {
    // The row the teacher chose; a row the focus only made current is none.
    TAdvStringGrid* grid = Window.AdvStringGridPM;
    row = grid->ChosenRow();
    if (row < 1 || row >= grid->RowCount()) return false;
    recipientRowId = static_cast<int>(grid->Objects(0, row));
    return recipientRowId != 0;
}

void TPranesimai::ChooseRow(int recipientRowId) {
    TAdvStringGrid* grid = Window.AdvStringGridPM;
    QItemSelectionModel* selection = grid->selectionModel();
    if (!selection) return;
    selection->clear();  // the current cell too: nothing is chosen unless the message is listed
    if (recipientRowId == 0) return;
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (grid->Objects(0, row) != recipientRowId) continue;
        grid->FocusCell(1, row);  // the whole row, as a click chooses it
        return;
    }
}

QString TPranesimai::DeleteQuestion(int row) const {
    // The question names the message as its row shows it: who sent it (or whom it went to) and
    // the start of its text.
    const TAdvStringGrid* grid = Window.AdvStringGridPM;
    const bool sent = SentView();
    QString start = grid->Cells(3, row).simplified();
    if (start.size() > QuestionTextLength) start = start.left(QuestionTextLength).trimmed() + QChar(0x2026);
    const QString naming =
        FilledText(Lng(sent ? SentMessageNamed : ReceivedMessageNamed), {grid->Cells(2, row), start});
    return (sent ? Window.MsgDeleteQuestionSent : Window.MsgDeleteQuestionReceived) + QLatin1Char('\n') + naming;
}

int TPranesimai::MessageOfRow(int recipientRowId, bool* opened) {
    TAbsDBQuery* query = Window.MainQuery.get();
    int messageId = 0;
    const bool open = query && query->Open(PranesimaiSql::MessageOfRecipientRow(recipientRowId));
    if (open) {
        if (!query->Eof()) messageId = query->AsInteger(0);
        query->Close();
    }
    if (opened) *opened = open;
    return messageId;
}

void TPranesimai::OpenSelected() {
    int row = 0;
    int recipientRowId = 0;
    if (!SelectedRow(row, recipientRowId)) return;
    const int messageId = MessageOfRow(recipientRowId);
    if (messageId <= 0) return;
    const int mode = SentView() ? TFormMessage::Sent : TFormMessage::Received;
    {
        TFormMessage message(&Window, recipientRowId, mode, messageId, Window.MainQuery.get());
        message.exec();
    }
    if (mode != TFormMessage::Received) return;
    // Read now: its mark goes and the count follows; the page stays as it is. A message shown
    // unread that the statement marked nothing of was refused to a teacher switched off or removed
    // meanwhile (told so; the mark stays), or read in another window already.
    const bool unread = Window.AdvStringGridPM->Cells(0, row) == UnreadMessageMark;
    if (MarkedRead(messageId) == 0 && unread && Global::TellWhenTeacherSwitchedOff(&Window, App().MainConnection))
        return;
    Window.AdvStringGridPM->SetCells(0, row, QString());
    Window.UpdateUnreadMessageCount();
}

void TPranesimai::MarkRead(int messageId) {
    MarkedRead(messageId);
}

int TPranesimai::MarkedRead(int messageId) {
    TAbsDBQuery* query = Window.MainQuery.get();
    if (!query || !query->ExecSQL(PranesimaiSql::MarkRead(messageId, App().LoggedUserID))) return -1;
    return query->RowsAffected();
}

void TPranesimai::NewMessage() {
    {
        TFormMessage message(&Window, 0, TFormMessage::Compose, 0, Window.MainQuery.get());
        message.exec();
    }
    Window.AdvGlowButtonMessagesReloadClick();
}

void TPranesimai::DeleteSelected() {
    TFormDienynas& w = Window;
    int row = 0;
    int recipientRowId = 0;
    if (!SelectedRow(row, recipientRowId)) return;
    const bool sent = SentView();
    if (Global::RodytiZinute(&w, DeleteQuestion(row), Zinute::Question) != Zinute::Yes) return;
    TAbsDBQuery* main = w.MainQuery.get();
    TAbsDBQuery* second = w.SecondQuery.get();
    bool looked = false;
    const int messageId = MessageOfRow(recipientRowId, &looked);
    // A poll is never deleted from the inbox.
    if (looked && !sent && messageId > 0 && second && second->Open(PranesimaiSql::PollVariants(messageId))) {
        const bool poll = !second->Eof();
        second->Close();
        if (poll) {
            Global::RodytiZinute(&w, Lng(439), Zinute::Information);
            return;
        }
    }
    if (!looked || !main || !second || !second->Open(PranesimaiSql::RecipientRows(messageId))) {
        Global::RodytiZinute(&w, Lng(338), Zinute::Error);
        return;
    }
    const int recipients = second->RecordCount();
    second->Close();

    // The whole message goes when the teacher sent it or is its only recipient; the
    // statements themselves check that the rows are the teacher's.
    const bool whole = sent ? recipients >= 1 : recipients == 1;
    const unsigned int user = App().LoggedUserID;
    QStringList objects;
    QString statement = PranesimaiSql::DeleteOwnCopy(recipientRowId, user);
    if (whole) {
        if (main->Open(PranesimaiSql::Attachments(messageId))) {
            for (; !main->Eof(); main->Next()) objects << main->AsWideString("Failas");
            main->Close();
        }
        statement = sent ? PranesimaiSql::DeleteSentMessage(messageId, user)
                         : PranesimaiSql::DeleteReceivedMessage(messageId, recipientRowId, user);
    }
    // A statement that removed nothing (not the teacher's row, or she is switched off or removed)
    // failed as much as one that did not run.
    if (!main->ExecSQL(statement) || main->RowsAffected() < 1) {
        main->Close();
        Global::TellWriteRefused(&w, App().MainConnection, Lng(256));
        return;
    }
    main->Close();
    // The rows are gone; each stored file follows unless another row still names it, without the
    // results being looked at.
    try {
        for (const QString& object : objects) {
            // Names other clients wrote: one that could leave the store's login folder is
            // left alone.
            if (!Global::IsPlainObjectName(object) || !App().MainConnection) continue;
            TFTP store;
            store.Port = FtpPort;
            StoreObjects::RemoveUnlessNamed(*App().MainConnection, main, store, PranesimaiSql::AttachmentObjects(),
                                            object);
        }
    } catch (const std::exception&) {
        Global::RodytiZinute(&w, Lng(146), Zinute::Error);
    }
    LoadPage(w.MessageOffset);
}

void TPranesimai::CellColor(int row, int col, QColor& brush, TGridFont& font) {
    if (col != 0 || row < 1) return;
    if (Window.AdvStringGridPM->Cells(0, row) == UnreadMessageMark) {
        brush = UnreadBrush;
        font.Color = UnreadText;
    } else {
        brush = ButtonFace;
    }
}

void RegisterMessagesTabForRegisterWindow() {
    DienynasServices().MessagesTab = [](TFormDienynas& window) { return std::make_unique<TPranesimai>(window); };
}
