#pragma once
// The statements of the announcements tab's controller (TSkelbimai) and the announcement dialog
// (TTFSkelbimas), apart from both so that tests read them without building a window:
//
//   ListQuery->Reopen(SkelbimaiSql::AnnouncementPage(user, Offset, TSkelbimai::PageSize, names, *login), Grid);
//   WorkQuery->ExecSQL(SkelbimaiSql::DeleteOwnAnnouncement(id, user));
//
// Every statement is written with SqlStatement: numbers go in as numbers, dates as dates, texts
// through the connection given (the login connection: every statement of the announcements runs
// on its session).
#include <QString>

class TAbsDBConnect;
struct TSkelbimasData;

namespace SkelbimaiSql {

// What the list names things with: the school's grade names and the words of the program's
// language.
struct ListNames {
    QString ClassGrade;  // SQL: the grade's name of k.Klase (CTTKlasesConfig::ClassNameCaseSql)
    QString GroupGrade;  // SQL: the same of g.TikslineKlase
    // The audiences 'Mokinys', 'Visi' and any other ('Tevai').
    QString Students, Everyone, Parents;
    // The audience types 'Klase', 'Grupe', 'Mokytojas'.
    QString Class, Group, Teachers;
    // The word after a class's and a group's name.
    QString WordClass, WordGroup;
};

// A page of the announcements the user may read (the user's own, those to all teachers and those
// to the user alone), newest first, from offset: the fields of an announcement with the list's
// names (SemestrasName, GavejasName, GavejoTipasName, KlaseGrupeName, SiuntejasName), Tekstas
// shortened to one line of 50 characters and TekstasFull.
QString AnnouncementPage(unsigned int userId, int offset, int pageSize, const ListNames& names,
                         TAbsDBConnect& connection);
// The same fields of one announcement.
QString Announcement(int announcementId, int pageSize, const ListNames& names, TAbsDBConnect& connection);
// SemestrasName ("school year, semester") of a semester.
QString SemesterName(int semesterId);
// SiuntejasName of a teacher.
QString SenderName(unsigned int userId);
// Deletes the announcement when the user sent it and the signed-in teacher is there and active.
QString DeleteOwnAnnouncement(int announcementId, unsigned int userId);
// Whether an audience type names a class or a group ('Klase', 'Grupe'), whose KlasesGrupesID is
// stored.
bool IsClassOrGroup(const QString& audienceType);
// Inserts a new announcement (record.ID 0), created now, or updates the one whose ID the record
// holds when the user sent it: the fields written names (TSkelbimasData::WrittenField bits), the
// others as stored. Either stores nothing, and changes no row, once the signed-in teacher is
// switched off or removed.
QString SaveAnnouncement(const TSkelbimasData& record, unsigned int written, unsigned int userId,
                         TAbsDBConnect& connection);
// One row exactly when the announcement is there, the user sent it and the signed-in teacher is
// there and active.
QString OwnAnnouncement(int announcementId, unsigned int userId);
// Pavadinimas, Failas of the announcement's files.
QString AnnouncementFiles(int announcementId);

}  // namespace SkelbimaiSql
