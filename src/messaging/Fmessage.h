#pragma once
// The internal message window. The register window's messages tab opens it modally in one of
// three modes: compose a new message (the teacher picks recipients among the school's active
// teachers and the members of the teacher's own classes and register groups, and ticks whether
// the students themselves and/or their parents get it), show a received message (read-only; it
// can be answered, a poll answered), or show a sent one:
//
//   TFormMessage window(registerWindow, 0, TFormMessage::Compose, 0, MainQuery.get());
//   window.exec();
//   TFormMessage shown(registerWindow, recipientRowId, TFormMessage::Received, messageId, MainQuery.get());
//
// Every statement runs on the caller's query, which the window borrows. A statement that fails
// leaves its list empty and shows nothing: the window stays usable. The records its lists carry
// belong to the window; a student moved from the member list into the recipient list is the same
// record, so the member list can be refilled without touching the recipients.
//
// The actions (attachments on the file store, Send with its recipient rows and e-mail notice,
// the reply) are in Fmessagesend.cpp; the reply dialog is TFormMessageReplay (Fmessagereplay.h).
#include <QDialog>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
// The poll answer dialog and the consent form's record and dialog live beside the window.
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Pranesimaireportform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TAbsDBQuery;

// One recipient. Fields from GavejuGrupesAsmensTipas on are written as they are into the
// message's recipient rows.
struct Gavejai {
    int GavejoID = 0;                 // mokytojai.ID of a teacher, mokiniai.ID of a student (also for the parents)
    QString DisplayName;              // "Surname Name"; empty for teachers added from the teacher list
    QString GavejuGrupesAsmensTipas;  // person kind: "Mokytojas" or "Mokinys"
    QString GavejuGrupesTipas;        // "Asmuo" for everyone chosen in the window
    int GavejuGrupesID = 0;
    QString GavejuGrupesPavadinimas;
};

// One class or group of the class/group combo (not the register column of the same name).
struct KlasesGrupesList {
    int KlGrID = 0;  // am_sem_klases.ID or mokiniai_grupes.ID
    QString Name;    // the combo item's text
    bool ArGrupe = false;
};

// One attachment of the shown message.
struct FileObject {
    int ID = 0;           // pranesimai_failai.ID; 0 while its row is not written
    QString Pavadinimas;  // the file's name, the list row's text
    QString Failas;       // the object's name on the file store
};

Q_DECLARE_METATYPE(std::shared_ptr<Gavejai>)
Q_DECLARE_METATYPE(KlasesGrupesList)
Q_DECLARE_METATYPE(FileObject)

class TFormMessage : public QDialog {
    Q_OBJECT
public:
    enum TMessageMode { Compose = 0, Received = 1, Sent = 2 };

    // recipientRowId: the messages tab's row that opened the window (0 when composing); query:
    // the caller's, on the main connection, borrowed for the window's life.
    TFormMessage(QWidget* owner, int recipientRowId, int mode, int pranesimoId, TAbsDBQuery* query);
    ~TFormMessage() override;

    void ApplyMessageCaptions();
    void InitMessageForm();
    void LoadTeachers();          // compose mode only
    void LoadClassesAndGroups();  // compose mode only
    void LoadMessage();           // a stored message: recipients, text, sender, consent form, files
    void UpdateRecipientCount();  // the counter; in compose mode the student boxes
    // False when a recipient has this ID and exactly this person kind (case matters).
    bool IsNewRecipient(int id, const QString& personKind) const;
    void CheckMessageQuestion();  // a received message: poll or not, the reply panel
    void ShowConsentFormButton();
    // Stores a composed consent form for the message (nothing without one): an insert that
    // replaces the message's earlier form, or an update of a stored one. A failure shows text
    // 711 and answers false: the Send that called it stores nothing.
    bool SaveConsentForm(int pranesimoId, const std::optional<PranesimaiReportForm>& form);

    // --- Handlers ---
    void AdvGlowButtonMokytojaiAddClick();
    void AdvGlowButtonMokytojaiAddAllClick();
    void AdvGlowButtonReceiverDelClick();
    void MokytojaiComboBoxChange() {}
    void MokiniaiComboBoxChange();
    void AdvGlowButtonMokiniaiAddClick();  // the marked members
    void AdvGlowButtonKlGrAddClick();      // every member
    void Ch_MokiniuiClick();
    void Ch_TevamsClick();
    void MokiniaiComboBoxDropDown();
    void MokytojaiComboBoxDropDown();

    // --- Attachments, sending and the reply (Fmessagesend.cpp) ---
    // Compose mode: a file picked through the file dialog goes to the file store's root folder as
    // "<local time yyyyMMddhhmmss>_<LoggedUserID>_<name>" (blanks as "_"; the next second whose
    // name no other upload holds); the message row is written (or updated) and the attachment row
    // added, in one transaction; the list row carries its FileObject. One whose commit's answer was
    // lost is looked up on a new session: found, it is listed; not found, its file leaves the store
    // (163); not known, the file stays on the store, nothing is listed (1000), and the next "+",
    // "-" or Send looks again before it does anything.
    void AdvGlowButtonFileAddClick();
    void AdvGlowButtonFileDelClick();                      // compose mode: the selected attachment's row and object
    void AdvGlowButtonFileDownClick();                     // every mode: the selected attachment into a file picked
    static QString FileNameFromPath(const QString& path);  // the name without its folder (backslash or "/")
    void Ch_elPastuClick();
    // Compose mode with at least one recipient: the message row, the consent form and one
    // recipient row per person and kind, in one transaction, then the e-mail notice; 389 and
    // closed. Any failure stores nothing of them, says what failed (390, 711 or 391) and keeps the
    // window open with its text, recipients, attachments and form for the next Send. A commit
    // the server never answered, while it cannot be asked whether it took effect, says so (887)
    // and keeps what was sent as it was sent (text, recipients, their kinds, the e-mail boxes,
    // attachments and form locked) until a later Send learns whether it was stored.
    void AdvGlowButtonSendClick();
    // One report-server call for the teachers, then one for the students and parents (each only
    // when its list holds an ID); text is the SQL-escaped message text.
    void SendEmailNotification(const QStringList& teacherIds, const QStringList& studentIds, const QString& text);
    // The consent dialog with the window's form; the form the dialog holds afterwards is kept
    // (a new one after its save, none after its delete).
    void AdvGlowButtonPatvFormClick();
    // A poll: its answer dialog. Otherwise the reply dialog; a reply that could not be stored
    // leaves the window open and gives the dialog back with the text as typed. While a reply's
    // commit is unanswered the dialog shows that reply's text, locked, until a Send learns
    // whether it was stored.
    void AdvGlowButtonReplayClick();
    void AdvGlowButtonAnswerQuestionClick();  // the poll's answer dialog
    // A new message to the sender of the shown one (teacher, student or parents) and its recipient
    // row, in one transaction: 389 and the window closes. A failure stores nothing, says so (390 or
    // 391) and returns false, the window still open.
    bool SendReply(const QString& text);

    // --- What the lists carry ---
    std::shared_ptr<Gavejai> RecipientAt(int row) const;  // GavejaiListBox; null outside
    std::shared_ptr<Gavejai> MemberAt(int row) const;     // MokiniaiListBox; null outside
    FileObject FileAt(int row) const;                     // FileListBox

    // --- Members ---
    TAbsDBQuery* Query = nullptr;  // borrowed
    int PranesimoID = 0;           // the shown message; 0 when composing
    int SavedMessageID = 0;        // the message row this compose window has written so far
    int Mode = Compose;
    int PranAtsFormosID = 0;  // the shown message's consent form; 0 = none
    // The consent form composed for this message, until the send stores it (none = no form).
    std::optional<PranesimaiReportForm> ConsentForm;
    int RecipientRowID = 0;  // handed on to the consent form
    bool IsPoll = false;     // the shown received message is a poll
    int FtpPort = 21;        // the file store's port (tests use the test server's)

    // --- Controls ---
    QLabel* Lb_Gavejai = nullptr;
    QListWidget* GavejaiListBox = nullptr;  // sorted by text, several rows selectable
    QPushButton* AdvGlowButtonReceiverDel = nullptr;
    QLabel* Lb_gavejuSk = nullptr;
    QCheckBox* Ch_Mokiniui = nullptr;
    QCheckBox* Ch_Tevams = nullptr;
    QComboBox* MokiniaiComboBox = nullptr;  // the teacher's classes and groups
    QPushButton* AdvGlowButtonKlGrAdd = nullptr;
    QListWidget* MokiniaiListBox = nullptr;  // members of the chosen class or group
    QPushButton* AdvGlowButtonMokiniaiAdd = nullptr;
    QComboBox* MokytojaiComboBox = nullptr;  // active teachers; Qt::UserRole = the teacher's ID
    QPushButton* AdvGlowButtonMokytojaiAdd = nullptr;
    QPushButton* AdvGlowButtonMokytojaiAddAll = nullptr;
    QLabel* Lb_PridetiFailai = nullptr;
    QListWidget* FileListBox = nullptr;
    QPushButton* AdvGlowButtonFileAdd = nullptr;
    QPushButton* AdvGlowButtonFileDel = nullptr;
    QPushButton* AdvGlowButtonFileDown = nullptr;
    QLabel* Lb_pranesimas = nullptr;
    QPlainTextEdit* PranesimasText = nullptr;
    QPushButton* AdvGlowButtonPatvForm = nullptr;
    QWidget* TntPanelSendNew = nullptr;
    QCheckBox* Ch_elPastu = nullptr;
    QPushButton* AdvGlowButtonSend = nullptr;
    QCheckBox* Ch_prisijungimai = nullptr;
    QWidget* TntPanelReplay = nullptr;
    QPushButton* AdvGlowButtonReplay = nullptr;

    // The close box (and any other way the window is let go): a message being composed with a
    // text or a consent form that no Send has stored asks first (UnsavedText); Yes sends it, and
    // without a recipient says so (886) and stays. Recipients alone are nothing to send: the
    // window goes unasked and stores nothing.
    void reject() override;

private:
    void BuildWindow();
    bool Composing() const { return Mode == Compose && PranesimoID < 1; }
    // Composing and no Send waiting for the server's word on its commit: what shapes a Send may
    // change.
    bool Editable() const { return Composing() && !Unconfirmed; }
    // The chosen item of a combo: an item whose text the edit field still shows; -1 otherwise.
    static int ChosenIndex(const QComboBox* combo);
    // Adds teachers' rows of an open Query: "Surname Name (teacher)".
    void AddTeacherRows();
    void AddMembers(bool markedOnly);
    void AddRecipient(const std::shared_ptr<Gavejai>& recipient, const QString& text);
    QString Caption;  // the window caption of the mode, before the sender is added
    // Writes the message row (insert, or update of SavedMessageID) with the current text; false
    // when the statement failed.
    bool WriteMessageRow();
    // Deletes the attachment's row and its object on the file store together; true when both are
    // gone (or the row was gone already). Otherwise both stay and the teacher is told which part
    // failed: the row (146), the store (996), or that she is switched off.
    bool DeleteAttachment(const FileObject& file);
    // An attachment's rows (the message row written or updated, the attachment's) for file, whose
    // object is on the store: in one transaction, looked up when the commit's answer was lost. The
    // file is listed once stored; otherwise its object leaves the store, or both wait while that
    // cannot be told.
    void StoreAttachmentRows(const FileObject& file);
    // An attachment held from before looked up again; false while it still cannot be told (said so).
    // Not stored, its file has left the store and the teacher is told (163). mayMore: whether the
    // click that asked may make a new attachment now (not after one found stored).
    bool SettleHeldAttachment(bool* mayMore = nullptr);
    void ListAttachment(const FileObject& file);
    static constexpr int AttachmentUnknownText = 1000;
    UnansweredCreate AttachmentUnanswered{this, {UnansweredCreate::StoredText, AttachmentUnknownText}};
    // The attachment AttachmentUnanswered holds: its file lies on the store, its rows are not known.
    std::optional<FileObject> HeldAttachment;
    // A recipient row of the Send's transaction; false when the statement failed.
    bool StoreRecipientRow(int messageId, const Gavejai& recipient, const QString& kind);
    // A Send or a reply whose commit got no answer: the shared look-up finds on the new session
    // whether it was stored (a recipient row it wrote is there: the window never stores one
    // twice), and while nobody can tell, holds it so that the next Send (or reply) asks first and
    // never stores it twice (887).
    static constexpr int UnansweredText = 887;
    UnansweredCreate Unanswered{this, {0, UnansweredText}};
    // The look-up of the Send or reply that wrote messageId with storedRow among its recipients.
    UnansweredCreate::LookUp SentLookUp(int messageId, const std::pair<int, QString>& storedRow);
    // The text the Send or reply held by Unanswered wrote; none while nothing is held.
    std::optional<QString> Unconfirmed;
    // After the look-up held, or let go of, a Send or reply that wrote text: Unconfirmed follows it,
    // and what a Send wrote is locked or freed again.
    void NoteHeld(const QString& text);
    // Locks (or frees again) what a Send wrote while Unconfirmed holds it, with the reason (887)
    // beside the text.
    void KeepWhatWasSent();
    // A committed Send: the window's message row is the stored one, the notice goes with the text
    // stored, and it closes.
    void FinishSend(int messageId, const QString& text, const QStringList& teachers, const QStringList& students);
    void ConnectSending();

    // What a Send stores (the text, the recipients, the students' and parents' ticks) against what
    // the last Send stored (nothing, while composing).
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved;
};
