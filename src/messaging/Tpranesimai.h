#pragma once
// The register window's messages tab at work: twenty of the signed-in teacher's received or sent
// messages a page, newest first, in the window's grid; an unread received message marked "(!)"
// and counted in the tab's caption; a message opened in the message window (a received one is
// marked read there and then), a new one composed, one deleted. The message chosen is kept by its
// recipient row's ID: a page loaded again (a reload, a new message, the tab shown again) chooses it
// again where it now stands, or nothing when the page no longer lists it, so that a delete never
// meets another message in its row; the delete's question names the message.
//
//   DienynasServices().MessagesTab = [](TFormDienynas& window) {
//       return std::make_unique<TPranesimai>(window);
//   };
//   window.AdvGlowButtonMessagesReloadClick();   // the window's members hand the work on
//
// Everything is keyed on the signed-in teacher (LoggedUserID), not on the teacher whose
// registers the window lists. Each grid row carries the ID of a recipient row
// (pranesimai_gavejai), never the message's own ID; the statements run on the window's two
// queries. A delete takes the teacher's own copy, or the whole message (with its files on the
// file store) when the teacher sent it or is its only recipient; a poll stays in the inbox.
#include "register/Dienynasservices.h"

class TFormDienynas;

class TPranesimai : public TAbsMessagesTab {
public:
    explicit TPranesimai(TFormDienynas& window);  // the window outlives this

    void LoadPage(int offset) override;
    void WriteHeader() override;
    void OpenSelected() override;
    void MarkRead(int messageId) override;
    void NewMessage() override;
    void DeleteSelected() override;
    void CellColor(int row, int col, QColor& brush, TGridFont& font) override;

    int FtpPort = 21;  // of the file store, for the attachments of deleted messages

private:
    bool SentView() const;
    // The top selected data row and its recipient-row ID; false for the header, the empty
    // placeholder row or no selection (a row the focus only made current is none).
    bool SelectedRow(int& row, int& recipientRowId) const;
    // Selects the row of the recipient row (0: none); nothing is selected when the page does not
    // list it.
    void ChooseRow(int recipientRowId);
    // The delete question of the row's message, naming it.
    QString DeleteQuestion(int row) const;
    // The message of a recipient row through the window's main query; 0 when there is none.
    int MessageOfRow(int recipientRowId, bool* opened = nullptr);
    // Marks the signed-in teacher's rows of the message read: the rows changed, -1 when the
    // statement failed.
    int MarkedRead(int messageId);

    TFormDienynas& Window;
};

// Makes the register window's messages-tab factory build TPranesimai (start-up calls it once).
void RegisterMessagesTabForRegisterWindow();
