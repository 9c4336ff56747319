#include "register/Fkontrolinis.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/MiniHtml.h"
#include "platform/PlannerCalendar.h"

bool ClearCommentOnSelect = true;

namespace {

// Texts of this window's own.
constexpr int NoTestForCommentText = 874;  // no test chosen, and none can be announced here
constexpr int TestGoneText = 875;          // the test was deleted meanwhile: the comment not stored

QColor Marker(const char* name) {
    return MiniHtml::NamedColor(QString::fromLatin1(name));
}

// The day as questions and answers name it: "<text> "yyyy-mm-dd"<end>".
QString AboutDay(int text, TDateTime day, QChar end) {
    return Lng(text) + QStringLiteral(" \"") + Global::SqlDate(day) + QLatin1Char('"') + end;
}

}  // namespace

TKontrolinisForm::TKontrolinisForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("KontrolinisForm"));
    setMinimumSize(605, 585);
    resize(760, 640);
    setWindowTitle(Lng(237));

    PlannerCalendar1 = new TPlannerCalendar(this);
    PlannerCalendar1->setObjectName(QStringLiteral("PlannerCalendar1"));
    PlannerCalendar1->setMinimumHeight(230);
    AdvStringGrid1 = new TAdvStringGrid(this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    TntLabelKontrData = named(new QLabel(Lng(806), this), "TntLabelKontrData");
    TntLabelDataEditable = named(new QLabel(this), "TntLabelDataEditable");
    TntLabel1 = named(new QLabel(Lng(242), this), "TntLabel1");
    TntMemoKomentaras = named(new QPlainTextEdit(this), "TntMemoKomentaras");
    TntMemoKomentaras->setFixedHeight(60);
    Typing.Add({TntMemoKomentaras});
    TntButtonCreate = named(new QPushButton(Lng(241), this), "TntButtonCreate");
    TntButtonDelete = named(new QPushButton(Lng(238), this), "TntButtonDelete");
    TntButton1 = named(new QPushButton(Lng(240), this), "TntButton1");
    TntButton2 = named(new QPushButton(Lng(239), this), "TntButton2");
    TntButtonDraustiKontr = named(new QPushButton(Lng(773), this), "TntButtonDraustiKontr");
    TntButtonCancel = named(new QPushButton(Lng(54), this), "TntButtonCancel");
    TntButtonDelete->setEnabled(false);
    TntButton1->setEnabled(false);
    TntButtonDraustiKontr->setVisible(App().LoggedUserIsAdmin);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(PlannerCalendar1, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {TntButtonCreate, TntButtonDelete, TntButton2, TntButtonDraustiKontr})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(TntButtonCancel);
    top->addLayout(side);
    layout->addLayout(top);
    auto* test = new QGridLayout;
    test->addWidget(TntLabelKontrData, 0, 0);
    test->addWidget(TntLabelDataEditable, 0, 1);
    test->addWidget(TntLabel1, 1, 0, Qt::AlignTop);
    test->addWidget(TntMemoKomentaras, 1, 1);
    test->addWidget(TntButton1, 1, 2, Qt::AlignTop);
    test->setColumnStretch(1, 1);
    layout->addLayout(test);
    layout->addWidget(AdvStringGrid1, 1);

    connect(PlannerCalendar1, &TPlannerCalendar::DaySelect, this, &TKontrolinisForm::DayChosen);
    AdvStringGrid1->OnClickCell = [this](int row, int col) { AdvStringGrid1ClickCell(row, col); };
    connect(TntButtonCreate, &QPushButton::clicked, this, &TKontrolinisForm::TntButtonCreateClick);
    connect(TntButtonDelete, &QPushButton::clicked, this, &TKontrolinisForm::TntButtonDeleteClick);
    connect(TntButton1, &QPushButton::clicked, this, &TKontrolinisForm::TntButton1Click);
    connect(TntButton2, &QPushButton::clicked, this, &TKontrolinisForm::TntButton2Click);
    connect(TntButtonDraustiKontr, &QPushButton::clicked, this, &TKontrolinisForm::TntButtonDraustiKontrClick);
    connect(TntButtonCancel, &QPushButton::clicked, this, &TKontrolinisForm::TntButtonCancelClick);
    // The date line, the comment and the test's buttons follow the test chosen in the day grid: a
    // cell of its column (register mode) or its row (the teacher's tests).
    Tests = std::make_unique<DetailPanel>(
        AdvStringGrid1, Unsaved, UnsavedText::BeforeAnotherDayOrTest,
        DetailPanel::Hooks{
            .IdOf = [this](const QModelIndex& cell) { return TestOfCell(cell.row() + 1, cell.column()); },
            .Show = [this](int test) { ShowTest(test); },
        });
    // A test held after a lost answer keeps what it was made of: its day and its comment. The day
    // grid's choice and the commands that show another test's comment or draw the day anew (the
    // other mode, a delete, a comment's save onto another test) wait as well.
    Unanswered.KeepWhileHeld(
        {TntMemoKomentaras, PlannerCalendar1, AdvStringGrid1, TntButton1, TntButton2, TntButtonDelete});
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TKontrolinisForm::~TKontrolinisForm() = default;

TDateTime TKontrolinisForm::SelectedDay() const {
    return TDateTime::FromDate(PlannerCalendar1->selectedDate());
}

void TKontrolinisForm::SetDienynas(int registerId, TAbsDBQuery* mainQuery, TAbsDBQuery* secondQuery) {
    Guarded([&] {
        TextCreateFailed = Lng(251);
        RegisterMode = true;
        MainQuery = mainQuery;
        SecondQuery = secondQuery;
        RegisterId = registerId;
        PlannerCalendar1->SetDate(TDateTime::Today().Date());
        Register = {};
        if (!MainQuery) return;
        if (MainQuery->Open(TestCalendarSql::ReadRegister(registerId)) && !MainQuery->Eof()) {
            Register.MokytojoID = MainQuery->AsInteger("MokytojoID");
            Register.MetaiID = MainQuery->AsInteger("MetaiID");
            Register.SemestrasID = MainQuery->AsInteger("SemestrasID");
            Register.TikslineKlase = MainQuery->AsInteger("TikslineKlase");
            Register.DisciplinaID = MainQuery->AsInteger("DisciplinaID");
            Register.LygisID = MainQuery->AsInteger("LygisID");
            // A register of several classes and groups works with its first one, as the
            // register reports do.
            if (!TestCalendarSql::ParseClassGroup(MainQuery->AsWideString("KlasesGrupesList"), Register.ArKlase,
                                                  Register.KlasesGrupesID)) {
                Register.ArKlase = 0;
                Register.KlasesGrupesID = 0;
            }
        } else {
            Global::RodytiZinute(this, Lng(243), Zinute::Error);
        }
        MainQuery->Close();
        LoadCalendarMarks(true);
    });
}

void TKontrolinisForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlannerCalendar1DaySelect(TDateTime::Now());
}

void TKontrolinisForm::LoadCalendarMarks(bool clearComment) {
    Guarded([&] {
        // No test chosen.
        TntButtonDelete->setEnabled(false);
        TntButton1->setEnabled(false);
        if (clearComment) ClearComment();
        if (MainQuery) {
            // The days of planned participation. A failed call marks nothing and says nothing.
            if (MainQuery->Open(TestCalendarSql::Participation(Register))) {
                for (; !MainQuery->Eof(); MainQuery->Next())
                    if (MainQuery->AsWideString("Error").isEmpty() &&
                        MainQuery->AsInteger("Kiekis") >= ParticipationThreshold)
                        PlannerCalendar1->AddMarker(MainQuery->AsDateTime("Diena").Date(), Marker("clInfoBk"));
            }
            MainQuery->Close();
            // The days tests are banned.
            if (MainQuery->Open(TestCalendarSql::BannedDays(Register.SemestrasID))) {
                for (; !MainQuery->Eof(); MainQuery->Next())
                    PlannerCalendar1->AddMarker(MainQuery->AsDateTime("DraudimoData").Date(), Marker("clSilver"));
            }
            MainQuery->Close();
            // The days with tests: one, several, or on a banned day.
            if (MainQuery->Open(TestCalendarSql::TestsPerDay(Register, RegisterMode))) {
                for (; !MainQuery->Eof(); MainQuery->Next()) {
                    const char* colour = MainQuery->AsInteger("KiekisPerDiena") > 1 ? "clRed" : "clYellow";
                    if (MainQuery->AsInteger("DraudziamasKontr") == 1) colour = "clPurple";
                    PlannerCalendar1->AddMarker(MainQuery->AsDateTime("KontrolinioData").Date(), Marker(colour));
                }
                MainQuery->Close();
            } else {
                MainQuery->Close();
                Global::RodytiZinute(this, Lng(247), Zinute::Error);
            }
        }
        // The day grid waits for a day: no test is chosen.
        const DetailPanel::Reload reload(*Tests);
        AdvStringGrid1->Clear();
        AdvStringGrid1->SetColCount(1);
        AdvStringGrid1->SetRowCount(1);
        PlannerCalendar1->update();
    });
}

int TKontrolinisForm::GetDraudimoID(TDateTime day) {
    return Guarded(0, [&] {
        if (!MainQuery) return 0;
        const int id =
            MainQuery->Open(TestCalendarSql::BanId(day)) && !MainQuery->Eof() ? MainQuery->AsInteger("ID") : 0;
        MainQuery->Close();
        return id > 0 ? id : 0;
    });
}

void TKontrolinisForm::DayChosen(QDate day) {
    // What the save stores belongs to the day shown: the calendar goes back there for the
    // question and the save, and on to the chosen day once the comment may go.
    if (ShownDay.isValid() && HoldsUnsavedText()) {
        PlannerCalendar1->SetDate(ShownDay);
        switch (Unsaved.Another(static_cast<int>(day.toJulianDay()), static_cast<int>(ShownDay.toJulianDay()),
                                UnsavedText::BeforeAnotherDayOrTest)) {
            case UnsavedText::Choice::Keep:  // the comment's own day: it stays as typed
            case UnsavedText::Choice::Stay:
                return;
            case UnsavedText::Choice::Show:
                PlannerCalendar1->SetDate(day);
                break;
        }
    }
    PlannerCalendar1DaySelect(TDateTime::FromDate(day));
}

void TKontrolinisForm::PlannerCalendar1DaySelect(TDateTime date) {
    ShownDay = date.Date();
    Guarded([&] {
        // The comment kept only right after a save. The day grid anew: the test chosen before is
        // chosen again when the day still shows it (the same day drawn anew), else none is.
        StudentRows.clear();
        if (ClearCommentOnSelect) {
            TntLabelDataEditable->clear();
            ClearComment();
        }
        ClearCommentOnSelect = true;
        const DetailPanel::Reload reload(*Tests);
        const TGridUpdate update(*AdvStringGrid1);
        AdvStringGrid1->Clear();
        AdvStringGrid1->SetFixedCols(0);
        AdvStringGrid1->SetColCount(3);
        AdvStringGrid1->SetRowCount(2);
        // The register's pupils on that day, or the teacher's tests of that day.
        if (RegisterMode)
            LoadRegisterDay(SelectedDay());
        else
            LoadTeacherDay(date.DateOnly());
    });
}

void TKontrolinisForm::LoadRegisterDay(TDateTime day) {
    AdvStringGrid1->SetCells(0, 0, Lng(236));
    AdvStringGrid1->SetCells(1, 0, Lng(244));
    AdvStringGrid1->SetCells(2, 0, Lng(801));
    AdvStringGrid1->SetColWidths(0, 30);
    AdvStringGrid1->SetColWidths(1, 150);
    AdvStringGrid1->SetColWidths(2, 180);
    if (!MainQuery) return;
    const auto failed = [this] {
        MainQuery->Close();
        Global::RodytiZinute(this, Lng(243), Zinute::Error);
    };
    // Students.
    if (!MainQuery->Open(TestCalendarSql::Students(Register))) return failed();
    AdvStringGrid1->SetRowCount(std::max(MainQuery->RecordCount(), 0) + 1);
    for (int row = 1; !MainQuery->Eof(); MainQuery->Next(), ++row) {
        const int student = MainQuery->AsInteger("ID");
        AdvStringGrid1->SetCells(0, row, MainQuery->AsWideString("EilesNr"));
        AdvStringGrid1->SetCells(1, row, MainQuery->AsWideString("PavVard"));
        AdvStringGrid1->SetObjects(1, row, student);
        StudentRows[student] = row;
    }
    MainQuery->Close();
    // Planned participation of the day.
    if (!MainQuery->Open(TestCalendarSql::ParticipationNotes(Register, day))) return failed();
    for (; !MainQuery->Eof(); MainQuery->Next()) {
        const auto found = StudentRows.find(MainQuery->AsInteger("MokinioID"));
        if (found != StudentRows.end()) AdvStringGrid1->SetCells(2, found->second, MainQuery->AsWideString("Pastaba"));
    }
    MainQuery->Close();
    // The tests of the day, one column each; a test without a student on this grid gets none.
    if (!MainQuery->Open(TestCalendarSql::TestsOfDay(Register, day))) return failed();
    int previous = -1;
    int marks = 1;
    const auto dropUnmarked = [&] {
        if (marks == 0) AdvStringGrid1->SetColCount(AdvStringGrid1->ColCount() - 1);
    };
    for (; !MainQuery->Eof(); MainQuery->Next()) {
        const int test = MainQuery->AsInteger("kdID");
        if (test != previous) {
            dropUnmarked();
            marks = 0;
            previous = test;
            const int col = AdvStringGrid1->ColCount();
            AdvStringGrid1->SetColCount(col + 1);
            AdvStringGrid1->SetColWidths(col, 100);
            QString title;
            if (SecondQuery) {
                if (SecondQuery->Open(TestCalendarSql::TestTitle(test)) && !SecondQuery->Eof())
                    title = SecondQuery->AsWideString(0);
                SecondQuery->Close();
            }
            AdvStringGrid1->SetCells(col, 0, title);
            AdvStringGrid1->SetObjects(col, 0, test);
        }
        const auto found = StudentRows.find(MainQuery->AsInteger("ID"));
        if (found != StudentRows.end()) {
            AdvStringGrid1->SetCells(AdvStringGrid1->ColCount() - 1, found->second, QStringLiteral("X"));
            ++marks;
        }
    }
    dropUnmarked();
    MainQuery->Close();
}

void TKontrolinisForm::LoadTeacherDay(TDateTime day) {
    AdvStringGrid1->SetColCount(1);
    AdvStringGrid1->SetRowCount(1);
    AdvStringGrid1->SetCells(0, 0, Lng(245));
    AdvStringGrid1->SetColWidths(0, 300);
    if (!MainQuery) return;
    if (!MainQuery->Open(TestCalendarSql::TeacherTestsOfDay(Register.MokytojoID, day))) {
        MainQuery->Close();
        Global::RodytiZinute(this, Lng(246), Zinute::Error);
        return;
    }
    AdvStringGrid1->SetRowCount(std::max(MainQuery->RecordCount(), 0) + 1);
    for (int row = 1; !MainQuery->Eof(); MainQuery->Next(), ++row) {
        AdvStringGrid1->SetCells(0, row, MainQuery->AsWideString("Pavadinimas"));
        AdvStringGrid1->SetObjects(0, row, MainQuery->AsInteger(0));
    }
    MainQuery->Close();
}

void TKontrolinisForm::AdvStringGrid1ClickCell(int row, int col) {
    // A test column's title chooses the test as a cell of its column does: its first cell is
    // highlighted, and the panel follows it (asking first about a comment typed and not stored).
    // The cells themselves are the grid's choice (Tests).
    if (row == 0 && RegisterMode && TestOfCell(row, col) >= 1 && AdvStringGrid1->RowCount() > 1)
        AdvStringGrid1->FocusCell(col, 1);
}

void TKontrolinisForm::ShowTest(int test) {
    TntButtonDelete->setEnabled(false);
    TntButton1->setEnabled(false);
    TntLabelDataEditable->clear();
    ClearComment();
    SelectedTestID = 0;
    if (test >= 1) ChooseTest(test, false);
}

int TKontrolinisForm::TestOfCell(int row, int col) const {
    if (RegisterMode && col > 2) return static_cast<int>(AdvStringGrid1->Objects(col, 0));
    if (!RegisterMode && row >= 1) return static_cast<int>(AdvStringGrid1->Objects(0, row));
    return 0;
}

void TKontrolinisForm::ChooseTest(int testId, bool keepTyped) {
    SelectedTestID = testId;
    if (SelectedTestID < 1 || !MainQuery) return;
    TntButtonDelete->setEnabled(true);
    TntButton1->setEnabled(true);
    if (MainQuery->Open(TestCalendarSql::TestDetails(SelectedTestID)) && !MainQuery->Eof()) {
        TntLabelDataEditable->setText(MainQuery->AsWideString("KontrolinioData") + QStringLiteral(" (") +
                                      MainQuery->AsWideString("IvedimoData") + QLatin1Char(')'));
        if (!keepTyped) Typing.ShowStored(TntMemoKomentaras, MainQuery->AsWideString("Komentaras"));
    }
    MainQuery->Close();
}

void TKontrolinisForm::MarksChanged() {
    // The day drawn anew keeps the chosen test, and a comment typed for it stays its.
    const DetailPanel::Reload reload(*Tests);
    ClearCommentOnSelect = false;
    PlannerCalendar1->ClearMarkers();
    LoadCalendarMarks(false);
    PlannerCalendar1DaySelect(SelectedDay());
}

void TKontrolinisForm::TntButtonCreateClick() {
    Guarded([&] {
        // A test whose create got no answer is looked up first: chosen when stored, never made twice.
        if (!Unanswered.MayCreate()) return;
        const TDateTime day = SelectedDay();
        // Not in the past, not on a banned day.
        if (TDateTime::Today().Date() > day.Date()) {
            Global::RodytiZinute(this, Lng(248), Zinute::Information);
            return;
        }
        if (GetDraudimoID(day) >= 1) {
            Global::RodytiZinute(this, Lng(777), Zinute::Information);
            return;
        }
        if (!MainQuery) {
            Global::RodytiZinute(this, Lng(253), Zinute::Error);
            return;
        }
        // Within the register's semester, unless an administrator is told and goes on.
        if (MainQuery->Open(TestCalendarSql::SemesterDates(Register.SemestrasID)) && !MainQuery->Eof()) {
            const QDate last = MainQuery->AsDateTime("DataIki").Date();
            const QDate first = MainQuery->AsDateTime("DataNuo").Date();
            if (day.Date() > last || day.Date() < first) {
                MainQuery->Close();
                if (!App().LoggedUserIsAdmin) {
                    Global::RodytiZinute(this, Lng(249), Zinute::Information);
                    return;
                }
                Global::RodytiZinute(this, Lng(250), Zinute::Information);
            }
        }
        MainQuery->Close();
        // The test with its comment, in a transaction whose start goes with the insert; a comment
        // the connection could not escape stores nothing. The new test's ID comes with the insert's
        // own answer: a COMMIT whose answer was lost is looked up by it, so that no test of another
        // computer with the same register, day and comment is taken for this one. An insert whose
        // answer was lost went with its transaction: nothing was stored.
        TAbsDBConnect* connection = App().MainConnection;
        const TDateTime now = TDateTime::Now();
        const unsigned int user = App().LoggedUserID;
        const QString comment = TntMemoKomentaras->toPlainText();
        SaveTransaction transaction(connection, true);
        int created = 0;
        const auto store = [&] {
            // No row: refused to a teacher switched off or removed meanwhile.
            if (!MainQuery->ExecSQL(TestCalendarSql::CreateTest(Register, now, day, user, *connection, comment)) ||
                MainQuery->RowsAffected() != 1)
                return false;
            created = MainQuery->InsertedID();
            return created >= 1;
        };
        const bool stored = transaction.Started() && Guarded(false, store);
        MainQuery->Close();
        if (stored && transaction.Commit()) {
            Global::RodytiZinute(this, Lng(252), Zinute::Success);
            ShowCreated(created, comment);
            return;
        }
        if (stored && transaction.CommitAnswerLost()) {
            Unanswered.Failed(
                true, UnansweredCreate::RecordLookUp(MainQuery, "kontrolinis_darbas", created),
                [this, comment](int test) { ShowCreated(test, comment); },
                [this] { Global::RodytiZinute(this, TextCreateFailed, Zinute::Error); });
            return;
        }
        transaction.Rollback();
        Global::TellWriteRefused(this, connection, TextCreateFailed);
    });
}

void TKontrolinisForm::ShowCreated(int testId, const QString& comment) {
    // The comment stays in the memo, now the new test's: the test is the chosen one, and what is
    // added to the comment from here on is saved onto it.
    Typing.SettledAs(TntMemoKomentaras, comment);
    MarksChanged();
    Tests->Choose(testId);  // its cell highlighted
}

bool TKontrolinisForm::TestOwner(int testId, int& teacherId) {
    bool found = false;
    return TestOwner(testId, teacherId, found) && found;
}

bool TKontrolinisForm::TestOwner(int testId, int& teacherId, bool& found) {
    const bool read = MainQuery && MainQuery->Open(TestCalendarSql::TestOwner(testId));
    found = read && !MainQuery->Eof();
    teacherId = found ? MainQuery->AsInteger("MokytojoID") : 0;
    if (MainQuery) MainQuery->Close();
    return read;
}

void TKontrolinisForm::TntButtonDeleteClick() {
    Guarded([&] {
        // The test chosen, highlighted in the grid.
        const int test = Tests->Record();
        if (test < 1) return;
        if (Global::RodytiZinute(this, Lng(254), Zinute::Question) != Zinute::Yes) return;
        int teacher = 0;
        if (!TestOwner(test, teacher)) return;
        if (teacher != static_cast<int>(App().LoggedUserID) && !App().LoggedUserIsAdmin) {
            Global::RodytiZinute(this, Lng(257), Zinute::Error);
            return;
        }
        const bool deleted = MainQuery->ExecSQL(TestCalendarSql::DeleteTest(test));
        // No row deleted: gone already (as asked), or refused to a teacher switched off or removed,
        // who is told so; the test stays.
        const bool refused =
            deleted && MainQuery->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
        MainQuery->Close();
        if (refused) return;
        // An answer lost is no refusal: the test may be deleted. The teacher is told it is not known,
        // and the day is drawn as it is stored now.
        const bool lost = !deleted && Global::TellWhenAnswerLost(this, App().MainConnection);
        if (!deleted && !lost) {
            Global::RodytiZinute(this, Lng(256), Zinute::Error);
            return;
        }
        if (deleted) Global::RodytiZinute(this, Lng(255), Zinute::Success);
        // The day drawn anew without it: nothing chosen.
        PlannerCalendar1->ClearMarkers();
        LoadCalendarMarks(true);
        PlannerCalendar1DaySelect(SelectedDay());
    });
}

void TKontrolinisForm::TntButton1Click() {
    Guarded([&] {
        int teacher = 0;
        bool found = false;
        if (SelectedTestID < 1 || !TestOwner(SelectedTestID, teacher, found)) return;
        // Deleted since it was chosen: nothing to store the comment with.
        if (!found) {
            Global::RodytiZinute(this, Lng(TestGoneText), Zinute::Error);
            return;
        }
        // Only the test's own teacher; an administrator may delete the test but not reword it.
        if (teacher != static_cast<int>(App().LoggedUserID)) {
            Global::RodytiZinute(this, Lng(502), Zinute::Error);
            return;
        }
        // A comment the connection could not escape is not saved, and neither is one whose test was
        // deleted since its teacher was read, nor one of a teacher switched off or removed meanwhile
        // (the write then changes no row, and the test is not there for an active teacher).
        // A comment the teacher did not change here stays as it is stored now (another copy of the
        // program may have changed it).
        TAbsDBConnect* connection = App().MainConnection;
        const std::optional<QString> comment = Typing.Typed({TntMemoKomentaras})
                                                   ? std::optional<QString>(Typing.ToStore(TntMemoKomentaras))
                                                   : std::nullopt;
        const auto save = [&] {
            const bool ran = MainQuery->ExecSQL(TestCalendarSql::SaveComment(SelectedTestID, *connection, comment));
            return WroteExistingRow(*MainQuery, ran ? MainQuery->RowsAffected() : -1,
                                    Global::RowWhileTeacherActiveSql("kontrolinis_darbas", SelectedTestID));
        };
        const bool saved = connection && Guarded(false, save);
        MainQuery->Close();
        if (saved) {
            Typing.Settled({TntMemoKomentaras});  // stored as ToStore gave it
            Global::RodytiZinute(this, Lng(258), Zinute::Success);
        } else {
            Global::TellWriteRefused(this, connection, Lng(259));
        }
    });
}

void TKontrolinisForm::TntButton2Click() {
    if (!Unsaved.MayGo(UnsavedText::BeforeAnotherDayOrTest)) return;
    RegisterMode = !RegisterMode;
    TntButtonCreate->setEnabled(RegisterMode);
    TntButton2->setText(Lng(RegisterMode ? 239 : 260));
    PlannerCalendar1->ClearMarkers();
    LoadCalendarMarks(true);
}

void TKontrolinisForm::TntButtonDraustiKontrClick() {
    Guarded([&] {
        if (!App().LoggedUserIsAdmin || !MainQuery) return;
        const TDateTime day = SelectedDay();
        // Not in the past.
        if (TDateTime::Today().Date() > day.Date()) {
            Global::RodytiZinute(this, Lng(774), Zinute::Information);
            return;
        }
        // A day without a ban gets one, a banned day is freed, after the question.
        const int banId = GetDraudimoID(day);
        const bool ban = banId < 1;
        if (Global::RodytiZinute(this, AboutDay(ban ? 775 : 778, day, QLatin1Char('?')), Zinute::Question) !=
            Zinute::Yes)
            return;
        const bool done = MainQuery->ExecSQL(ban ? TestCalendarSql::Ban(day) : TestCalendarSql::FreeBan(banId));
        const bool changed = done && MainQuery->RowsAffected() > 0;
        MainQuery->Close();
        if (!done) {
            // An answer lost is no refusal: the ban may be stored or freed. The teacher is told it
            // is not known, and the day is drawn as it is stored now.
            if (Global::TellWhenAnswerLost(this, App().MainConnection))
                MarksChanged();
            else
                Global::RodytiZinute(this, Lng(253), Zinute::Error);
            return;
        }
        // No row changed: the day was banned or freed meanwhile as asked, or the administrator was
        // switched off or removed (said so).
        if (!changed && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection)) return;
        Global::RodytiZinute(this, AboutDay(ban ? 776 : 779, day, QLatin1Char('.')), Zinute::Success);
        MarksChanged();
    });
}

void TKontrolinisForm::TntButtonCancelClick() {
    reject();
}

void TKontrolinisForm::ClearComment() {
    Typing.ShowStored(TntMemoKomentaras, QString());
}

bool TKontrolinisForm::HoldsUnsavedText() const {
    return Typing.Typed();
}

int TKontrolinisForm::CommentUnstorable() const {
    // Somewhere to store it: the chosen test, or a new test of the register.
    const bool storable = SelectedTestID >= 1 ? TntButton1->isEnabled() : RegisterMode && TntButtonCreate->isEnabled();
    return storable ? 0 : NoTestForCommentText;
}

bool TKontrolinisForm::SaveComment() {
    // Each says how it went; what it stored shows as stored.
    if (SelectedTestID >= 1)
        TntButton1Click();
    else
        TntButtonCreateClick();
    return !Typing.Typed();
}

void TKontrolinisForm::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}
