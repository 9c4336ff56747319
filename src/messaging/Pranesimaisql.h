#pragma once
// The statements of the teacher's internal messages (the message window with its sending, and the
// register window's messages tab), apart from the windows so that tests read them without
// building one:
//
//   Query->Open(PranesimaiSql::ClassMembers(chosen.KlGrID, chosen.ArGrupe));
//   Query->ExecSQL(PranesimaiSql::InsertAttachment(messageId, name, object, *App().MainConnection));
//   MainQuery->Open(PranesimaiSql::ReceivedPage(LoggedUserID, roles, offset, 20, *App().LoginConnection));
//
// Every statement is written with SqlStatement: numbers go in as numbers, texts through the
// connection given (escaped and quoted).
#include <QString>
#include <optional>
#include <vector>

#include "core/services/Storeobjects.h"

class TAbsDBConnect;
struct PranesimaiReportForm;

namespace PranesimaiSql {

// The role of a sender or recipient in parentheses after the name: a teacher, a student, a
// parent, in the program's language.
struct RoleTexts {
    QString Teacher;
    QString Student;
    QString Parent;
};

// --- The message window ---

// ID, Trumpinys, Vardas, Pavarde of the active teachers, by surname and name.
QString ActiveTeachers();
// The same of the teachers with these IDs.
QString Teachers(const std::vector<int>& ids);
// KlGrID, TK, Pavadinimas, ArGrupe: the classes of which the user is class teacher and the
// groups of the user's registers, of an unlocked semester holding the server's today; classes
// first, then by grade and name. Pavadinimas begins with the school's name of the grade.
QString ClassesAndGroups(unsigned int userId);
// MokinioID, Mokinys (surname and name) of the members of a group or class, by name.
QString ClassMembers(int klGrId, bool group);
// The recipient rows of a message with the recipient's Vardas and Pavarde: teachers, then
// students (also those addressed through their parents).
QString MessageRecipients(int messageId);
// SukurimoData, zinute (stored carriage returns dropped), SiuntejoID, Siuntejas (name and kind,
// "-" when no sender column is set), PranAtsFormosID (0 without a consent form) of a message.
QString Message(int messageId);
// ID, Pavadinimas, Failas of the message's attachments.
QString Attachments(int messageId);
// ID, PranesimoID, Atsakymas of the answer variants of a poll (none: not a poll).
QString PollVariants(int messageId);
// Galioja: 1 while the server's clock is within the message's validity period (an empty bound is
// open), else 0.
QString PollPeriodHolds(int messageId);
// AtsakymoID (0 for none) and AtsakymoKomentaras ('' for none) of the user's own recipient row
// (as a teacher) of the message.
QString OwnAnswer(int messageId, unsigned int userId);
// Writes into the user's own recipient row the chosen variant when variantId is above 0 and the
// comment (its line breaks kept) when one is given; a comment not given stays as stored now (none
// stored becomes the empty one). A poll is answered once: only while the row holds no variant
// when one is written and no comment when one is written (a part answered meanwhile, on another
// computer, refuses the whole save), and while the signed-in teacher is there and active.
QString SaveAnswer(int messageId, unsigned int userId, int variantId, const std::optional<QString>& comment,
                   TAbsDBConnect& connection);
// After a save (SaveAnswer with the same arguments) changed no row: AtsakymoID (0 for none) and
// AtsakymoKomentaras ('' for none) of the user's own recipient row, and AsSaved, 1 when the row
// holds what the save wrote (the variant when given, the comment byte for byte): the answer stood
// so already, else it was answered otherwise. No row: the recipient row is gone, or the signed-in
// teacher switched off or removed.
QString OwnAnswerAfterSave(int messageId, unsigned int userId, int variantId, const std::optional<QString>& comment,
                           TAbsDBConnect& connection);

// --- The consent form of a message ---

// The stored consent form of the message, by its ID: its editors' fields.
QString ConsentForm(int messageId, int formId);
// GalimaTvirtinti (1 while the event lies ahead by the server's clock), Patvirtintas and
// PatvirtinimoData ('' for none) of the recipient row's answer to the message's form.
QString ConsentAnswer(int messageId, int formId, int recipientRowId);
// GalimaTvirtinti alone, read again before an answer is stored.
QString ConsentStillOpen(int messageId, int formId);
// The recipient row's answer (Yes or No), answered now; it replaces an earlier answer. Refused by
// the server once the signed-in teacher is switched off or removed.
QString StoreConsentAnswer(int formId, int recipientRowId, bool yes);
// Stores the composed form for the message: an update of the stored form (form.ID above 0), else
// an insert that replaces the message's earlier form. The typed texts go in through the
// connection's escaping; the three date-times are the form's own "yyyy-mm-dd hh:nn" texts.
QString StoreConsentForm(int messageId, const PranesimaiReportForm& form, TAbsDBConnect& connection);

// --- The messages tab ---

// ID (recipient row), Data, zinute, ArNaujas, SiuntejoID, Siuntejas of a page of the user's
// received messages, newest first.
QString ReceivedPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize, TAbsDBConnect& connection);
// ID (one recipient row), Data, GavejoID, Siuntejas (that recipient), zinute (first 512
// characters) of a page of the messages the user sent, one row per message, newest first.
QString SentPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize, TAbsDBConnect& connection);
// PranesimoID of a recipient row (at most one row).
QString MessageOfRecipientRow(int recipientRowId);
// Marks every recipient row of the user (as a teacher) for the message read; no row changes once
// the signed-in teacher is switched off or removed.
QString MarkRead(int messageId, unsigned int userId);
// One row per recipient row of the message.
QString RecipientRows(int messageId);
// The three deletes below delete nothing once the signed-in teacher is switched off or removed.
// Deletes the user's own copy: the recipient row, only when it is the user's as a teacher.
QString DeleteOwnCopy(int recipientRowId, unsigned int userId);
// Deletes a message the user sent (the database takes its rows with it).
QString DeleteSentMessage(int messageId, unsigned int userId);
// Deletes a received message only while the recipient row is the user's and the message has no
// other recipient row.
QString DeleteReceivedMessage(int messageId, int recipientRowId, unsigned int userId);

// --- Sending from the message window ---

// The store's root folder, where attachments lie, and the rows naming its objects: the messages'
// attachments and the announcements' files.
StoreObjects::Shelf AttachmentObjects();
// A new message row of the user with the text (its line breaks kept), created now; no row once
// the signed-in teacher is switched off or removed.
QString InsertMessage(const QString& text, unsigned int userId, TAbsDBConnect& connection);
// The message row's text, sender and creation time (now) again; no row changed once the signed-in
// teacher is switched off or removed.
QString UpdateMessage(int messageId, const QString& text, unsigned int userId, TAbsDBConnect& connection);
QString InsertAttachment(int messageId, const QString& name, const QString& object, TAbsDBConnect& connection);
// Deletes nothing once the signed-in teacher is switched off or removed.
QString DeleteAttachment(int attachmentId);
// One recipient row: kind is the GavejoTipas ('mokytojas', 'mokinys' or 'tevai'); the group
// fields are the recipient's own.
QString InsertRecipient(int messageId, int recipientId, const QString& kind, const QString& personKind,
                        const QString& groupKind, int groupId, const QString& groupName, TAbsDBConnect& connection);
// The message's ID when it has a recipient row of the recipient and kind; no row otherwise.
QString StoredRecipientRow(int messageId, int recipientId, const QString& kind, TAbsDBConnect& connection);
// SiuntejasMokytojoID, SiuntejasMokinioID, SiuntejasTevuID of a message (0 for an empty column).
QString MessageSenders(int messageId);

}  // namespace PranesimaiSql
