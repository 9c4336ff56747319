// The lesson calendar's week items without a server: the merge of lessons and entries, snapping,
// captions, texts, colours, absence notes and test dates.
#include <gtest/gtest.h>

#include <QColor>
#include <QList>
#include <QTime>
#include <string>
#include <vector>

#include "timetable/Calendaritems.h"

namespace {

// Times of day carry the fixed date 1899-12-30, so two calls differ only in hour and minute and
// compare as times alone.
TDateTime T(int h, int m) {
    return TDateTime::Encode(1899, 12, 30, h, m);
}
// A Monday (made on use: the epoch the encoding counts from is set up at start).
TDateTime MondayOfTests() {
    // Weekday 1 of Item falls here, and the ISO dates 2024-10-14 to 2024-10-16 used by HasTestOn
    // below are this Monday to Wednesday.
    return TDateTime::Encode(2024, 10, 14);
}

// Every record gets the same class (target class 5, KlGrID 7, discipline 1, activity 1), so cases
// differ only in kind, day, times and main-teacher flag unless a caller overrides a field.
LessonEventItem Item(const char* kind, int weekday, TDateTime start, TDateTime end, bool mainTeacher = true) {
    LessonEventItem r;
    r.Tipas = kind;
    // Weekday is 1-based: weekday 3 gives Monday + 2.
    r.Data = MondayOfTests() + (weekday - 1);
    r.Pradzia = start;
    r.Pabaiga = end;
    r.PgrMokytojas = mainTeacher;
    r.TikslineKlase = 5;
    r.DisciplinaID = 1;
    r.UzsiemimoTipasID = 1;
    r.ArKlase = true;
    r.KlGrID = 7;
    // The title repeats the kind, so the drawn lines below show which input list an item came
    // from.
    r.Pavadinimas = QString::fromLatin1(kind);
    // The ID is derived from the start time and the weekday, so records that differ in either get
    // different IDs, while two with the same start and day share one.
    r.ID = static_cast<int>(start.Val() * 10000) + weekday;
    return r;
}

// "kind@position hh:mm-hh:mm #id" per item, in creation order, numbers checked to run from 1.
std::vector<std::string> Drawn(const std::vector<CalendarItems::ItemToAdd>& items) {
    std::vector<std::string> out;
    // Merge is expected to number its items 1, 2, 3 and so on in creation order; a gap or a
    // restart fails here.
    int expected = 1;
    for (const auto& item : items) {
        EXPECT_EQ(item.Number, expected++);
        // An empty Kind prints as "ON". In the cases below, that is what a lesson merged onto its
        // entry carries, while unmerged items keep FAKTAS or TVARKARASTIS.
        out.push_back((QString::fromLatin1(item.Kind.isEmpty() ? QByteArray("ON") : item.Kind) + "@" +
                       QString::number(item.Position) + " " + CalendarItems::Caption(item.Start, item.End, {}, false) +
                       " " + item.Title)
                          .toStdString());
    }
    return out;
}

// Positions are weekday - 1. The second case shows that a match needs equal times: an 08:00-08:50
// lesson stays beside an 08:00-08:45 entry, and both keep their kinds. The third case shows that a
// substitute's 08:00-09:30 lesson hides the 08:00 entry but not the overlapping 08:55 one.
TEST(CalendarItems, LessonsMergeOntoExactEntriesAndHideTheEntriesTheyCover) {
    struct Case {
        const char* name;
        std::vector<LessonEventItem> lessons, entries;
        std::vector<std::string> drawn;
    };
    // This record has the same day and times as the matching entry in its case but another class
    // group, so only KlGrID keeps it from being covered.
    LessonEventItem otherSubject = Item("TVARKARASTIS", 1, T(8, 0), T(8, 45));
    otherSubject.KlGrID = 8;
    otherSubject.Pavadinimas = "other";
    // Same class and times as the lesson, but on Tuesday instead of Monday.
    LessonEventItem otherDay = Item("TVARKARASTIS", 2, T(8, 0), T(8, 45));
    const std::vector<Case> cases = {
        {"exact: one item on the entry",
         {Item("FAKTAS", 1, T(8, 0), T(8, 45))},
         {Item("TVARKARASTIS", 1, T(8, 0), T(8, 45))},
         {"ON@0 08:00 - 08:45 FAKTAS"}},
        {"own lesson 08:00-08:50 beside an entry 08:00-08:45: both",
         {Item("FAKTAS", 3, T(8, 0), T(8, 50))},
         {Item("TVARKARASTIS", 3, T(8, 0), T(8, 45))},
         {"FAKTAS@2 08:00 - 08:50 FAKTAS", "TVARKARASTIS@2 08:00 - 08:45 TVARKARASTIS"}},
        {"a substitute's 08:00-09:30 hides the entry it holds only",
         {Item("FAKTAS", 1, T(8, 0), T(9, 30), false)},
         {Item("TVARKARASTIS", 1, T(8, 0), T(8, 45)), Item("TVARKARASTIS", 1, T(8, 55), T(9, 40))},
         {"FAKTAS@0 08:00 - 09:30 FAKTAS", "TVARKARASTIS@0 08:55 - 09:40 TVARKARASTIS"}},
        {"another subject or day is not covered; lessons first, then entries",
         {Item("FAKTAS", 1, T(8, 0), T(8, 45))},
         {otherSubject, otherDay, Item("TVARKARASTIS", 1, T(8, 0), T(8, 45))},
         {"ON@0 08:00 - 08:45 FAKTAS", "TVARKARASTIS@0 08:00 - 08:45 other",
          "TVARKARASTIS@1 08:00 - 08:45 TVARKARASTIS"}},
        {"no lessons, no entries", {}, {}, {}},
    };
    // The case name goes into the failure message to show which case broke.
    for (const Case& c : cases) EXPECT_EQ(Drawn(CalendarItems::Merge(c.lessons, c.entries)), c.drawn) << c.name;
}

TEST(CalendarItems, ALessonOnItsEntryKeepsTheLessonsRecordWithTheEntrysTimesAndNotes) {
    LessonEventItem lesson = Item("FAKTAS", 1, T(8, 0), T(8, 45));
    lesson.PamokosTema = "Trupmenos";
    lesson.VadavimasName = "lesson's";
    LessonEventItem entry = Item("TVARKARASTIS", 1, T(8, 0), T(8, 45));
    entry.TvPavadinimas = "Pagrindinis";
    entry.TvPtlpPavadinimas = "101";
    entry.KlasMoktID = 55;
    entry.ArUzrakintasObj = true;
    entry.NedalyvavimoPastaba = "Kursai";
    entry.VadavimasName = "entry's";
    // Lesson and entry agree on day, times and class, so exactly one merged item comes out.
    const auto items = CalendarItems::Merge({lesson}, {entry});
    ASSERT_EQ(items.size(), 1u);
    // The merged record is the lesson's own (kind, ID, topic). Its substitution and absence texts
    // are taken from the entry, and the entry's timetable name, room, KlasMoktID and lock flag are
    // left empty, zero or false.
    const LessonEventItem& c = items[0].Record;
    EXPECT_EQ(c.Tipas, "FAKTAS");
    EXPECT_EQ(c.ID, lesson.ID);
    EXPECT_EQ(c.PamokosTema, "Trupmenos");
    EXPECT_EQ(c.VadavimasName, "entry's");
    EXPECT_EQ(c.NedalyvavimoPastaba, "Kursai");
    EXPECT_TRUE(c.TvPavadinimas.isEmpty());
    EXPECT_TRUE(c.TvPtlpPavadinimas.isEmpty()) << "no room line";
    EXPECT_EQ(c.KlasMoktID, 0);
    EXPECT_FALSE(c.ArUzrakintasObj);
    // The merged item's kind is empty, and with the main teacher's record its gradient end is
    // lime, as the rows for the empty kind in the colour table below also give.
    EXPECT_EQ(CalendarItems::ItemColours(items[0].Kind, c, false, false).ColorTo, QColor(0, 255, 0));
}

TEST(CalendarItems, CaptionsSnappingAndColours) {
    // Without the star flag, a non-empty name is appended as " [name]"; with it, as " * [name]".
    EXPECT_EQ(CalendarItems::Caption(T(8, 5), T(9, 0), {}, false), "08:05 - 09:00");
    EXPECT_EQ(CalendarItems::Caption(T(8, 5), T(9, 0), "A", true), "08:05 - 09:00 * [A]");
    EXPECT_EQ(CalendarItems::Caption(T(13, 0), T(13, 45), "Pagrindinis", false), "13:00 - 13:45 [Pagrindinis]");

    struct SnapCase {
        QList<QTime> axis;
        QTime start, end, snappedStart, snappedEnd;
    };
    const QList<QTime> axis = {QTime(8, 0), QTime(8, 45), QTime(8, 55), QTime(9, 40)};
    // An empty or one-time axis leaves both times as they are. On a longer axis the start moves
    // back to the axis time at or before it and the end forward to the one at or after it:
    // 08:10-08:50 becomes 08:00-08:55. Times beyond the axis clamp to its ends (07:00 to 08:00,
    // 10:00 to 09:40), and times already on it stay put.
    const std::vector<SnapCase> snaps = {
        {{}, QTime(8, 10), QTime(8, 40), QTime(8, 10), QTime(8, 40)},
        {{QTime(8, 0)}, QTime(8, 10), QTime(8, 40), QTime(8, 10), QTime(8, 40)},
        {axis, QTime(8, 10), QTime(8, 50), QTime(8, 0), QTime(8, 55)},
        {axis, QTime(7, 0), QTime(10, 0), QTime(8, 0), QTime(9, 40)},
        {axis, QTime(8, 45), QTime(8, 55), QTime(8, 45), QTime(8, 55)},
    };
    for (const SnapCase& c : snaps) {
        QTime s = c.start, e = c.end;
        CalendarItems::Snap(c.axis, s, e);
        // The axis size and the input time label a failure, since the cases share no name.
        EXPECT_EQ(s, c.snappedStart) << c.axis.size() << " " << c.start.toString().toStdString();
        EXPECT_EQ(e, c.snappedEnd) << c.axis.size() << " " << c.end.toString().toStdString();
    }

    const QColor silver(0xC0, 0xC0, 0xC0), info = CalendarItems::InfoBackground(), sky(0xA6, 0xCA, 0xF0),
                                           white(Qt::white), yellow(255, 255, 0), lime(0, 255, 0),
                                           money(0xC0, 0xDC, 0xC0), blue(0, 0, 255), red(255, 0, 0);
    LessonEventItem own = Item("FAKTAS", 1, T(8, 0), T(8, 45));
    LessonEventItem withHelpers = own;
    withHelpers.YraPapildomuMokytoju = true;
    // The main-teacher flag is false, as for a lesson given by another teacher.
    LessonEventItem others = Item("FAKTAS", 1, T(8, 0), T(8, 45), false);
    // An entry record of another main teacher with no substitution or absence text; the next two
    // records each add one of those texts.
    LessonEventItem plain = Item("TVARKARASTIS", 1, T(8, 0), T(8, 45), false);
    LessonEventItem substituted = plain;
    substituted.VadavimasName = "x";
    LessonEventItem absent = plain;
    absent.NedalyvavimoPastaba = "y";
    struct ColourCase {
        const char* kind;
        LessonEventItem record;
        bool test, substitutes;
        QColor color, colorTo, track;
    };
    // Read the rows as rules. A test day turns Color from silver to info. The kind picks ColorTo:
    // yellow for FAKTAS, sky for TVARKARASTIS, lime for the empty merged kind. A lesson without
    // the main-teacher flag takes info or money with a red track, and one with helpers takes a
    // blue track. An entry with a substitution or absence text turns white unless the substitutes
    // flag is set.
    const std::vector<ColourCase> colours = {
        {"FAKTAS", own, false, false, silver, yellow, yellow},
        {"FAKTAS", withHelpers, true, false, info, yellow, blue},
        {"FAKTAS", others, false, false, silver, info, red},
        {"TVARKARASTIS", substituted, false, true, silver, sky, sky},
        {"TVARKARASTIS", substituted, false, false, silver, white, sky},
        {"TVARKARASTIS", absent, false, false, silver, white, sky},
        {"TVARKARASTIS", plain, true, false, info, sky, sky},
        {"", own, false, false, silver, lime, lime},
        {"", withHelpers, false, false, silver, lime, blue},
        {"", others, false, false, silver, money, red},
    };
    for (const ColourCase& c : colours) {
        const auto got = CalendarItems::ItemColours(c.kind, c.record, c.test, c.substitutes);
        // The label for a failure combines kind, substitution, absence text and the test flag,
        // because several rows share a kind.
        const std::string name = std::string(c.kind) + " " + c.record.VadavimasName.toStdString() +
                                 c.record.NedalyvavimoPastaba.toStdString() + (c.test ? " test" : "");
        EXPECT_EQ(got.Color, c.color) << name;
        EXPECT_EQ(got.ColorTo, c.colorTo) << name;
        EXPECT_EQ(got.Track, c.track) << name;
        // TrackSelect is expected to equal Track in every case.
        EXPECT_EQ(got.TrackSelect, c.track) << name;
    }
}

TEST(CalendarItems, TheItemTextHasTheLinesThatApplyInTheirOrder) {
    // The labels are given in the order absence, main teacher, activity, room, topic, task, files;
    // the files label serves both the topic's files and the task's files.
    const CalendarItems::Labels labels{
        "Nedalyvavimas:", "Pagrindinis mokytojas:", "Veikla:", "Patalpa:", "Tema:", "Užduotis:", "Failai:"};
    LessonEventItem r = Item("FAKTAS", 1, T(8, 0), T(8, 45), false);
    // VadavimasName is printed as it stands, with no label added, so it carries its own
    // "Pavaduoja: " prefix.
    r.VadavimasName = "Pavaduoja: JON";
    r.PgrMokytojoName = "PET";
    r.DiscTipPavadinimas = "Pamoka";
    r.PamokosTema = "T";
    r.PamokosTemosFailai = "t.pdf";
    r.PamokosUzduotis = "U";
    r.PamokosUzduotiesFailai = "u.pdf";
    // Line order: title, substitution, main teacher, activity, topic, its files, task, its files.
    EXPECT_EQ(CalendarItems::ItemText("Mat 5a", "FAKTAS", r, labels),
              "Mat 5a\nPavaduoja: JON\nPagrindinis mokytojas: PET\nVeikla: Pamoka\nTema: T\nFailai: t.pdf\n"
              "Užduotis: U\nFailai: u.pdf");
    LessonEventItem e = Item("TVARKARASTIS", 1, T(8, 0), T(8, 45), false);
    e.NedalyvavimoPastaba = "Kursai";
    e.TvPtlpPavadinimas = "101";
    // Empty fields give no line: the entry has no activity, so "Veikla:" is absent, and only the
    // absence and room lines follow the title.
    EXPECT_EQ(CalendarItems::ItemText("Mat 5a", "TVARKARASTIS", e, labels),
              "Mat 5a\nNedalyvavimas: Kursai\nPatalpa: 101")
        << "an entry has no main-teacher line";
}

TEST(CalendarItems, AbsenceNotesAndTestDates) {
    const std::vector<MokytNumatNedal> absences = {{1, MondayOfTests(), "kito", 2, 0},
                                                   {2, MondayOfTests(), "Fizikai", 1, 9},
                                                   {3, MondayOfTests(), "Visai dienai", 1, 0}};
    // The third argument is matched against the fourth field and the fourth argument against the
    // fifth. With both the 9 row and the 0 row matching, the 9 row's note comes back. With 4, only
    // the 0 row matches, so 0 stands for any value there.
    EXPECT_EQ(CalendarItems::AbsenceNote(absences, MondayOfTests(), 1, 9), "Fizikai");
    EXPECT_EQ(CalendarItems::AbsenceNote(absences, MondayOfTests(), 1, 4), "Visai dienai");
    // A match needs the same date, so the next day gives an empty note, as does a value no row
    // carries.
    EXPECT_EQ(CalendarItems::AbsenceNote(absences, MondayOfTests() + 1, 1, 4), "");
    EXPECT_EQ(CalendarItems::AbsenceNote(absences, MondayOfTests(), 3, 4), "");
    // The list joins ISO dates with "|||". Monday + 2 is 2024-10-16, which is listed; Monday + 1
    // is not, and an empty list holds no date.
    EXPECT_TRUE(CalendarItems::HasTestOn("2024-10-14|||2024-10-16", MondayOfTests() + 2));
    EXPECT_FALSE(CalendarItems::HasTestOn("2024-10-14|||2024-10-16", MondayOfTests() + 1));
    EXPECT_FALSE(CalendarItems::HasTestOn("", MondayOfTests()));
}

}  // namespace
