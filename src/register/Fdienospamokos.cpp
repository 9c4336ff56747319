#include "register/Fdienospamokos.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalGrid.h"
#include "core/Guard.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Typinglimit.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tdatasource.h"
#include "core/selectors/Lessonlistsql.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "register/Dienospamokossql.h"

namespace {

constexpr int FrameWidth = 5;  // the blue frame around the borderless window
constexpr int NoteLimit = 255;

// The listed columns in their order, with their title texts.
struct ListedColumn {
    const char* Field;
    int Text;
};
constexpr ListedColumn ListedColumns[] = {
    {"MetaiSemestrasName", 55},
    {"Data", 56},
    {"EilesNrName", 57},
    {"Pradzia", 58},
    {"Pabaiga", 59},
    {"MokytojasName", 60},
    {"TikslineKlaseName", 61},
    {"DisciplinaName", 62},
    {"LygisName", 63},
    {"UzsiemimoTipasName", 64},
    {"Tema", 65},
    {"KlasesGrupesList", 66},
};

bool IsListedField(const QString& field) {
    for (const ListedColumn& column : ListedColumns)
        if (field == QLatin1String(column.Field)) return true;
    return false;
}

// Unticks a radio button of an exclusive pair, which the button itself never allows.
void Untick(QRadioButton* button) {
    const QSignalBlocker quiet(button);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

}  // namespace

TTFDienosPamokos::TTFDienosPamokos(QWidget* owner, TAbsDBQuery* registerQuery, LessonFilterValues filterValues,
                                   QWidget* mainForm, int registerId, const QString& registerName,
                                   bool classTeacherMode, bool hasTests, const QString& testsText)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), RegisterQuery(registerQuery) {
    setObjectName(QStringLiteral("TFDienosPamokos"));
    // The window, its cached texts and captions.
    BuildWindow();
    AsmNote.Memo = MemAsmPastaba;
    AdminNote.Memo = MemAdminPastaba;
    Notes.Add({MemAsmPastaba, MemAdminPastaba});
    TextDeleteFailed = Lng(17);
    TextDeleteQuestion = Lng(18);
    TextAdminNoteSaved = Lng(627);
    TextAdminNoteNotSaved = Lng(628);
    TextPersonalNoteSaved = Lng(603);
    TextPersonalNoteNotSaved = Lng(604);
    TextNoPersonalNoteRight = Lng(492);
    TextNoAdminNoteRight = Lng(629);
    BtNew->setText(Lng(33));
    BtRefresh->setText(Lng(34));
    BtDelete->setText(Lng(35));
    BtClose->setText(QStringLiteral("X"));
    LbAdminPastaba->setText(Lng(625));
    BtAdminPastabaSave->setText(Lng(626));
    LbAsmPastaba->setText(Lng(601));
    BtAsmPastabaSave->setText(Lng(602));
    RdAsmPastaba->setText(LbAsmPastaba->text());
    RdAdminPastaba->setText(LbAdminPastaba->text());
    ClassTeacherMode = classTeacherMode;
    // The day's tests, named when there are any.
    if (hasTests) {
        LbKontrolinis->setText(testsText.isEmpty() ? Lng(237) : Lng(237) + QStringLiteral(": ") + testsText);
        LbKontrolinis->setVisible(true);
    } else {
        LbKontrolinis->clear();
        LbKontrolinis->setVisible(false);
    }
    // Empty notes; the titles of the listed columns.
    MemAsmPastaba->clear();
    MemAdminPastaba->clear();
    for (const ListedColumn& column : ListedColumns)
        Global::SetGridColumnTitle(GridPamokos2, QString::fromLatin1(column.Field), Lng(column.Text));
    // The register and the day.
    LbDienynasPav->setText(registerName);
    LbData->setText(Global::DateWithMonthName(filterValues.DataNuo, QStringLiteral("yyyy 'm.' MMMM d 'd.'")));
    FilterValues = filterValues;
    MainForm = mainForm;
    RegisterId = registerId;
    // The list's own query.
    Query = Global::NewMainQuery();
    if (Query && (!Query->IsValid() || !Query->DataSource)) Query.reset();
    // The day's lessons. No message here: an empty list says enough.
    Guarded([&] {
        const QString sql = ListSql();
        if (Query && !sql.isEmpty() && (!Query->Open(sql) || Query->IsEmpty())) Query->Close();
    });
    // A double click opens a lesson only outside class-teacher mode.
    if (!ClassTeacherMode)
        connect(GridPamokos2, &TSarnDBGridC::DblClick, this, &TTFDienosPamokos::GridPamokos2DblClick);
    // The list shown in the grid; the notes and the buttons follow the lesson chosen in it.
    if (Query) {
        Query->DataSource->BindGrid(GridPamokos2);
        ShowListedColumnsOnly();
        Lessons = std::make_unique<DetailPanel>(GridPamokos2, Unsaved, UnsavedText::BeforeAnotherLesson,
                                                DetailPanel::Hooks{
                                                    .IdOf = DetailPanel::Field(QStringLiteral("ID")),
                                                    .Show = [this](int) { GridPamokos2CellClick(); },
                                                });
    }
    // What the user may do with the (not yet) selected lesson.
    UpdateControls();
    DialogKeys::OnlyDefaultButton(this);
    // Tab leaves the window's multi-line boxes.
    DialogKeys::TabMovesFocus(this);
}

TTFDienosPamokos::~TTFDienosPamokos() {
    ReleaseQuery();
}

void TTFDienosPamokos::BuildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(FrameWidth + 4, FrameWidth + 4, FrameWidth + 4, FrameWidth + 4);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    LbDienynasPav = new QLabel(this);
    LbDienynasPav->setObjectName(QStringLiteral("LbDienynasPav"));
    QFont bold = LbDienynasPav->font();
    bold.setBold(true);
    LbDienynasPav->setFont(bold);
    LbData = new QLabel(this);
    LbData->setObjectName(QStringLiteral("LbData"));
    LbData->setFont(bold);
    LbKontrolinis = new QLabel(this);
    LbKontrolinis->setObjectName(QStringLiteral("LbKontrolinis"));
    LbKontrolinis->setStyleSheet(QStringLiteral("color: red;"));
    LbKontrolinis->setWordWrap(true);
    left->addWidget(LbDienynasPav);
    left->addWidget(LbData);
    left->addWidget(LbKontrolinis);
    auto* buttons = new QHBoxLayout;
    BtNew = new QPushButton(this);
    BtNew->setObjectName(QStringLiteral("BtNew"));
    BtRefresh = new QPushButton(this);
    BtRefresh->setObjectName(QStringLiteral("BtRefresh"));
    BtDelete = new QPushButton(this);
    BtDelete->setObjectName(QStringLiteral("BtDelete"));
    for (QPushButton* button : {BtNew, BtRefresh, BtDelete}) buttons->addWidget(button);
    buttons->addStretch();
    left->addLayout(buttons);
    left->addStretch();
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* radios = new QHBoxLayout;
    RdAsmPastaba = new QRadioButton(this);
    RdAsmPastaba->setObjectName(QStringLiteral("RdAsmPastaba"));
    RdAdminPastaba = new QRadioButton(this);
    RdAdminPastaba->setObjectName(QStringLiteral("RdAdminPastaba"));
    radios->addWidget(RdAsmPastaba);
    radios->addWidget(RdAdminPastaba);
    radios->addStretch();
    BtClose = new QPushButton(this);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    BtClose->setFixedWidth(28);
    radios->addWidget(BtClose);
    right->addLayout(radios);
    const auto makePanel = [this](const char* panelName, const char* labelName, const char* memoName,
                                  const char* saveName, QLabel*& label, QPlainTextEdit*& memo, QPushButton*& save) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(panelName));
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(labelName));
        memo = new QPlainTextEdit(panel);
        memo->setObjectName(QString::fromLatin1(memoName));
        memo->setFixedHeight(70);
        LimitPlainTextLength(memo, NoteLimit);
        save = new QPushButton(panel);
        save->setObjectName(QString::fromLatin1(saveName));
        layout->addWidget(label);
        layout->addWidget(memo);
        layout->addWidget(save, 0, Qt::AlignRight);
        return panel;
    };
    PanelAsmPastaba = makePanel("PanelAsmPastaba", "LbAsmPastaba", "MemAsmPastaba", "BtAsmPastabaSave", LbAsmPastaba,
                                MemAsmPastaba, BtAsmPastabaSave);
    PanelAdminPastaba = makePanel("PanelAdminPastaba", "LbAdminPastaba", "MemAdminPastaba", "BtAdminPastabaSave",
                                  LbAdminPastaba, MemAdminPastaba, BtAdminPastabaSave);
    // The two notes share one place, kept while neither shows: showing or hiding a note never
    // moves the list, so the second press of a double click lands on the row of the first.
    auto* notes = new QGridLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    for (QWidget* panel : {PanelAsmPastaba, PanelAdminPastaba}) {
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
        notes->addWidget(panel, 0, 0);
    }
    right->addLayout(notes);
    right->addStretch();
    auto* rightBox = new QWidget(this);
    rightBox->setFixedWidth(360);
    rightBox->setLayout(right);
    rightBox->setMinimumHeight(140);
    top->addWidget(rightBox);
    outer->addLayout(top);

    GridPamokos2 = new TSarnDBGridC(this);
    GridPamokos2->setObjectName(QStringLiteral("GridPamokos2"));
    GridPamokos2->SaugotiKataloge = QStringLiteral("Config");
    GridPamokos2->Loaded();
    ArrangeColumns = !GridPamokos2->AtstatytiDuomenis();
    outer->addWidget(GridPamokos2, 1);

    connect(BtClose, &QPushButton::clicked, this, &TTFDienosPamokos::BtCloseClick);
    connect(BtRefresh, &QPushButton::clicked, this, &TTFDienosPamokos::BtRefreshClick);
    connect(BtNew, &QPushButton::clicked, this, &TTFDienosPamokos::BtNewClick);
    connect(BtDelete, &QPushButton::clicked, this, &TTFDienosPamokos::BtDeleteClick);
    connect(BtAsmPastabaSave, &QPushButton::clicked, this, &TTFDienosPamokos::BtAsmPastabaSaveClick);
    connect(BtAdminPastabaSave, &QPushButton::clicked, this, &TTFDienosPamokos::BtAdminPastabaSaveClick);
    // Ticking one unticks the other (an exclusive pair) and shows its panel.
    connect(RdAsmPastaba, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowNotePanel();
    });
    connect(RdAdminPastaba, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowNotePanel();
    });

    resize(980, 460);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTFDienosPamokos::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::blue));
    const QRect all = rect();
    painter.drawRect(0, 0, all.width(), FrameWidth);
    painter.drawRect(0, all.height() - FrameWidth, all.width(), FrameWidth);
    painter.drawRect(0, 0, FrameWidth, all.height());
    painter.drawRect(all.width() - FrameWidth, 0, FrameWidth, all.height());
}

QString TTFDienosPamokos::ListSql() {
    return LessonListSql::AllLessonsSql(FilterValues, LessonListSql::ShownColumns(GridPamokos2));
}

void TTFDienosPamokos::ShowListedColumnsOnly() {
    const QAbstractItemModel* model = GridPamokos2->model();
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column)
        GridPamokos2->setColumnHidden(column, !IsListedField(model->headerData(column, Qt::Horizontal).toString()));
    if (!ArrangeColumns || model->columnCount() == 0) return;
    ArrangeColumns = false;
    QHeaderView* header = GridPamokos2->horizontalHeader();
    int position = 0;
    for (const ListedColumn& listed : ListedColumns)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == QLatin1String(listed.Field))
                header->moveSection(header->visualIndex(column), position++);
}

void TTFDienosPamokos::LoadDayLessons() {
    Guarded([&] {
        // Without the list's query: 189.
        const QString sql = Query ? ListSql() : QString();
        if (sql.isEmpty()) {
            Global::RodytiZinute(this, Lng(189), Zinute::Error);
            return;
        }
        // Reloaded keeping the chosen lesson by its ID (its notes read again) or none; a failed
        // reload closes the list and says 190.
        std::optional<DetailPanel::Reload> reload;
        if (Lessons) reload.emplace(*Lessons);
        if (Query->Reopen(sql, GridPamokos2)) {
            if (Query->IsEmpty()) Query->Close();
            ShowListedColumnsOnly();
        } else {
            Query->Close();
            Global::RodytiZinute(this, Lng(190), Zinute::Error);
        }
    });
}

bool TTFDienosPamokos::ListReady() {
    if (!GridPamokos2 || !Query) return false;
    if (GridPamokos2->model() != Query->DataSource) {
        if (Query->IsActive()) Query->Close();
        return false;
    }
    if (!Query->IsActive()) return false;
    if (Query->IsEmpty()) {
        Query->Close();
        return false;
    }
    // The highlighted current row, on which the grid keeps the query; none when the keys or a
    // Ctrl+click left the current row unhighlighted.
    return GridPamokos2->ChosenRow() >= 0;
}

int TTFDienosPamokos::SelectedLessonId() {
    if (!ListReady()) return -1;
    const int id = Query->AsInteger("ID");
    return id >= 1 ? id : -1;
}

QString TTFDienosPamokos::CurrentPersonalNote() {
    return ListReady() ? Query->AsWideString("AsmPastaba") : QString();
}

QString TTFDienosPamokos::CurrentAdminNote() {
    return ListReady() ? Query->AsWideString("AdminPastaba") : QString();
}

void TTFDienosPamokos::UpdateControls() {
    // Everything off to start with.
    BtNew->setEnabled(false);
    BtDelete->setEnabled(false);
    for (QRadioButton* radio : {RdAsmPastaba, RdAdminPastaba}) {
        Untick(radio);
        radio->setVisible(false);
    }
    PanelAsmPastaba->setVisible(false);
    PanelAdminPastaba->setVisible(false);
    BtAsmPastabaSave->setEnabled(false);
    BtAdminPastabaSave->setEnabled(false);
    // With a lesson selected, anyone may read its notes.
    const int lesson = SelectedLessonId();
    if (lesson < 1) return;
    RdAsmPastaba->setVisible(true);
    RdAdminPastaba->setVisible(true);
    // New and delete, the personal note, the administration note as the rights give them. A
    // rights query that cannot be answered counts as no right.
    const auto id = static_cast<unsigned int>(lesson);
    if (Global::IsMainTeatcherInVesmar(RegisterQuery, id, true)) {
        BtNew->setEnabled(true);
        BtDelete->setEnabled(true);
    }
    if (Global::IsMainTeatcherInVesmar(RegisterQuery, id, false)) {
        BtAsmPastabaSave->setEnabled(true);
        RdAsmPastaba->setChecked(true);
    }
    if (CanCommentLesson()) {
        BtAdminPastabaSave->setEnabled(true);
        RdAdminPastaba->setChecked(true);
    }
}

void TTFDienosPamokos::ShowNotePanel() {
    PanelAsmPastaba->setVisible(false);
    PanelAdminPastaba->setVisible(false);
    if (RdAsmPastaba->isChecked()) {
        LoadPersonalNote();
        PanelAsmPastaba->setVisible(true);
    } else if (RdAdminPastaba->isChecked()) {
        LoadAdminNote();
        PanelAdminPastaba->setVisible(true);
    }
}

void TTFDienosPamokos::LoadPersonalNote() {
    LoadNote(AsmNote, CurrentPersonalNote());
}

void TTFDienosPamokos::LoadAdminNote() {
    LoadNote(AdminNote, CurrentAdminNote());
}

bool TTFDienosPamokos::NoteTyped(const Note& note) const {
    return note.Lesson >= 1 && Notes.Typed({note.Memo});
}

void TTFDienosPamokos::LoadNote(Note& note, const QString& stored) {
    const int lesson = SelectedLessonId();
    if (note.Lesson == lesson && NoteTyped(note)) return;
    note.Memo->clear();
    Notes.ShowStored(note.Memo, stored);
    note.Lesson = lesson;
}

void TTFDienosPamokos::DiscardNote(Note& note) {
    Notes.Restore({note.Memo});
}

int TTFDienosPamokos::TypedNoteLesson() const {
    for (const Note* note : {&AsmNote, &AdminNote})
        if (NoteTyped(*note)) return note->Lesson;
    return -1;
}

bool TTFDienosPamokos::CanCommentLesson() {
    return CanCommentLesson(SelectedLessonId());
}

bool TTFDienosPamokos::CanCommentLesson(int lesson) {
    return Guarded(false, [&] {
        if (lesson < 1 || !RegisterQuery) return false;
        const bool allowed = RegisterQuery->Open(DayLessonsSql::CanComment(App().LoggedUserID, lesson)) &&
                             !RegisterQuery->Eof() && RegisterQuery->AsInteger(0) == 1;
        RegisterQuery->Close();
        return allowed;
    });
}

void TTFDienosPamokos::SaveNote(const char* column, Note& note, bool allowed, const QString& saved,
                                const QString& notSaved, const QString& refused) {
    // The note goes to the lesson it was read for, whichever row is selected by now.
    const int lesson = note.Lesson;
    if (lesson < 1) return;
    if (allowed) {
        TAbsDBConnect* connection = App().MainConnection;
        const QString text = Notes.ToStore(note.Memo);
        // A note the teacher did not change here stays as it is stored now (another copy of the
        // program may have changed it). A note the connection could not escape stores nothing, and
        // neither does one whose lesson was deleted since the right was checked, nor one of a
        // teacher switched off or removed meanwhile (the write then changes no row; she is told
        // so). The right was read on RegisterQuery: allowed, it is there.
        const std::optional<QString> written = Notes.Typed({note.Memo}) ? std::optional<QString>(text) : std::nullopt;
        const auto store = [&] {
            const int changed = connection->ExecSQL(DayLessonsSql::SaveNote(column, *connection, written, lesson));
            return WroteExistingRow(*RegisterQuery, changed, Global::RowWhileTeacherActiveSql("pam_faktas", lesson));
        };
        const bool stored = connection && Guarded(false, store);
        if (stored) {
            Notes.SettledAs(note.Memo, text);
            Global::RodytiZinute(this, saved, Zinute::Information);
        } else {
            Global::TellWriteRefused(this, connection, notSaved);
        }
    } else {
        Global::TellWriteRefused(this, App().MainConnection, refused, Zinute::Information);
    }
    LoadDayLessons();
}

void TTFDienosPamokos::BtAsmPastabaSaveClick() {
    const int lesson = AsmNote.Lesson;
    if (lesson < 1) return;
    const bool allowed = Global::IsMainTeatcherInVesmar(RegisterQuery, static_cast<unsigned int>(lesson), false);
    SaveNote("AsmPastaba", AsmNote, allowed, TextPersonalNoteSaved, TextPersonalNoteNotSaved, TextNoPersonalNoteRight);
}

void TTFDienosPamokos::BtAdminPastabaSaveClick() {
    const int lesson = AdminNote.Lesson;
    if (lesson < 1) return;
    const bool allowed = CanCommentLesson(lesson);
    SaveNote("AdminPastaba", AdminNote, allowed, TextAdminNoteSaved, TextAdminNoteNotSaved, TextNoAdminNoteRight);
}

void TTFDienosPamokos::BtDeleteClick() {
    Guarded([&] {
        const int lesson = ChosenLesson();
        if (lesson < 1) return;
        // The question names the lesson it deletes, read from its row before anything else runs.
        const QString question = TextDeleteQuestion + QLatin1Char('\n') + LessonListSql::LessonNamed(*Query);
        if (Global::RodytiZinute(this, question, Zinute::Question) != Zinute::Yes) return;
        // The routine removes the lesson's file rows with the lesson, in its own
        // transaction: a refused delete keeps them.
        TAbsDBConnect* connection = App().MainConnection;
        bool deleted = false;
        if (connection && connection->ExecSQL(LessonSql::Delete(lesson, App().LoggedUserID)) >= 0)
            deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
        if (deleted) {
            // A note of the deleted lesson went with it.
            for (Note* note : {&AsmNote, &AdminNote})
                if (note->Lesson == lesson) {
                    Notes.ShowStored(note->Memo, QString());
                    note->Lesson = -1;
                }
            LoadDayLessons();
        } else {
            LessonSql::TellRefused(this, connection, lesson, Lng(LessonSql::DeleteLockedText), TextDeleteFailed);
        }
    });
}

void TTFDienosPamokos::BtNewClick() {
    Guarded([&] {
        if (RegisterId == 0 || !RegisterQuery) return;
        // A lesson whose create got no answer is looked up first: opened when stored, never made
        // twice.
        if (!Unanswered.MayCreate()) return;
        // Made only where its maker may open it: the register's teacher and the day against the
        // rule every opening follows (492 or 666 otherwise, and nothing is made).
        const bool known = RegisterQuery->Open(DayLessonsSql::RegisterTeacher(RegisterId)) && !RegisterQuery->Eof();
        const int teacher = known ? RegisterQuery->AsInteger(0) : 0;
        RegisterQuery->Close();
        if (!known || teacher < 1) return;
        if (!Global::IsAllowedToCreateLesson(this, RegisterQuery, static_cast<unsigned int>(teacher),
                                             FilterValues.DataNuo.Date()))
            return;
        // The popup closes once the new lesson's card returns: a typed note first.
        if (!Unsaved.MayGo()) return;
        // On the register's query, so that the list keeps its rows if nothing is made.
        LessonSql::MakeLesson(this, Unanswered, RegisterQuery,
                              DayLessonsSql::AddNewLesson(RegisterId, FilterValues.DataNuo),
                              [this](int lesson) { OpenLessonAndClose(lesson); });
    });
}

void TTFDienosPamokos::GridPamokos2DblClick() {
    // A first press that went back to a typed note's row took the double click with it.
    const int lesson = ChosenLesson();
    if (lesson < 1) return;
    OpenLessonAndClose(lesson);
}

void TTFDienosPamokos::OpenLessonAndClose(int lessonId) {
    // The access rule (it has told the user why when it refuses), a typed note saved or given up,
    // then the card with the register window as its caller; the popup closes when the card returns.
    // A refusal of the rule lists the day again; a note kept leaves everything as it is.
    bool allowed = false;  // the note's question comes only once the rule let the lesson open
    const bool opened = OpenLessonIfAllowed(this, parentWidget(), RegisterQuery, static_cast<unsigned int>(lessonId),
                                            FilterValues, false, false, [this, &allowed] {
                                                allowed = true;
                                                return Unsaved.MayGo();
                                            });
    if (opened)
        done(QDialog::Accepted);
    else if (!allowed)
        LoadDayLessons();
}

void TTFDienosPamokos::GridPamokos2CellClick() {
    // Both notes of the chosen lesson as stored, or none, and what the user may do with it.
    LoadPersonalNote();
    LoadAdminNote();
    UpdateControls();
}

int TTFDienosPamokos::ChosenLesson() {
    const int shown = Lessons ? Lessons->Record() : 0;
    return shown >= 1 && shown == SelectedLessonId() ? shown : -1;
}

void TTFDienosPamokos::BtRefreshClick() {
    LoadDayLessons();
}

bool TTFDienosPamokos::HoldsUnsavedNote() const {
    return NoteTyped(AsmNote) || NoteTyped(AdminNote);
}

void TTFDienosPamokos::BtCloseClick() {
    reject();
}

void TTFDienosPamokos::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

void TTFDienosPamokos::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape closes from the window, the list and the four buttons; in the notes it does nothing.
    const QWidget* focus = focusWidget();
    const bool closes = !focus || focus == this || focus == GridPamokos2 || focus == BtClose || focus == BtRefresh ||
                        focus == BtDelete || focus == BtNew;
    event->accept();
    if (closes) BtCloseClick();
}

void TTFDienosPamokos::done(int result) {
    TntFormClose();
    QDialog::done(result);
}

void TTFDienosPamokos::TntFormClose() {
    ReleaseQuery();
}

void TTFDienosPamokos::ReleaseQuery() {
    Query.reset();
    MainForm = nullptr;
}
