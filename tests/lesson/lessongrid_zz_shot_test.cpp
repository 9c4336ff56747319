/*
 * Lays out an attendance sheet and a grades sheet in shown 900 by 330 grids and saves a picture of
 * each under /tmp. Nothing is checked: the pictures are only for looking at.
 */
#include "lessongrid_fixture.h"
using namespace lessontest;
TEST(Shot, Grids) {
    auto grid = ShownGrid();
    grid->resize(900, 330);
    AttendanceListener l;
    TLessonGrid sheet(grid.get(), &l);
    Input in;
    in.Student(1, "1. Jonaitė Ona", "5a").Pazymys_Info = "Pavėlavo";
    in.Student(2, "2. Petraitis Jonas", "5b");
    in.Student(3, "3. Kazlauskas Petras", "5a").Pastaba = "Serga";
    in.Student(4, "4. Svečias Tomas", "5a", "Svečias").IsejimoData = TDateTime::Encode(2024, 9, 1);
    in.Student(5, "5. Vienas Rimas", "");
    // Element ids 1 to 6 take their texts from the list at id-1, so id 1 is "Dalyvavo" and id 4 is
    // "Serga".
    for (unsigned id = 1; id <= 6; ++id) in.Element(id, QStringList{"Dalyvavo","Nedalyvavo","Pavėlavo","Serga","Atstovauja","Kita"}[id-1]);
    // Pairs of student id and element id: student 1 shows element 1 and student 3 shows element 4.
    in.Selected = {{1, 1}, {3, 4}};
    sheet.LoadGrid(in.Students, in.Elements, in.Selected, true);
    sheet.LessonDate = TDateTime::Encode(2024, 10, 1);
    grid->FocusCell(5, 2);
    // Waiting lets pending paint events run, so the grab shows the loaded rows and the focused
    // cell.
    QTest::qWait(50);
    grid->grab().save("/tmp/grids_attendance.png");

    auto g2 = ShownGrid();
    g2->resize(900, 330);
    GradesListener l2;
    TLessonGrid2 s2(1, g2.get(), &l2, false);
    Input in2;
    auto& a = in2.Student(1, "1. Jonaitė Ona", "5a");
    a.PazymioSistemaID = 1; a.PazymysID = 1000900; a.Pazymys_Value = "9"; 
    auto& b = in2.Student(2, "2. Petraitis Jonas", "5a");
    b.PazymioSistemaID = 1; b.PazymysID = 1001000; b.Pazymys_Value = "10"; b.PazymysPatv = true; b.Pazymys_Info = "Puiku";
    in2.Student(3, "3. Kazlauskas Petras", "5a").Pastaba = "Serga";
    // Grade ids are 1000000 + v*100. So v = 9 gives 1000900 and v = 10 gives 1001000, the
    // PazymysID values of the first two students above and the ones selected below.
    for (int v = 1; v <= 10; ++v) in2.Element(1000000 + v * 100, QString::number(v), 1, true);
    in2.Selected = {{1, 1000900}, {2, 1001000}};
    s2.LoadGrid(in2.Students, in2.Elements, in2.Selected, "radio", true);
    s2.LessonDate = TDateTime::Encode(2024, 10, 1);
    QTest::qWait(50);
    g2->grab().save("/tmp/grids_grades.png");
}
