#include "timetable/Tlessoncalendar.h"

#include <QCheckBox>
#include <cmath>

#include "core/App.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "platform/Planner.h"
#include "register/Fdienynas.h"

TLessonCalendar::TLessonCalendar(TFormDienynas& window, TLessonCalendarState& state) : Window(window), State(state) {}

void TLessonCalendar::Refresh(TDateTime date) {
    GuardedVoid("TFormDienynas::RefreshLessonCalendar(TDateTime Date)", nullptr, [&] {
        Planner* planner = Window.Planner1;
        // 1.
        planner->setCaptionHtml(QString());
        // 2.-3.
        TDateTime first;
        TDateTime last;
        if (!ReadSemesterDates(first, last)) {
            ShowNoWeek();
            return;
        }
        State.CalendarDays = CalendarWeek::Days(first, last);
        // 4. A date whose week lies outside the semester moves to the semester's last week.
        const CalendarWeek::Shown shown = CalendarWeek::Choose(date, first, last);
        if (shown.Clamped) State.CalendarDate = shown.Monday;
        // 5.
        planner->setCaptionHtml(CalendarWeek::Caption(shown.Monday, shown.Sunday));
        // 6. The items go, and the records they stood for; the loaders fill the week's lists anew.
        planner->clearItems();
        State.DisplayedRecords.clear();
        State.TimetableItems.clear();
        State.HeldLessonItems.clear();
        // 7.
        const QString lessonIds = Window.WeekLessonIds(shown.Monday, shown.Sunday);
        const QString entryIds = Window.WeekTimetableRowIds(shown.Monday, shown.Sunday);
        // 8.-11.
        Window.BuildCalendarHeader(shown.Monday);
        Window.BuildCalendarTimeAxis(lessonIds, entryIds, shown.Monday, shown.Sunday);
        Window.LoadHeldLessons(lessonIds, shown.Monday, shown.Sunday);
        Window.LoadTimetableEntries(entryIds, shown.Monday, shown.Sunday);
        Window.MergeCalendarItems();
        Window.ApplyWindowsOption();
    });
}

bool TLessonCalendar::ReadSemesterDates(TDateTime& first, TDateTime& last) {
    TAbsDBQuery* query = Window.MainQuery.get();
    if (!query) return false;
    bool read = false;
    if (query->Open(CalendarWeek::SemesterDatesSql(Window.SemesterId)) && !query->IsEmpty()) {
        first = query->AsDateTime("DataNuo");
        last = query->AsDateTime("DataIki");
        // A NULL or a value that is no date reads as 0 or below.
        read = first > 0 && last > 0;
    }
    query->Close();
    return read;
}

void TLessonCalendar::ShowNoWeek() {
    // The day of the epoch is no week of any semester: nothing is drawn, the navigator finds no
    // days, and the calendar's date stays for when the semester can be read again.
    State.CalendarDays.clear();
    State.DisplayedRecords.clear();
    State.TimetableItems.clear();
    State.HeldLessonItems.clear();
    Window.Planner1->clearItems();
    Window.Planner1->setHeaderCaptions({});
    Window.Planner1->setTimeList({});
}

void TLessonCalendar::BuildHeader(TDateTime monday) {
    // The planner draws the header captions alone: the time column's " " and the seven days.
    Window.Planner1->setPositions(7);
    Window.Planner1->setHeaderCaptions(CalendarWeek::HeaderCaptions(monday, State.CalendarDate, TDateTime::Today()));
}

QString TLessonCalendar::DayTitle(const QString& dayName, TDateTime date, const QString& colourName) {
    return CalendarWeek::DayTitle(dayName, date, colourName,
                                  CalendarWeek::IsTodayColumn(date, State.CalendarDate, TDateTime::Today()));
}

QString TLessonCalendar::IdList(const QString& sql) {
    return Guarded("TFormDienynas::WeekIds(TDateTime Monday, TDateTime Sunday)", QStringLiteral("0"), [&] {
        TAbsDBConnect* connection = App().MainConnection;
        return connection ? CalendarWeek::IdListOrZero(connection->SelectString(sql)) : QStringLiteral("0");
    });
}

QString TLessonCalendar::WeekLessonIds(TDateTime monday, TDateTime sunday) {
    return IdList(CalendarWeek::LessonIdsSql(Window.TeacherId, Window.SemesterId, Window.ChPagalSemestra->isChecked(),
                                             monday, sunday));
}

QString TLessonCalendar::WeekEntryIds(TDateTime monday, TDateTime sunday) {
    return IdList(CalendarWeek::EntryIdsSql(Window.TeacherId, Window.SemesterId, Window.ChPagalSemestra->isChecked(),
                                            monday, sunday));
}

void TLessonCalendar::ApplyWindowsOption(QCheckBox* hideWindows) {
    // A week without entries and lessons has no free periods to hide: the box lets go. Its own
    // click handler redraws after it (once more; the box is unticked then).
    if (!hideWindows || !State.TimetableItems.empty() || !State.HeldLessonItems.empty()) return;
    if (hideWindows->isEnabled() && hideWindows->isChecked()) hideWindows->setChecked(false);
}

void TLessonCalendar::PreviousWeek() {
    if (!CalendarWeek::PreviousWeek(State.CalendarDays, State.CalendarDate)) return;
    Window.ClearChangedItems();
    Window.RefreshLessonCalendar(State.CalendarDate);
}

void TLessonCalendar::NextWeek() {
    if (!CalendarWeek::NextWeek(State.CalendarDays, State.CalendarDate)) return;
    Window.ClearChangedItems();
    Window.RefreshLessonCalendar(State.CalendarDate);
}

void TLessonCalendar::RefreshButton(bool toToday) {
    Window.ClearChangedItems();
    if (State.CalendarDate.Val() == 0 || toToday) State.CalendarDate = TDateTime::Today();
    Window.RefreshLessonCalendar(State.CalendarDate);
}

void RegisterLessonCalendarForRegisterWindow(TLessonCalendarState& state) {
    DienynasServices().LessonCalendar = [&state](TFormDienynas& window) -> std::unique_ptr<TAbsLessonCalendar> {
        return std::make_unique<TLessonCalendar>(window, state);
    };
}
