#pragma once
// The windows and controllers of higher layers that the register window uses: the announcements
// controller of its announcements tab (messaging) and the timetable editor its timetable button
// opens (timetable). The register sees them only through these interfaces; the layers that own
// them register their factories at start-up (RunProgram; tests register what they need), so the
// register library never depends on them:
//
//   DienynasServices().TimetableEditor = [](QWidget* owner, const QString& caption, int semesterId) {
//       return std::make_unique<TTvarkarasciai>(owner, caption, semesterId);
//   };
//
// A factory that is not set leaves the window without that part: no announcements controller,
// and a timetable button that opens nothing.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QWidget;
class TAbsDBQuery;
class TSarnDBGridC;

// The announcements controller of the register window's announcements tab. It binds itself to
// the tab's grid and page buttons and runs its statements on queries of its own.
class TAbsAnnouncements {
public:
    virtual ~TAbsAnnouncements() = default;
    // Shows the page of announcements that starts at offset (below 0 counts as 0).
    virtual void LoadAnnouncementPage(int offset) = 0;

    // The semester given to new announcements; 0 = none. The register window writes it when the
    // selected register's semester changes.
    int SemestrasID = 0;
};

// The timetable editor of the listed registers, shown modally.
class TAbsTimetableEditor {
public:
    virtual ~TAbsTimetableEditor() = default;
    // The registers to show (in list order), the register window's two queries (lent, not
    // owned), its teacher and its mode (class-teacher mode true).
    virtual void SetParams(const std::vector<int>& registerIds, TAbsDBQuery* firstQuery, TAbsDBQuery* secondQuery,
                           int teacherId, bool classTeacherMode) = 0;
    virtual int ShowModal() = 0;
};

struct TDienynasServices {
    // semesterId: the semester of new announcements (the register window passes 0); the grid and
    // the buttons belong to the window and outlive the controller.
    std::function<std::unique_ptr<TAbsAnnouncements>(QWidget* owner, int semesterId, TSarnDBGridC* grid,
                                                     QAbstractButton* previousPage, QAbstractButton* nextPage)>
        Announcements;
    // semesterCaption and semesterId: the semester chosen in the register window (0 when none).
    std::function<std::unique_ptr<TAbsTimetableEditor>(QWidget* owner, const QString& semesterCaption, int semesterId)>
        TimetableEditor;
};

// The program's one set of factories.
TDienynasServices& DienynasServices();
