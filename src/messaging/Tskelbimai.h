#pragma once
// The announcements of the register window's announcements tab: the school's announcements the
// logged-in teacher may read (their own, those to all teachers and those to this teacher alone,
// from every semester), newest first, twenty to a page, paged by the server. The controller binds
// itself to the tab's grid and its two page buttons, reads, saves and deletes single
// announcements and opens the announcement dialog (TTFSkelbimas) to show, edit or create one.
//
//   auto announcements = std::make_unique<TSkelbimai>(registerWindow, 0, GridSkelbimai,
//                                                     BtAtgalSkelb, BtPirmynSkelb);
//   announcements->LoadAnnouncementPage(0);
//   announcements->SemestrasID = 12;      // the semester new announcements belong to
//   announcements->NewAnnouncement();      // the dialog, modal; the first page again after it
//
// Every statement runs on two queries of its own on the login connection; only the school's
// grade names (CTTKlasesConfig) are read on the main connection. The register window makes the
// controller through DienynasServices().Announcements, which RegisterAnnouncementsForRegisterWindow
// fills at start-up.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/GlobalLoaders.h"
#include "core/db/Unansweredcreate.h"
#include "platform/DateTime.h"
#include "register/Dienynasservices.h"

class QAbstractButton;
class QWidget;
class TSarnDBGridC;

// One announcement between the controller and its dialog. A new record: created now, valid from
// today for seven days, active, to all teachers.
struct TSkelbimasData {
    TSkelbimasData();

    int ID = 0;  // skelbimai.ID; 0 = not stored yet
    TDateTime SukurimoData;
    QString SukurimoDataText;  // "yyyy MMMM d   hh:mm", the month named in the program's language
    int SemestrasID = 0;
    QString SemestrasName;  // "school year, semester"
    QString Pavadinimas;
    QString Tekstas;  // the full text, line breaks as stored (CR LF)
    QString SiuntejasName;
    int SiuntejasID = 0;                                // 0 = no sender
    QString GavejoTipas = QStringLiteral("Mokytojas");  // 'Mokytojas', 'Klase' or 'Grupe' (others read)
    QString Gavejas = QStringLiteral("Visi");           // 'Mokinys', 'Tevai' or 'Visi'
    int KlasesGrupesID = 0;                             // the class or group of 'Klase' / 'Grupe'
    TDateTime GaliojaNuo;
    TDateTime GaliojaIki;
    bool ArAktyvus = true;
    // The fields a save of a stored announcement writes, as bits: those the teacher changed in the
    // dialog. The others stay as they are stored now, also when the sender changed them in another
    // copy of the program meanwhile; an audience left as it was opened keeps GavejoTipas, Gavejas
    // and KlasesGrupesID as stored (also a type or a teacher of another client that the dialog
    // cannot show). A new announcement writes every field.
    enum WrittenField : unsigned int {
        WriteTitle = 1u << 0,
        WriteText = 1u << 1,
        WriteFrom = 1u << 2,
        WriteTo = 1u << 3,
        WriteActive = 1u << 4,
        WriteAudience = 1u << 5,
        WriteAll = (1u << 6) - 1,
    };
    unsigned int WrittenFields = WriteAll;
};

class TSkelbimai : public TAbsAnnouncements {
public:
    static constexpr int PageSize = 20;
    // The creation time's format (Qt's), the month named in the program's language.
    static constexpr const char* CreationFormat = "yyyy MMMM d   hh:mm";

    // owner: the register window; the grid and the buttons belong to it and outlive this. None
    // is owned; any may be null.
    TSkelbimai(QWidget* owner, int semesterId, TSarnDBGridC* grid, QAbstractButton* previousPage,
               QAbstractButton* nextPage);
    // Unbinds the grid and the buttons and releases both queries.
    ~TSkelbimai() override;
    TSkelbimai(const TSkelbimai&) = delete;
    TSkelbimai& operator=(const TSkelbimai&) = delete;

    // Shows the page from offset (below 0: the first); the buttons follow what exists before and
    // after it. A failed list shows text 198 and leaves both buttons to retry from the start.
    void LoadAnnouncementPage(int offset) override;
    // A new announcement of SemestrasID by the logged-in teacher, in the dialog (197 without a
    // semester); the first page again afterwards.
    void NewAnnouncement() override;
    // Deletes the selected announcement when the logged-in teacher sent it (631 otherwise); no
    // question is asked.
    void DeleteAnnouncement() override;

    // The selected row's ID; -1 when none is selected.
    int SelectedAnnouncementId();
    // The list statement (ID 0, from the current offset) or one announcement's (Skelbimaisql);
    // empty without the login connection, whose escaping its texts take.
    QString BuildAnnouncementSql(int announcementId);
    // One announcement read afresh; null when it cannot be read.
    std::unique_ptr<TSkelbimasData> LoadAnnouncement(int announcementId);
    // Inserts (ID 0: the record takes its new ID) or updates the sender's own announcement. False
    // when it was not stored, and without a statement for a class or group audience that names
    // none. A new one is stored in a transaction: when its COMMIT's answer was lost (it may be
    // stored), unanswered is the ID its insert answered, for SavedLookUp; else 0.
    bool SaveAnnouncement(TSkelbimasData* record, int& unanswered);
    // The look-up of a new announcement whose COMMIT answer was lost: its row under the ID its
    // insert answered (UnansweredCreate).
    UnansweredCreate::LookUp SavedLookUp(int announcementId);

    // The page buttons' handler: each loads the page it stands for; another sender nothing.
    void OnAnnouncementPageButton(QObject* sender);
    // The grid's double click: the selected announcement in the dialog, then the page again.
    void OnAnnouncementDblClick(QObject* sender);

    int CurrentOffset() const { return Offset; }
    int FtpPort = 21;  // of the school's file store, for the dialogs' downloads

private:
    void AttachAnnouncementsGrid(QWidget* owner, TSarnDBGridC* grid, QAbstractButton* previousPage,
                                 QAbstractButton* nextPage);
    void DetachAnnouncementsGrid();
    bool GridShowsList() const;
    // Hides the statement's other fields; the list's own are put in order once.
    void ShowListedColumnsOnly();
    // Shows the dialog for the record, modally, and lets it go.
    void ShowDialog(TSkelbimasData& record);

    QPointer<QWidget> Owner;
    QPointer<TSarnDBGridC> Grid;
    QPointer<QAbstractButton> PreviousPage;
    QPointer<QAbstractButton> NextPage;
    QueryPtr ListQuery;              // bound to the grid; runs the list statement only
    QueryPtr WorkQuery;              // single announcements, saving, deleting, names
    std::unique_ptr<QObject> Hooks;  // context of the grid's and the buttons' connections

    // Texts read once: audiences 191 'Mokinys', 192 'Visi', 193 the rest ('Tevai'); audience
    // types 194 'Klase', 195 'Grupe', 196 'Mokytojas'; 23 and 22 label a class and a group.
    QString TextStudents, TextEveryone, TextParents, TextClass, TextGroup, TextTeachers;
    QString WordClass, WordGroup;
    QString TextNoSemester;  // 197
    QString TextNotDeleted;  // 631

    int Offset = 0;
    int PreviousOffset = 0;
    int NextOffset = 0;
    bool ColumnsArranged = false;
};

// Makes the register window's announcements factory build TSkelbimai (start-up calls it once).
void RegisterAnnouncementsForRegisterWindow();
