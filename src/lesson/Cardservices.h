#pragma once
// The windows of higher layers that the student card opens: the class register's events dialog
// and the timetable chooser with the options of the personal timetable report. The card sees
// them only through these interfaces; the layers that own them register their factories at
// start-up (tests register the real ones), so the lesson layer never depends on them.
//
//   CardServices().EventsDialog = [](QWidget* owner, int studentId, int occurrenceId) {
//       return std::make_unique<TTIvykiai>(owner, studentId, occurrenceId);
//   };
//
// A factory that is not set makes the card's button do nothing.
#include <functional>
#include <memory>

#include "platform/DateTime.h"

class QWidget;
class TAbsDBQuery;

// A modal dialog's result meaning OK.
inline constexpr int ModalResultOk = 1;

// The events dialog of one student: show it modally, then release its query, then delete it.
class TAbsEventsDialog {
public:
    virtual ~TAbsEventsDialog() = default;
    virtual int ShowModal() = 0;
    virtual void ReleaseQuery() = 0;
};

// The chooser of one of a semester's timetables.
class TAbsTimetableChooser {
public:
    virtual ~TAbsTimetableChooser() = default;
    virtual void Place(int left, int top) = 0;
    // True when the semester has exactly one timetable, which the chooser then accepted by itself
    // (its modal result is OK); it is then not to be shown.
    virtual bool AcceptIfSingle() = 0;
    virtual int ShowModal() = 0;
    virtual int ModalResult() const = 0;
    // The chosen timetable's ID with its first and last valid day; 0 (both days untouched) when
    // none is chosen.
    virtual int SelectedTimetable(TDateTime& validFrom, TDateTime& validTo) = 0;
};

// The options of the personal timetable report: one week or several, and the first date. Given a
// report (true: made) before ShowModal, its OK asks for it with the dialog still open, and the
// dialog closes once it is made; a report not made leaves the dialog open with what was chosen.
class TAbsTimetableReportOptions {
public:
    virtual ~TAbsTimetableReportOptions() = default;
    virtual void Place(int left, int top) = 0;
    virtual void SetReport(std::function<bool()> makeReport) = 0;
    virtual int ShowModal() = 0;
    virtual bool IsMultiple() const = 0;
    virtual TDateTime StartDate() const = 0;
};

struct TCardServices {
    // occurrenceId: the occurrence to preselect, -1 for none.
    std::function<std::unique_ptr<TAbsEventsDialog>(QWidget* owner, int studentId, int occurrenceId)> EventsDialog;
    // query: the caller's, not owned by the chooser.
    std::function<std::unique_ptr<TAbsTimetableChooser>(QWidget* owner, TAbsDBQuery* query, int semesterId)>
        TimetableChooser;
    std::function<std::unique_ptr<TAbsTimetableReportOptions>(QWidget* owner, TDateTime validFrom, TDateTime validTo)>
        TimetableReportOptions;
};

// The program's one set of factories.
TCardServices& CardServices();
