// The register window's students' events tab (class-teacher mode): the students of the teacher's
// class, the events attached to the chosen one (following every move of the choice), a new
// occurrence through TTIvykis and attaching one to the chosen student through TTIvykiai. Nothing
// is read until a button asks for it.
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/controls/Detailpanel.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "platform/AdvGrid.h"
#include "register/Dienynassql.h"
#include "register/Fdienynas.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"

namespace {

constexpr int StudentNumberWidth = 40;
constexpr int EventDateWidth = 70;

// The placeholder row under the header: every cell empty, no object.
void EmptyRow(TAdvStringGrid* grid) {
    grid->SetRowCount(2);
    for (int col = 0; col < grid->ColCount(); ++col) {
        grid->SetCells(col, 1, QString());
        grid->SetObjects(col, 1, 0);
    }
}

}  // namespace

void TFormDienynas::ConnectEventsTab() {
    connect(TntButtonLoadStudents, &QPushButton::clicked, this, [this] { TntButtonLoadStudentsClick(); });
    connect(TntButtonAddIvykis, &QPushButton::clicked, this, [this] { TntButtonAddIvykisClick(); });
    connect(TntButtonAddEvent, &QPushButton::clicked, this, [this] { TntButtonAddEventClick(); });
    // The events grid and attaching follow the student chosen; nothing typed goes with a move.
    TAdvStringGrid* students = AdvStringGridIvykiaiStudents;
    EventStudents = std::make_unique<DetailPanel>(
        students, Unsaved, UnsavedText::BeforeAnotherPupil,
        DetailPanel::Hooks{
            .IdOf =
                [students](const QModelIndex& cell) { return static_cast<int>(students->Objects(0, cell.row() + 1)); },
            .Show = [this](int student) { ShowStudentEvents(student); },
        },
        UnsavedText::Keeper::Window{.Typed = [] { return false; }});
    TntButtonAddEvent->setEnabled(false);
}

void TFormDienynas::LayoutEventGrids() {
    if (!AdvStringGridIvykiaiStudents || !AdvStringGridIvykiaiEvents) return;
    AdvStringGridIvykiaiStudents->SetColWidths(0, StudentNumberWidth);
    AdvStringGridIvykiaiStudents->SetColWidths(1, AdvStringGridIvykiaiStudents->width() - StudentNumberWidth);
    AdvStringGridIvykiaiEvents->SetColWidths(0, EventDateWidth);
    const int width = (AdvStringGridIvykiaiEvents->width() - EventDateWidth) / 7;
    for (int col = 1; col < 8; ++col) AdvStringGridIvykiaiEvents->SetColWidths(col, width);
}

void TFormDienynas::TntButtonLoadStudentsClick() {
    LayoutEventGrids();
    TAdvStringGrid* grid = AdvStringGridIvykiaiStudents;
    // Once the class is read anew, the student chosen before is chosen again by his ID, or none is;
    // a list that could not be read stays as it was, with its choice and events.
    std::optional<DetailPanel::Reload> reload;
    bool read = false;
    Guarded([&] {
        // Closed however the statement ends.
        const auto closeQuery = qScopeGuard([this] {
            if (MainQuery) MainQuery->Close();
        });
        // A list that cannot be read stays as it was, and the teacher is told.
        read = Global::OpenForList(this, MainQuery.get(), DienynasSql::EventStudents(TeacherId, SemesterId));
        if (read) {
            reload.emplace(*EventStudents);
            grid->SetRowCount(1);
            for (; !MainQuery->Eof(); MainQuery->Next()) {
                const int row = grid->RowCount();
                grid->SetRowCount(row + 1);
                grid->SetCells(0, row, QString::number(MainQuery->AsInteger("EilesNr")));
                grid->SetObjects(0, row, MainQuery->AsInteger("ID"));
                grid->SetCells(1, row, MainQuery->AsWideString("pavVard"));
            }
        }
    });
    if (!read) return;
    if (grid->RowCount() < 2) EmptyRow(grid);
}

void TFormDienynas::ShowStudentEvents(int student) {
    SelectedEventStudentId = student;
    TntButtonAddEvent->setEnabled(student >= 1);
    if (student >= 1) return LoadStudentEvents(student);
    LayoutEventGrids();
    AdvStringGridIvykiaiEvents->SetRowCount(1);
    EmptyRow(AdvStringGridIvykiaiEvents);
}

void TFormDienynas::LoadStudentEvents(int studentId) {
    LayoutEventGrids();
    TAdvStringGrid* grid = AdvStringGridIvykiaiEvents;
    Guarded([&] {
        // The last column is written by the program from SprIvykdytas: the language texts never
        // enter the statement.
        if (Global::OpenForList(this, MainQuery.get(), DienynasSql::StudentEvents(studentId))) {
            grid->SetRowCount(1);
            const QString carriedOut = Lng(351);
            const QString notCarriedOut = Lng(352);
            for (; !MainQuery->Eof(); MainQuery->Next()) {
                const int row = grid->RowCount();
                grid->SetRowCount(row + 1);
                grid->SetCells(0, row, MainQuery->AsWideString("Data"));
                grid->SetObjects(0, row, MainQuery->AsInteger("ivykioID"));
                grid->SetCells(1, row, MainQuery->AsWideString("Pavadinimas"));
                grid->SetCells(2, row, MainQuery->AsWideString("Aprasymas"));
                grid->SetCells(3, row, MainQuery->AsWideString("BaluSk"));
                grid->SetCells(4, row, MainQuery->AsWideString("Pastaba"));
                grid->SetCells(5, row, MainQuery->AsWideString("SprendimoData"));
                grid->SetCells(6, row, MainQuery->AsWideString("Sprendimas"));
                grid->SetCells(7, row, MainQuery->AsInteger("SprIvykdytas") != 0 ? carriedOut : notCarriedOut);
            }
        }
    });
    if (MainQuery) MainQuery->Close();
    if (grid->RowCount() < 2) EmptyRow(grid);
}

void TFormDienynas::TntButtonAddEventClick() {
    // The student whose events show, highlighted in the list.
    const int student = EventStudents->Record();
    if (student < 1) return;
    {
        TTIvykiai dialog(this, student, LastNewOccurrenceId);
        dialog.exec();
        dialog.ReleaseQuery();
    }
    LoadStudentEvents(student);
}

void TFormDienynas::TntButtonAddIvykisClick() {
    {
        TTIvykis dialog(this, MainQuery.get());
        dialog.exec();
        LastNewOccurrenceId = dialog.NewOccurrenceId;
        dialog.ReleaseBinder();
    }
    if (SelectedEventStudentId > 0) LoadStudentEvents(SelectedEventStudentId);
}
