#include "timetable/Tlessoncalendar.h"
#include "lesson/Lessonsql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/Planner.h"
#include "register/Fdienynas.h"
#include "timetable/Calendaraxis.h"
#include "timetable/Calendaritems.h"
#include "timetable/Calendarlessons.h"
#include "timetable/Calendarmoves.h"

namespace {

// The message that items move only while the axis shows every break and free period.
constexpr int MovesNeedFullAxis = 880;

QTime TimeOfDay(TDateTime value) {
    return QTime(0, 0).addSecs(CalendarItems::Seconds(value));
}

bool Hides(const QCheckBox* box) {
    return box->isEnabled() && box->isChecked();
}

// The statements the time axis reads for these lists, as TLessonCalendar::BuildTimeAxis asks them.
QStringList TimeAxisReads(const TFormDienynas& window, const QString& lessonIds, const QString& entryIds) {
    QStringList reads;
    const bool onlyThisSemester = window.ChPagalSemestra->isChecked();
    const int semester = window.SemesterId;
    if (window.Ch_DetalusLaikas->isChecked()) {
        reads << CalendarAxis::FirstBoundSql(semester, onlyThisSemester)
              << CalendarAxis::LastBoundSql(semester, onlyThisSemester);
    } else {
        const bool dropBreaks = Hides(window.Ch_NerodytiPertr);
        reads << (Hides(window.Ch_NerodytiLangu) ? CalendarAxis::WeekTimesSql(lessonIds, entryIds, dropBreaks)
                                                 : CalendarAxis::SlotTimesSql(semester, onlyThisSemester, dropBreaks));
    }
    const bool showsBreaks = window.Ch_DetalusLaikas->isChecked() ||
                             (!window.Ch_NerodytiLangu->isChecked() && !window.Ch_NerodytiPertr->isChecked());
    if (onlyThisSemester && semester != 0 && showsBreaks) reads << CalendarAxis::BreakBandsSql(semester);
    return reads;
}

bool IsIdList(const QString& ids) {
    return !ids.isEmpty() && ids != QLatin1String("0");
}

}  // namespace

TLessonCalendar::TLessonCalendar(TFormDienynas& window, TLessonCalendarState& state) : Window(window), State(state) {}

void TLessonCalendar::Refresh(TDateTime date) {
    Guarded([&] {
        Planner* planner = Window.Planner1;
        // The planner lays the week out once, when it is whole, not after each of its items.
        const PlannerUpdate drawing(planner);
        // No caption until the week is known.
        planner->setCaptionHtml(QString());
        // The semester's first and last day; without them no week is shown.
        TDateTime first;
        TDateTime last;
        // The semester's dates and the week's two ID lists travel in one exchange. The lists are
        // asked for the week the dates will give when they are those last read (the date's own
        // week the first time); should the week turn out otherwise, its lists are asked anew.
        const Global::PrefetchScope weekLists(FirstReads(date));
        if (!ReadSemesterDates(first, last)) {
            ShowNoWeek();
            return;
        }
        State.CalendarDays = CalendarWeek::Days(first, last);
        // A date whose week lies outside the semester moves to the semester's last week.
        const CalendarWeek::Shown shown = CalendarWeek::Choose(date, first, last);
        if (shown.Clamped) State.CalendarDate = shown.Monday;
        // The week's caption.
        planner->setCaptionHtml(CalendarWeek::Caption(shown.Monday, shown.Sunday));
        // The items go, and the records they stood for; the loaders fill the week's lists anew.
        planner->clearItems();
        State.DisplayedRecords.clear();
        State.ItemPlaces.clear();
        State.TimetableItems.clear();
        State.HeldLessonItems.clear();
        // The week's held lessons and timetable entries.
        const QString lessonIds = Window.WeekLessonIds(shown.Monday, shown.Sunday);
        const QString entryIds = Window.WeekTimetableRowIds(shown.Monday, shown.Sunday);
        // The reads that need only the lists (the time axis, the lessons, the entries and their
        // holidays) travel in one exchange; the absences (a CALL) go on their own.
        const Global::PrefetchScope weekRows(WeekReads(lessonIds, entryIds, shown.Monday));
        // The day header, the time axis, the lessons and entries, merged; the free-periods box.
        Window.BuildCalendarHeader(shown.Monday);
        Window.BuildCalendarTimeAxis(lessonIds, entryIds, shown.Monday, shown.Sunday);
        Window.LoadHeldLessons(lessonIds, shown.Monday, shown.Sunday);
        Window.LoadTimetableEntries(entryIds, shown.Monday, shown.Sunday);
        Window.MergeCalendarItems();
        Window.ApplyWindowsOption();
    });
}

QStringList TLessonCalendar::FirstReads(TDateTime date) const {
    TDateTime monday = CalendarWeek::WeekOf(date).Monday;
    TDateTime sunday = CalendarWeek::WeekOf(date).Sunday;
    if (!State.CalendarDays.empty()) {
        const CalendarWeek::Shown shown =
            CalendarWeek::Choose(date, State.CalendarDays.front().Date, State.CalendarDays.back().Date);
        monday = shown.Monday;
        sunday = shown.Sunday;
    }
    const bool onlyThisSemester = Window.ChPagalSemestra->isChecked();
    return {CalendarWeek::SemesterDatesSql(Window.SemesterId),
            CalendarWeek::LessonIdsSql(Window.TeacherId, Window.SemesterId, onlyThisSemester, monday, sunday),
            CalendarWeek::EntryIdsSql(Window.TeacherId, Window.SemesterId, onlyThisSemester, monday, sunday)};
}

QStringList TLessonCalendar::WeekReads(const QString& lessonIds, const QString& entryIds, TDateTime monday) {
    QStringList reads = TimeAxisReads(Window, lessonIds, entryIds);
    TAbsDBConnect* connection = LabelConnection();
    if (!connection) return reads;
    if (IsIdList(lessonIds))
        reads << CalendarItems::HeldLessonsSql(lessonIds, Window.TeacherId, *connection, Window.CalendarSubstituteLabel,
                                               Window.CalendarSubstitutedLabel);
    if (IsIdList(entryIds))
        reads << CalendarItems::EntriesSql(entryIds, *connection, Window.CalendarSubstituteLabel,
                                           Window.CalendarSubstitutedLabel)
              << CalendarItems::WeekHolidaysSql(entryIds, monday);
    return reads;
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
    State.ItemPlaces.clear();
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
    TAbsDBConnect* connection = App().MainConnection;
    return connection ? CalendarWeek::IdListOrZero(connection->SelectString(sql)) : QStringLiteral("0");
}

QString TLessonCalendar::WeekLessonIds(TDateTime monday, TDateTime sunday) {
    return Guarded(QStringLiteral("0"), [&] {
        return IdList(CalendarWeek::LessonIdsSql(Window.TeacherId, Window.SemesterId,
                                                 Window.ChPagalSemestra->isChecked(), monday, sunday));
    });
}

QString TLessonCalendar::WeekEntryIds(TDateTime monday, TDateTime sunday) {
    return Guarded(QStringLiteral("0"), [&] {
        return IdList(CalendarWeek::EntryIdsSql(Window.TeacherId, Window.SemesterId,
                                                Window.ChPagalSemestra->isChecked(), monday, sunday));
    });
}

void TLessonCalendar::ApplyWindowsOption(QCheckBox* hideWindows) {
    // A week without entries and lessons has no free periods to hide: the box lets go. Its own
    // click handler redraws after it (once more; the box is unticked then).
    if (!hideWindows || !State.TimetableItems.empty() || !State.HeldLessonItems.empty()) return;
    if (hideWindows->isEnabled() && hideWindows->isChecked()) hideWindows->setChecked(false);
}

TAbsDBConnect* TLessonCalendar::LabelConnection() {
    return App().LoginConnection ? App().LoginConnection : App().MainConnection;
}

void TLessonCalendar::LoadHeldLessons(const QString& lessonIds, TDateTime /*monday*/, TDateTime /*sunday*/) {
    State.HeldLessonItems.clear();
    if (lessonIds.isEmpty() || lessonIds == QLatin1String("0")) return;
    Guarded([&] {
        TAbsDBQuery* query = Window.MainQuery.get();
        TAbsDBConnect* connection = LabelConnection();
        if (!query || !connection) return;
        // The list decides the week: the statement does not look at dates.
        if (query->Open(CalendarItems::HeldLessonsSql(lessonIds, Window.TeacherId, *connection,
                                                      Window.CalendarSubstituteLabel,
                                                      Window.CalendarSubstitutedLabel))) {
            for (; !query->Eof(); query->Next()) State.HeldLessonItems.push_back(CalendarItems::ReadHeldLesson(*query));
        }
        query->Close();
    });
}

std::vector<bool> TLessonCalendar::HolidayAnswers(const QString& entryIds, TDateTime monday,
                                                  const std::vector<CalendarItems::HolidayQuestion>& questions) {
    std::vector<bool> answers(questions.size(), false);  // a question not answered: no holiday
    TAbsDBQuery* second = Window.SecondQuery.get();
    if (!second || questions.empty()) return answers;
    if (second->Open(CalendarItems::WeekHolidaysSql(entryIds, monday)))
        for (; !second->Eof(); second->Next()) {
            const CalendarItems::HolidayQuestion row{second->AsInteger("SemesterID"), second->AsDateTime("Diena"),
                                                     second->AsInteger("TikslineKlase")};
            const auto asked = std::find(questions.begin(), questions.end(), row);
            if (asked != questions.end())
                answers[static_cast<size_t>(asked - questions.begin())] = second->AsInteger("svente") != 0;
        }
    second->Close();
    return answers;
}

void TLessonCalendar::LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday) {
    State.TimetableItems.clear();
    if (entryIds.isEmpty() || entryIds == QLatin1String("0")) return;
    Guarded([&] {
        TAbsDBQuery* query = Window.MainQuery.get();
        TAbsDBConnect* connection = LabelConnection();
        if (!query || !connection) return;
        // The planned absences of every teacher in the week; a failed call leaves no notes.
        std::vector<MokytNumatNedal> absences;
        if (query->Open(CalendarItems::PlannedAbsencesSql(monday, sunday))) {
            for (; !query->Eof(); query->Next()) {
                MokytNumatNedal absence;
                if (CalendarItems::ReadAbsence(*query, absence)) absences.push_back(absence);
            }
        }
        query->Close();
        if (!query->Open(CalendarItems::EntriesSql(entryIds, *connection, Window.CalendarSubstituteLabel,
                                                   Window.CalendarSubstitutedLabel))) {
            query->Close();
            return;
        }
        const QDate first = monday.Date();
        const QDate last = sunday.Date();
        // The day of the week an entry lands on (a week holds each cycle day once, so one day at most).
        const auto dayOf = [&]() -> const CalendarArray* {
            const int cycleDay = query->AsInteger("SavaitesDiena");
            const QDate validFrom = query->AsDateTime("GaliojaNuo").Date();
            const QDate validTo = query->AsDateTime("GaliojaIki").Date();
            for (const CalendarArray& d : State.CalendarDays) {
                const QDate date = d.Date.Date();
                if (date >= first && date <= last && d.CycleDay == cycleDay && validFrom <= date && date <= validTo)
                    return &d;
            }
            return nullptr;
        };
        // The holiday question of every entry's day and target class, answered by one statement.
        std::vector<CalendarItems::HolidayQuestion> questions;
        for (; !query->Eof(); query->Next())
            if (const CalendarArray* day = dayOf()) {
                const CalendarItems::HolidayQuestion question{query->AsInteger("SemesterID"), day->Date,
                                                              query->AsInteger("TikslineKlase")};
                if (std::find(questions.begin(), questions.end(), question) == questions.end())
                    questions.push_back(question);
            }
        query->First();
        const std::vector<bool> holidays = HolidayAnswers(entryIds, monday, questions);
        for (; !query->Eof(); query->Next()) {
            const CalendarArray* day = dayOf();
            if (!day) continue;
            const int cycleDay = query->AsInteger("SavaitesDiena");
            const int semesterId = query->AsInteger("SemesterID");
            const int targetClass = query->AsInteger("TikslineKlase");
            const auto asked = std::find(questions.begin(), questions.end(),
                                         CalendarItems::HolidayQuestion{semesterId, day->Date, targetClass});
            if (asked != questions.end() && holidays[static_cast<size_t>(asked - questions.begin())]) continue;

            LessonEventItem item;
            item.Tipas = QByteArrayLiteral("TVARKARASTIS");
            item.Data = day->Date;
            item.Pradzia = query->AsDateTime("Pradzia");
            item.Pabaiga = query->AsDateTime("Pabaiga");
            item.ArUzrakintasObj = query->AsInteger("ArUzrakintasObj") == 1;
            const QString registerName = query->AsWideString("DienynoPavadinimas");
            item.Pavadinimas = !registerName.isEmpty() ? registerName
                                                       : query->AsWideString("DisciplinosPavadinimas") +
                                                             QLatin1Char(' ') + query->AsWideString("KLGRPavadinimas");
            item.TvPavadinimas = query->AsWideString("TvPavadinimas");
            item.TvPtlpPavadinimas = query->AsWideString("TvPtlpPavadinimas");
            item.DiscTipPavadinimas = query->AsWideString("DiscTipPavadinimas");
            item.ID = query->AsInteger("TvarkDetID");
            item.KlasMoktID = query->AsInteger("KlasMoktID");
            item.SemesterID = semesterId;
            item.EilesNr = query->AsInteger("EilesNr");
            item.SavaitesDiena = cycleDay;
            item.TikslineKlase = targetClass;
            item.DisciplinaID = query->AsInteger("DisciplinaID");
            item.LygisID = query->AsInteger("LygisID");
            item.UzsiemimoTipasID = query->AsInteger("UzsiemimoTipasID");
            item.ArKlase = query->AsInteger("ArKlase") == 1;
            item.KlGrID = query->AsInteger("KlGrID");
            item.NedalyvavimoPastaba =
                CalendarItems::AbsenceNote(absences, day->Date, Window.TeacherId, item.DisciplinaID);
            const QDate date = day->Date.Date();
            if (query->AsDateTime("PavadavimasNuo").Date() <= date &&
                date <= query->AsDateTime("PavadavimasIki").Date()) {
                item.ArMatoPavaduotojas = query->AsInteger("ArMatoPavaduotojas") != 0;
                item.VadavimasName = query->AsWideString("VadavimasName");
            }
            item.YraKontrolinis = query->AsInteger("YraKontrolinis") == 1 &&
                                  CalendarItems::HasTestOn(query->AsWideString("KontrolinioDatosStr"), day->Date);
            State.TimetableItems.push_back(std::move(item));
        }
        query->Close();
    });
}

void TLessonCalendar::MergeItems() {
    for (const CalendarItems::ItemToAdd& item : CalendarItems::Merge(State.HeldLessonItems, State.TimetableItems))
        Window.AddCalendarItems(item.Number, item.Position, item.Start, item.End, item.Title, item.Kind, item.Test,
                                item.Substitutes, item.Record);
}

void TLessonCalendar::AddItem(int itemNo, int position, TDateTime start, TDateTime end, const QString& title,
                              const QByteArray& kind, bool test, bool substitutes, const LessonEventItem& record) {
    Planner* planner = Window.Planner1;
    PlannerItem item;
    item.Number = itemNo;
    item.Position = position;
    // Times of day read from TIME columns; snapping works to the second.
    item.Start = QTime(0, 0).addSecs(CalendarItems::Seconds(start));
    item.End = QTime(0, 0).addSecs(CalendarItems::Seconds(end));
    CalendarItems::Snap(planner->timeList(), item.Start, item.End);
    item.Text = CalendarItems::ItemText(title, kind, record, ItemLabels());
    State.DisplayedRecords.push_back(record);
    item.Key = static_cast<qintptr>(State.DisplayedRecords.size());
    item.Caption = Window.CalendarItemCaption(start, end, record.TvPavadinimas, false);
    // Today's current lesson blinks, only in the week opened at today.
    const TDateTime now = TDateTime::Now();
    const int nowSeconds = CalendarItems::Seconds(now);
    item.Flashing = TDateTime::Today().Date() == State.CalendarDate.Date() &&
                    TDateTime::Today().Date().dayOfWeek() - 1 == position &&
                    CalendarItems::Seconds(start) <= nowSeconds && nowSeconds <= CalendarItems::Seconds(end);
    const CalendarItems::Colours colours = CalendarItems::ItemColours(kind, record, test, substitutes);
    item.Color = colours.Color;
    item.ColorTo = colours.ColorTo;
    item.TrackColor = colours.Track;
    item.TrackSelectColor = colours.TrackSelect;
    State.ItemPlaces.push_back({item.Position, item.Start, item.End, item.Caption});
    planner->addItem(item);
}

QString TLessonCalendar::ItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed) {
    return CalendarItems::Caption(start, end, name, changed);
}

QTime TLessonCalendar::ReadTime(const QString& sql, const char* column) {
    TAbsDBQuery* query = Window.MainQuery.get();
    QTime time(0, 0);
    if (!query) return time;
    if (query->Open(sql) && !query->IsEmpty() && !query->AsWideString(column).isEmpty())
        time = TimeOfDay(query->AsDateTime(column));
    query->Close();
    return time;
}

QList<QTime> TLessonCalendar::ReadTimes(const QString& sql, QTime& tail) {
    QList<QTime> times;
    tail = QTime(0, 0);
    TAbsDBQuery* query = Window.MainQuery.get();
    if (!query) return times;
    if (query->Open(sql)) {
        // A NULL (a latest end over no rows) is no time.
        for (; !query->Eof(); query->Next()) {
            if (query->AsWideString("Laikas").isEmpty()) continue;
            tail = TimeOfDay(query->AsDateTime("Laikas"));
            times << tail;
        }
    }
    query->Close();
    return times;
}

void TLessonCalendar::BuildTimeAxis(const QString& lessonIds, const QString& entryIds) {
    Guarded([&] {
        Planner* planner = Window.Planner1;
        planner->setTimeList({});
        const bool onlyThisSemester = Window.ChPagalSemestra->isChecked();
        const int semester = Window.SemesterId;
        if (Window.Ch_DetalusLaikas->isChecked()) {
            // Even steps between the slots' earliest and latest boundary; the clamped minutes go
            // back into the field and the settings (stored when the program ends).
            const int minutes = CalendarAxis::ClampMinutes(Window.EdDetalusLaikasSk->text());
            Window.EdDetalusLaikasSk->setText(QString::number(minutes));
            if (Nustatymai* settings = App().Settings) settings->TimeTableInterval = minutes;
            const QTime first = ReadTime(CalendarAxis::FirstBoundSql(semester, onlyThisSemester), "startTimeOfDay");
            const QTime last = ReadTime(CalendarAxis::LastBoundSql(semester, onlyThisSemester), "endTimeOfDay");
            const CalendarAxis::Detailed axis = CalendarAxis::DetailedTimes(first, last, minutes);
            planner->setTimeList(axis.Times);
            const PlannerDisplay kept = planner->display();
            planner->setDisplay(CalendarAxis::RowHeight(minutes), axis.Rows > 0 ? 0 : -1, axis.Rows - 1,
                                kept.ActiveStart, kept.ActiveEnd, 1);
            planner->setWholeTextShown(true);  // the detailed axis is where the items are read
        } else {
            const bool dropBreaks = Hides(Window.Ch_NerodytiPertr);
            const QString sql = Hides(Window.Ch_NerodytiLangu)
                                    ? CalendarAxis::WeekTimesSql(lessonIds, entryIds, dropBreaks)
                                    : CalendarAxis::SlotTimesSql(semester, onlyThisSemester, dropBreaks);
            QTime tail;
            const QList<QTime> times = ReadTimes(sql, tail);
            planner->setTimeList(times);
            const int last = times.isEmpty() ? 0 : static_cast<int>(times.size()) - 1;
            planner->setDisplay(40, 0, last, 0, last, 0);
            planner->setWholeTextShown(false);
            // The row after the end of the day.
            Window.AddBreakBand(TDateTime::FromTime(tail), TDateTime(0.0));
        }
        // The breaks between the slots, only where the axis shows them.
        const bool showsBreaks = Window.Ch_DetalusLaikas->isChecked() ||
                                 (!Window.Ch_NerodytiLangu->isChecked() && !Window.Ch_NerodytiPertr->isChecked());
        TAbsDBQuery* query = Window.MainQuery.get();
        if (!onlyThisSemester || semester == 0 || !showsBreaks || !query) return;
        if (query->Open(CalendarAxis::BreakBandsSql(semester))) {
            for (; !query->Eof(); query->Next())
                if (query->AsInteger("LID") == 0)
                    Window.AddBreakBand(query->AsDateTime("PertrPradziaL1"), query->AsDateTime("PertrPabaigaL2"));
        }
        query->Close();
    });
}

void TLessonCalendar::ItemDoubleClicked(qintptr key) {
    Guarded([&] {
        if (key < 1 || static_cast<size_t>(key) > State.DisplayedRecords.size()) return;
        // A copy: opening the lesson redraws the week, which replaces the records.
        const LessonEventItem record = State.DisplayedRecords[static_cast<size_t>(key - 1)];
        if (record.Tipas == "FAKTAS") {
            if (record.ID >= 1) Window.OpenLesson(static_cast<unsigned int>(record.ID), false, false);
            return;
        }
        if (record.Tipas != "TVARKARASTIS") return;
        TAbsDBQuery* query = Window.MainQuery.get();
        if (!query) return;
        // A lesson whose create got no answer is looked up first: opened when stored, never made
        // twice.
        if (!Window.LessonUnanswered.MayCreate()) return;
        // The entry's lesson is made only where its teacher (the calendar's) may open it on
        // the entry's day: no lesson is left behind that OpenLesson would then refuse.
        const QDate day = record.Data.Date();
        if (Window.TeacherId < 1 ||
            !Global::IsAllowedToCreateLesson(&Window, query, static_cast<unsigned int>(Window.TeacherId), day))
            return;
        const int entry = record.KlasMoktID;
        if (entry <= 0) return;
        QString substitute;
        if (query->Open(CalendarLessons::SubstituteSql(entry, day)) && !query->IsEmpty())
            substitute = query->AsWideString("Pavaduotojas");
        query->Close();
        int substituted = 0;
        if (query->Open(CalendarLessons::SubstitutedTeacherSql(entry)) && !query->IsEmpty())
            substituted = query->AsInteger("PavaduosimID");
        query->Close();
        if (Global::RodytiZinute(&Window, CalendarLessons::EntryQuestion(substitute, Lng(624), Lng(425)),
                                 Zinute::Question) != Zinute::Yes)
            return;
        MakeLesson(CalendarLessons::FromEntrySql(entry, day, substituted));
    });
}

void TLessonCalendar::MakeLesson(const QString& callSql) {
    LessonSql::MakeLesson(&Window, Window.LessonUnanswered, Window.MainQuery.get(), callSql,
                          [this](int lesson) { Window.OpenLesson(static_cast<unsigned int>(lesson), false, false); });
}

void TLessonCalendar::EmptyDoubleClicked(int position, int fromSel, int toSel) {
    Guarded([&] {
        if (Window.ClassTeacherMode || State.CalendarDate.Val() == 0) return;
        const int registerId = Window.ShownRegisterId();
        if (registerId < 1) {
            Global::RodytiZinute(&Window, Lng(424), Zinute::Information);
            return;
        }
        TAbsDBQuery* query = Window.MainQuery.get();
        if (!query || Window.TeacherId < 1) return;
        // A lesson whose create got no answer is looked up first: opened when stored, never made
        // twice.
        if (!Window.LessonUnanswered.MayCreate()) return;
        const auto teacher = static_cast<unsigned int>(Window.TeacherId);
        // The clicked day, checked as it is: the lesson gets this day, not the week's date.
        QDate day = CalendarWeek::WeekOf(State.CalendarDate).Monday.Date().addDays(position);
        if (!Global::IsAllowedToCreateLesson(&Window, query, teacher, day)) return;
        if (Global::RodytiZinute(&Window, Lng(423), Zinute::Question) != Zinute::Yes) return;
        if (!query->Open(CalendarLessons::RegisterSemesterSql(registerId, day)) || query->IsEmpty()) {
            query->Close();
            return;
        }
        const int inSemester = query->AsInteger(0);
        const QDate semesterEnd = QDate::fromString(query->AsWideString("DataIki"), QStringLiteral("yyyy-MM-dd"));
        query->Close();
        if (inSemester != 1 && !App().LoggedUserIsAdmin) {
            if (Global::RodytiZinute(&Window, Lng(672), Zinute::Question) != Zinute::Yes) return;
            // The semester's last day takes the clicked day's place, and is checked in its turn.
            if (!semesterEnd.isValid()) return;
            day = semesterEnd;
            if (!Global::IsAllowedToCreateLesson(&Window, query, teacher, day)) return;
        } else if (inSemester == 0 && App().LoggedUserIsAdmin) {
            Global::RodytiZinute(&Window, Lng(331), Zinute::Information);
        }
        // The rows fromSel .. toSel - 1 were selected: the lesson runs to the start of row toSel.
        const QList<QTime> times = Window.Planner1->timeList();
        if (fromSel < 0 || toSel <= fromSel || toSel >= times.size()) return;
        MakeLesson(CalendarLessons::WithKnownTimeSql(registerId, day, times[fromSel], times[toSel]));
    });
}

void TLessonCalendar::ClearChangedItems() {
    State.ChangedItemIds.Clear();
}

bool TLessonCalendar::IsItemChanged(int number) {
    return State.ChangedItemIds.Contains(number);
}

void TLessonCalendar::MarkItemChanged(int number) {
    State.ChangedItemIds.Mark(number);
}

const LessonEventItem* TLessonCalendar::RecordOf(const PlannerItem& item) const {
    if (item.Background || item.Key < 1 || static_cast<size_t>(item.Key) > State.DisplayedRecords.size())
        return nullptr;
    return &State.DisplayedRecords[static_cast<size_t>(item.Key - 1)];
}

void TLessonCalendar::ItemChanged(PlannerItem* item) {
    Guarded([&] {
        const LessonEventItem* record = item ? RecordOf(*item) : nullptr;
        if (!record) return;
        const bool hidden = !Window.ShowBreaksAndWindows();
        if (hidden || record->ArUzrakintasObj) {
            // The week comes back from the database: the item returns to its place, and every
            // other unsaved move of the week goes with it. The planner lets its handler do this.
            Window.AdvGlowButtonRefreshLessonCalendarClick(nullptr);
            // Why a drag snaps back while a box hides breaks or free periods, told once.
            if (hidden && !ToldMovesNeedFullAxis) {
                ToldMovesNeedFullAxis = true;
                Global::RodytiZinute(&Window, Lng(MovesNeedFullAxis), Zinute::Information);
            }
            return;
        }
        // An edge the teacher did not drag keeps the entry's or lesson's own time.
        const CalendarMoves::Times kept = CalendarMoves::TimesAfterMove(
            Window.Planner1->timeList(), {TimeOfDay(record->Pradzia), TimeOfDay(record->Pabaiga)},
            {item->Start, item->End});
        // A drop on the axis's last row leaves the item without an end: no slot and no times to
        // store. It goes back where it stood at once, rather than waiting for a save that cannot
        // write it; the other moves waiting for the save stay.
        if (item->End == QTime(0, 0) || kept.End <= kept.Start) {
            PutBack(*item);
            return;
        }
        if (record->Tipas == "TVARKARASTIS") {
            // In 7-day form the entry's twin moves with it, so the twin counts as well. A locked
            // one is kept where it is, as a locked item is. An entry of a substitution is changed
            // in the school's timetable: a move would leave the substitute's link pointing at a
            // deleted row, or the moved substitute substituting nobody. Unread, the save decides.
            const std::optional<MovedEntriesState> moved = ReadMovedEntries(MovedEntries(*record));
            if (moved && moved->Locked > 0) {
                Window.AdvGlowButtonRefreshLessonCalendarClick(nullptr);
                return;
            }
            if (moved && moved->Linked > 0) {
                Window.AdvGlowButtonRefreshLessonCalendarClick(nullptr);
                Global::RodytiZinute(&Window, Lng(CalendarMoves::SubstitutionEntryText), Zinute::Information);
                return;
            }
        }
        item->Start = kept.Start;
        item->End = kept.End;
        const TDateTime start = TDateTime::FromTime(item->Start);
        const TDateTime end = TDateTime::FromTime(item->End);
        item->Caption = Window.CalendarItemCaption(start, end, record->TvPavadinimas, true);
        Window.Planner1->updateItems();
        State.ItemPlaces[static_cast<size_t>(item->Key - 1)] = {item->Position, item->Start, item->End, item->Caption};
        if (!Window.IsItemChanged(item->Number)) Window.MarkItemChanged(item->Number);
    });
}

void TLessonCalendar::PutBack(PlannerItem& item) {
    const auto key = static_cast<size_t>(item.Key);
    if (key < 1 || key > State.ItemPlaces.size()) return;
    const TLessonCalendarState::ItemPlace& place = State.ItemPlaces[key - 1];
    item.Position = place.Position;
    item.Start = place.Start;
    item.End = place.End;
    item.Caption = place.Caption;
    Window.Planner1->updateItems();
}

QString TLessonCalendar::TwinRowsSql(int entryId, const std::vector<int>& days) {
    return Guarded(QString(), [&] { return CalendarMoves::FindTwinTimetableRows(entryId, days); });
}

void TLessonCalendar::SaveMoves() {
    Guarded([&] {
        const QList<PlannerItem*> items = Window.Planner1->items();
        const int changedCount = State.ChangedItemIds.Count();
        CalendarMoves::SaveTally tally;
        if (changedCount > 0) {
            const QDate monday = CalendarWeek::WeekOf(State.CalendarDate).Monday.Date();
            for (const PlannerItem* item : items) {
                if (item->Background || !Window.IsItemChanged(item->Number)) continue;
                const LessonEventItem* record = RecordOf(*item);
                if (!record) continue;
                SaveItem(*item, *record, monday.addDays(item->Position), tally);
            }
        }
        // Moves refused to a teacher switched off or removed meanwhile are told so with the
        // switched-off account's text.
        if (tally.Failed && !tally.Saved && !tally.Unknown &&
            Global::TellWhenTeacherSwitchedOff(&Window, App().MainConnection))
            return;
        if (const auto message = CalendarMoves::SaveMessage(static_cast<int>(items.size()), changedCount, tally))
            Global::RodytiZinute(
                &Window,
                message->Then ? Lng(message->Text) + QLatin1Char('\n') + Lng(message->Then) : Lng(message->Text),
                message->Kind);
    });
    Window.AdvGlowButtonRefreshLessonCalendarClick(nullptr);
}

void TLessonCalendar::SaveItem(const PlannerItem& item, const LessonEventItem& record, const QDate& day,
                               CalendarMoves::SaveTally& tally) {
    if (!Window.MainQuery) {
        tally.Add(false);
        return;
    }
    // What the teacher dragged since the drawing; the rest is written as it is stored now.
    const CalendarMoves::Changed changed = CalendarMoves::WhatChanged(
        record.Data.Date(), {TimeOfDay(record.Pradzia), TimeOfDay(record.Pabaiga)}, day, {item.Start, item.End});
    if (record.Tipas == "FAKTAS") {
        SaveLessonMove(record, changed, day, {item.Start, item.End}, tally);
    } else if (record.Tipas == "TVARKARASTIS") {
        SaveEntryMove(record, changed, day, {item.Start, item.End}, tally);
    }
}

std::optional<TLessonCalendar::Slot> TLessonCalendar::SlotHolding(int semesterId, const QTime& time) {
    TAbsDBQuery* query = Window.MainQuery.get();
    std::optional<Slot> slot;
    // The first slot of the semester holding the time.
    if (query->Open(CalendarMoves::SlotSql(semesterId, time)) && !query->IsEmpty() && query->AsInteger("ID") > 0)
        slot = Slot{query->AsInteger("ID"),
                    {TimeOfDay(query->AsDateTime("Pradzia")), TimeOfDay(query->AsDateTime("Pabaiga"))}};
    query->Close();
    return slot;
}

void TLessonCalendar::SaveLessonMove(const LessonEventItem& record, const CalendarMoves::Changed& changed,
                                     const QDate& day, const CalendarMoves::Times& times,
                                     CalendarMoves::SaveTally& tally) {
    TAbsDBQuery* query = Window.MainQuery.get();
    const auto failed = [&] { tally.Add(false); };
    int mainTeacher = 0;
    CalendarMoves::LessonPlace stored;
    if (query->Open(CalendarMoves::LessonOwnerSql(record.ID)) && !query->IsEmpty()) {
        mainTeacher = query->AsInteger("MokytojoID");
        stored = {query->AsDateTime("Data").Date(), query->AsInteger("EilesNr"),
                  TimeOfDay(query->AsDateTime("Pradzia")), TimeOfDay(query->AsDateTime("Pabaiga"))};
    }
    query->Close();
    if (mainTeacher < 1 || !stored.Day.isValid()) return failed();
    // The day and the edges the teacher moved; what she did not stays as stored now. The slot
    // and the times are one: never a lesson that ends before it starts.
    const CalendarMoves::Times written = CalendarMoves::TimesToWrite(changed, times, {stored.Start, stored.End});
    if (written.End <= written.Start) return failed();
    const std::optional<Slot> slot = SlotHolding(record.SemesterID, written.Start);
    if (!slot) return failed();
    const CalendarMoves::LessonPlace place{changed.Day ? day : stored.Day, slot->Id, written.Start, written.End};
    // The change is the signed-in teacher's to make only where he may open the lesson both on its
    // stored date and on the new one: its main teacher or an administrator, inside the edit window.
    const auto teacher = static_cast<unsigned int>(mainTeacher);
    if (!Global::MayCreateLesson(query, teacher, stored.Day) || !Global::MayCreateLesson(query, teacher, place.Day))
        return failed();
    if (place == stored) return tally.Add(true);
    const bool ran = query->ExecSQL(CalendarMoves::LessonMoveSql(record.ID, place, stored));
    const int changedRows = ran ? query->RowsAffected() : -1;
    query->Close();
    if (ran) return tally.Add(changedRows == 1);
    // One whose answer was lost may have moved it: the lesson at its new place tells.
    TAbsDBConnect* connection = App().MainConnection;
    const bool answerLost = connection && connection->AnswerLost();
    tally.Add(UnansweredChange::Settle(answerLost,
                                       UnansweredChange::ByRead(query, CalendarMoves::LessonAtSql(record.ID, place))),
              answerLost);
}

void TLessonCalendar::SaveEntryMove(const LessonEventItem& record, const CalendarMoves::Changed& changed,
                                    const QDate& day, const CalendarMoves::Times& times,
                                    CalendarMoves::SaveTally& tally) {
    TAbsDBQuery* query = Window.MainQuery.get();
    CalendarMoves::TimetableRowMove move;
    CalendarMoves::Times stored;
    int cycleDay = 0;
    bool read = false;
    if (query->Open(CalendarMoves::EntrySql(record.KlasMoktID)) && !query->IsEmpty()) {
        cycleDay = query->AsInteger("SavaitesDiena");
        move.TvarkID = query->AsInteger("TvarkID");
        move.TvarkObjID = query->AsInteger("TvarkObjID");
        move.OldEntry = query->AsInteger("ID");
        move.OldCell = query->AsInteger("TvarkDetID");
        move.MokytojoID = query->AsInteger("MokytojoID");
        move.PatalposID = query->AsInteger("PatalposID");
        move.KlasesGrupesID = query->AsWideString("KlasesGrupesID");
        move.GrupesID = query->AsInteger("GrupesID");
        move.KlasesID = query->AsInteger("KlasesID");
        // Read as text: the permanent marker's year 1 is no day of the program's date type.
        move.GaliojaNuo = QDate::fromString(query->AsWideString("GaliojaNuo").left(10), QStringLiteral("yyyy-MM-dd"));
        move.GaliojaIki = QDate::fromString(query->AsWideString("GaliojaIki").left(10), QStringLiteral("yyyy-MM-dd"));
        stored = {TimeOfDay(query->AsDateTime("Pradzia")), TimeOfDay(query->AsDateTime("Pabaiga"))};
        read = move.GaliojaNuo.isValid() && move.GaliojaIki.isValid() && cycleDay >= 1;
    }
    query->Close();
    // An entry gone since the drawing is a move that was not saved.
    if (!read) {
        tally.Add(false);
        return;
    }
    // Only the entry's teacher or an administrator moves it (the timetable editor's rule), and
    // its class or group goes back into the statement only in its stored form.
    if ((move.MokytojoID != static_cast<int>(App().LoggedUserID) && !App().LoggedUserIsAdmin) ||
        !CalendarMoves::IsClassOrGroupText(move.KlasesGrupesID)) {
        tally.Add(false);
        return;
    }
    // The day and the edges the teacher moved; what she did not stays as stored now (an own start
    // kept by a stretch of the end, the entry's day by a stretch).
    const CalendarMoves::Times written = CalendarMoves::TimesToWrite(changed, times, stored);
    const std::optional<Slot> slot =
        written.End > written.Start ? SlotHolding(record.SemesterID, written.Start) : std::nullopt;
    if (!slot) {
        tally.Add(false);
        return;
    }
    move.SameTimes = written.Start == slot->Times.Start && written.End == slot->Times.End;
    move.Start = written.Start;
    move.End = written.End;
    move.SlotId = slot->Id;
    const int weekday = changed.Day ? day.dayOfWeek() : CalendarMoves::WeekdayOf(cycleDay);
    if (Window.Ch_14DFormat->isChecked()) {
        move.NewDay = CalendarMoves::DayInSameWeek(weekday, cycleDay);
        Window.SaveTimetableRowMove(move, tally);
        return;
    }
    // In 7-day form the entry's twin in the other week moves with it.
    const std::vector<TwinRow> twins = TwinRows(record.KlasMoktID, cycleDay);
    if (twins.empty()) {
        tally.Add(false);
        return;
    }
    // An entry and its twin are one entry of the two weeks: both move or neither does.
    std::vector<CalendarMoves::TimetableRowMove> rows;
    for (const TwinRow& twin : twins) {
        CalendarMoves::TimetableRowMove row = move;
        row.OldEntry = twin.Entry;
        row.OldCell = twin.Cell;
        row.NewDay = CalendarMoves::DayInSameWeek(weekday, twin.Day);
        rows.push_back(row);
    }
    SaveTimetableRowMoves(rows, tally);
}

void TLessonCalendar::SaveTimetableRowMove(const CalendarMoves::TimetableRowMove& move,
                                           CalendarMoves::SaveTally& tally) {
    SaveTimetableRowMoves({move}, tally);
}

void TLessonCalendar::SaveTimetableRowMoves(const std::vector<CalendarMoves::TimetableRowMove>& moves,
                                            CalendarMoves::SaveTally& tally) {
    using Outcome = UnansweredChange::Outcome;
    // Whether the outcome is a look's after the commit's answer was lost.
    bool looked = false;
    // Whether the move was refused because a substitution links its entries.
    bool linked = false;
    // A failure thrown stored nothing: rolled back with the transaction.
    const Outcome outcome = Guarded(Outcome::NotStored, [&] {
        const Outcome failed = Outcome::NotStored;
        TAbsDBQuery* query = Window.MainQuery.get();
        TAbsDBConnect* connection = App().MainConnection;
        if (!query || !connection || moves.empty()) return failed;
        std::vector<int> entries;
        for (const CalendarMoves::TimetableRowMove& move : moves) {
            if (!CalendarMoves::IsClassOrGroupText(move.KlasesGrupesID)) return failed;
            entries.push_back(move.OldEntry);
        }
        // Every row still stored, none locked since the drag (itself, its twin or its timetable),
        // and no link of a substitution set or broken, also not through an entry's twin.
        const std::optional<MovedEntriesState> moved = ReadMovedEntries(entries);
        if (!moved || moved->Found != static_cast<int>(entries.size()) || moved->Locked > 0) return failed;
        if (moved->Linked > 0) {
            linked = true;
            return failed;
        }
        // The cells first, each committed by itself: a cell made here stays even when the entries
        // fail (an empty cell is taken again by the next entry put there). Each ID is the one the
        // statement's own answer carried: none when it was refused to a teacher switched off.
        std::vector<int> cells;
        for (const CalendarMoves::TimetableRowMove& move : moves) {
            const bool cellMade = query->ExecSQL(CalendarMoves::CellUpsertSql(move));
            query->Close();
            const int newCell = cellMade ? query->InsertedID() : -1;
            if (newCell < 1) return failed;
            cells.push_back(newCell);
        }
        // The first failure ends the save: after a lost session the transaction is gone (the server
        // rolled it back), and every further statement of it fails.
        SaveTransaction transaction(connection);
        if (!transaction.Started()) return failed;
        // What each row's statements wrote, for a look after a lost commit answer.
        std::vector<CalendarMoves::EntryWritten> written;
        for (size_t i = 0; i < moves.size(); ++i) {
            const CalendarMoves::TimetableRowMove& move = moves[i];
            const bool upserted = query->ExecSQL(CalendarMoves::EntryUpsertSql(move, cells[i], *connection));
            const int affected = upserted ? query->RowsAffected() : -1;
            const int met = upserted ? query->InsertedID() : 0;
            query->Close();
            if (!upserted) return failed;
            // What the statement met, from its own answer: a row of its own, the moved entry
            // itself (the same cell and key: changed in place), or another entry of the new cell
            // (the class has this lesson there already), which the move must not take for its
            // own: rolled back, so that entry keeps its times and the moved one stays.
            switch (CalendarMoves::WhatTheEntryStatementMet(affected, met, move.OldEntry)) {
                case CalendarMoves::EntryStatementMet::MovedEntry:
                    written.push_back({move.OldEntry, true, move.SameTimes, move.Start, move.End});
                    continue;
                case CalendarMoves::EntryStatementMet::NewRow:
                    written.push_back({met, false, move.SameTimes, move.Start, move.End});
                    break;
                case CalendarMoves::EntryStatementMet::AnotherEntry:
                case CalendarMoves::EntryStatementMet::Unknown:
                    return failed;
            }
            // The old row goes only while it is unlocked and no substitution links it: one row, or
            // nothing of the move. A link stored since the read above is told as one found there:
            // read again once the move is rolled back.
            const bool deleted = query->ExecSQL(CalendarMoves::EntryDeleteSql(move.OldEntry));
            const int gone = deleted ? query->RowsAffected() : -1;
            query->Close();
            if (gone == 0) {
                transaction.Rollback();
                const std::optional<MovedEntriesState> now = ReadMovedEntries(entries);
                linked = now && now->Linked > 0;
            }
            if (gone != 1) return failed;
        }
        // A commit whose answer was lost may have moved them: the rows as written tell.
        if (transaction.Commit()) return Outcome::Stored;
        looked = transaction.CommitAnswerLost();
        return UnansweredChange::Settle(looked,
                                        UnansweredChange::ByRead(query, CalendarMoves::EntriesAsWrittenSql(written)));
    });
    if (linked)
        tally.AddLinked();
    else
        tally.Add(outcome, looked);
}

std::vector<TLessonCalendar::TwinRow> TLessonCalendar::TwinRows(int entryId, int cycleDay) {
    std::vector<TwinRow> twins;
    TAbsDBQuery* query = Window.MainQuery.get();
    if (!query) return twins;
    if (query->Open(TwinRowsSql(entryId, {cycleDay, CalendarMoves::TwinDay(cycleDay)})))
        for (; !query->Eof(); query->Next())
            twins.push_back({query->AsInteger(0), query->AsInteger(1), query->AsInteger(2)});
    query->Close();
    return twins;
}

std::vector<int> TLessonCalendar::MovedEntries(const LessonEventItem& record) {
    std::vector<int> entries{record.KlasMoktID};
    if (Window.Ch_14DFormat->isChecked()) return entries;
    for (const TwinRow& twin : TwinRows(record.KlasMoktID, record.SavaitesDiena))
        if (twin.Entry != record.KlasMoktID) entries.push_back(twin.Entry);
    return entries;
}

std::optional<TLessonCalendar::MovedEntriesState> TLessonCalendar::ReadMovedEntries(const std::vector<int>& entryIds) {
    TAbsDBQuery* query = Window.MainQuery.get();
    if (!query) return std::nullopt;
    std::optional<MovedEntriesState> state;
    if (query->Open(CalendarMoves::MovedEntriesSql(entryIds)) && !query->IsEmpty())
        state = MovedEntriesState{query->AsInteger("Found"), query->AsInteger("Locked"), query->AsInteger("Linked")};
    query->Close();
    return state;
}

void TLessonCalendar::FollowLanguage() {
    Guarded([&] {
        Planner* planner = Window.Planner1;
        // Nothing drawn in this window yet: its first drawing is in the new language anyway.
        if (State.CalendarDays.empty() || planner->headerCaptions().isEmpty()) return;
        if (State.ChangedItemIds.Count() == 0) {
            Window.RefreshLessonCalendar(State.CalendarDate);
            return;
        }
        // Moves wait for the save: the texts are written anew where the items stand.
        const CalendarWeek::Week week = CalendarWeek::WeekOf(State.CalendarDate);
        const PlannerUpdate drawing(planner);
        planner->setCaptionHtml(CalendarWeek::Caption(week.Monday, week.Sunday));
        Window.BuildCalendarHeader(week.Monday);
        const CalendarItems::Labels labels = ItemLabels();
        const std::vector<CalendarItems::ItemToAdd> merged =
            CalendarItems::Merge(State.HeldLessonItems, State.TimetableItems);
        for (PlannerItem* item : planner->items()) {
            if (item->Background) continue;
            for (const CalendarItems::ItemToAdd& drawn : merged)
                if (drawn.Number == item->Number)
                    item->Text = CalendarItems::ItemText(drawn.Title, drawn.Kind, drawn.Record, labels);
        }
        planner->updateItems();
    });
}

CalendarItems::Labels TLessonCalendar::ItemLabels() const {
    return {Window.CalendarAbsenceLabel, Window.CalendarMainTeacherLabel, Window.CalendarActivityLabel,
            Window.CalendarRoomLabel,    Window.CalendarTopicLabel,       Window.CalendarTaskLabel,
            Window.CalendarFilesLabel};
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
