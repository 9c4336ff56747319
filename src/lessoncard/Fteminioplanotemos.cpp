#include "lessoncard/Fteminioplanotemos.h"

#include <QDateEdit>
#include <QDoubleValidator>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalGrid.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Teminioplanosql.h"
#include "platform/AdvGrid.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

// The message texts in the order of Texts.
constexpr int MessageTextNumbers[] = {52, 53, 640, 639, 292, 753, 85};

constexpr int ClientWidth = 894;
constexpr int ClientHeight = 575;
constexpr int AchievementsLimit = 1024;
constexpr int NotesLimit = 512;
constexpr int TopicNumberLimit = 4;
constexpr int TopicHoursLimit = 5;
constexpr int TitleLimit = 32767;  // a single-line box's own

const QByteArray PlanReportCode = "TEMINIAI_PLANAI_TEMOS";

// Empties every cell of a row and forgets its objects.
void EmptyRow(TAdvStringGrid* grid, int row) {
    for (int col = 0; col < grid->ColCount(); ++col) {
        grid->SetCells(col, row, QString());
        grid->SetObjects(col, row, 0);
    }
}

// Header texts and widths of a grid's columns.
void SetHeader(TAdvStringGrid* grid, std::initializer_list<std::pair<int, int>> columns) {
    int col = 0;
    for (const auto& [text, width] : columns) {
        grid->SetCells(col, 0, Lng(text));
        grid->SetColWidths(col, width);
        ++col;
    }
}

QString ClientGroup() {
    return App().Settings ? App().Settings->ClientGroup : QString();
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Construction

TTeminioPlanoTemos::TTeminioPlanoTemos(QWidget* owner) : QDialog(owner) {
    BuildLayout();
    SetCaptions();
    for (const int number : MessageTextNumbers) Texts << Lng(number);
    ChosenLessonId = 0;
    TopicTyping.Add({EdPamTemEilNr, EdPamTemVal, EdPamTema, EdPamTemUzd});
    // What the weekly plan's save stores: its week, its texts and the topics it covers.
    WeeklyPlanTyping.Add({DateTimePicker_trump_pradzia, DateTimePicker_trump_pabaiga, Mem_trump_pasiekimai,
                          Mem_trump_pastabos, CheckListBox_trump_temos});
    // A new topic or plan held after a lost answer keeps what it was made of, and so does its
    // editor: its grid's choice and the commands that would fill the editor with another record
    // or write its typing onto one wait as well.
    NewTopicUnanswered.KeepWhileHeld(
        {EdPamTemEilNr, EdPamTemVal, EdPamTema, EdPamTemUzd, AdvStringGridTemos, BtPamTemEdit, BtPamTemDel});
    NewPlanUnanswered.KeepWhileHeld({DateTimePicker_trump_pradzia, DateTimePicker_trump_pabaiga, Mem_trump_pasiekimai,
                                     Mem_trump_pastabos, CheckListBox_trump_temos, AdvStringGridTrumpalaikesTemos,
                                     TntButtonTrumpEdit, TntButtonTrumpDelete});
    ResetWeeklyPlanEditor();

    connect(AdvPageControl1, &QTabWidget::currentChanged, this, &TTeminioPlanoTemos::AdvPageControl1Change);
    connect(BtPamTemAdd, &QPushButton::clicked, this, &TTeminioPlanoTemos::BtPamTemAddClick);
    connect(BtPamTemEdit, &QPushButton::clicked, this, &TTeminioPlanoTemos::BtPamTemEditClick);
    connect(BtPamTemDel, &QPushButton::clicked, this, &TTeminioPlanoTemos::BtPamTemDelClick);
    connect(BtTeminiuPlanuAtaskaita, &QPushButton::clicked, this, &TTeminioPlanoTemos::BtTeminiuPlanuAtaskaitaClick);
    connect(TntButtonAddTemos, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonAddTemosClick);
    connect(TntButton1, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButton1Click);
    for (QPushButton* cancel : {TntButtonCancel, TntButton2, TntButton3})
        connect(cancel, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonCancelClick);
    // The topic editor, "Keisti" and "Trinti" belong to the topic chosen in the grid.
    TopicPanel = std::make_unique<DetailPanel>(
        AdvStringGridTemos, Unsaved, UnsavedText::BeforeAnotherTopicOrPlan,
        DetailPanel::Hooks{
            .IdOf =
                [this](const QModelIndex& item) {
                    const auto* topic = dynamic_cast<TeminioPlanoTema*>(RowRecord(AdvStringGridTemos, item.row() + 1));
                    return topic ? topic->ID : 0;
                },
            .Show = [this](int topicId) { ShowChosenTopic(topicId); },
            // The title's cell: the number's column is fixed.
            .ItemOf =
                [this](int topicId) {
                    for (size_t i = 0; i < PlanTopics.size(); ++i)
                        if (PlanTopics[i]->ID == topicId)
                            return AdvStringGridTemos->model()->index(static_cast<int>(i), 1);
                    return QModelIndex();
                },
        },
        TopicEditor);
    ShowChosenTopic(0);
    AdvStringGridSenosTemos->OnSelectCell = [this](int col, int row, bool& canSelect) {
        AdvStringGridSenosTemosSelectCell(col, row, canSelect);
    };
    AdvStringGridSenosTemos->OnClickCell = [this](int row, int col) {
        bool canSelect = true;
        AdvStringGridSenosTemosSelectCell(col, row, canSelect);
    };
    AdvStringGridSenosTemos->OnDblClickCell = [this](int row, int) {
        // A double click on the header row chooses nothing.
        if (row > 0) AdvStringGridSenosTemosDblClick();
    };
    AdvStringGridSenosTemos->OnGridHint = [this](int, int, QString& hint) {
        hint = SenosTemosShowHint ? SenosTemosHint : QString();
    };
    AdvStringGridSenosTemos->installEventFilter(this);
    ConnectWeeklyPlans();
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TTeminioPlanoTemos::~TTeminioPlanoTemos() {
    // The panels watch the grids and ask the keeper: they go before either.
    TopicPanel.reset();
    WeeklyPlanPanel.reset();
    // The grids point at the records: they go first (they are children, deleted after this body).
    for (TAdvStringGrid* grid : {AdvStringGridTemos, AdvStringGridSenosTemos, AdvStringGridTrumpalaikesTemos})
        if (grid) {
            grid->OnSelectCell = nullptr;
            grid->OnClickCell = nullptr;
            grid->OnDblClickCell = nullptr;
            grid->OnGridHint = nullptr;
            for (int row = 1; row < grid->RowCount(); ++row) grid->SetObjects(0, row, 0);
        }
    PlanTopics.clear();
    EarlierTopics.clear();
    WeeklyPlans.clear();
}

void TTeminioPlanoTemos::BuildLayout() {
    setObjectName(QStringLiteral("TeminioPlanoTemos"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    AdvPageControl1 = Make<QTabWidget>(this, "AdvPageControl1", 0, 0, ClientWidth, ClientHeight);
    const auto page = [this](const char* name) {
        auto* sheet = new QWidget(AdvPageControl1);
        sheet->setObjectName(QString::fromLatin1(name));
        AdvPageControl1->addTab(sheet, QString());
        return sheet;
    };
    AdvTabSheet1 = page("AdvTabSheet1");
    AdvTabSheet2 = page("AdvTabSheet2");
    AdvTabSheet3 = page("AdvTabSheet3");
    const auto grid = [](QWidget* parent, const char* name, int cols, int fixed, int x, int y, int w, int h) {
        auto* g = Make<TAdvStringGrid>(parent, name, x, y, w, h);
        g->SetColCount(cols);
        g->SetFixedCols(fixed);
        g->SetRowCount(2);
        g->SetSelectMode(smRowRange);
        return g;
    };
    const auto label = [](QWidget* parent, const char* name, int x, int y, int w) {
        return Make<QLabel>(parent, name, x, y, w, 16);
    };
    // The buttons that leave the dialog sit at the bottom right of every tab.
    constexpr int BottomY = 505;

    // Tab 1: the topics, the editor below them, its buttons, then the way out.
    QWidget* t1 = AdvTabSheet1;
    AdvStringGridTemos = grid(t1, "AdvStringGridTemos", 3, 1, 4, 4, 876, 392);
    LbPamTemEilNr = label(t1, "LbPamTemEilNr", 4, 402, 62);
    EdPamTemEilNr = Make<QLineEdit>(t1, "EdPamTemEilNr", 4, 418, 62, 22);
    EdPamTemEilNr->setMaxLength(TopicNumberLimit);
    EdPamTemEilNr->setValidator(new QIntValidator(0, 9999, EdPamTemEilNr));
    LbPamTemVal = label(t1, "LbPamTemVal", 72, 402, 62);
    EdPamTemVal = Make<QLineEdit>(t1, "EdPamTemVal", 72, 418, 62, 22);
    EdPamTemVal->setMaxLength(TopicHoursLimit);
    auto* hours = new QDoubleValidator(0, 999.9, 1, EdPamTemVal);
    hours->setNotation(QDoubleValidator::StandardNotation);
    EdPamTemVal->setValidator(hours);
    LbPamTema = label(t1, "LbPamTema", 140, 402, 366);
    EdPamTema = Make<QLineEdit>(t1, "EdPamTema", 140, 418, 366, 22);
    LbPamTemUzd = label(t1, "LbPamTemUzd", 512, 402, 368);
    EdPamTemUzd = Make<QLineEdit>(t1, "EdPamTemUzd", 512, 418, 368, 22);
    BtPamTemAdd = Make<QPushButton>(t1, "BtPamTemAdd", 4, 448, 120, 25);
    BtPamTemEdit = Make<QPushButton>(t1, "BtPamTemEdit", 130, 448, 120, 25);
    BtPamTemDel = Make<QPushButton>(t1, "BtPamTemDel", 256, 448, 120, 25);
    BtTeminiuPlanuAtaskaita = Make<QPushButton>(t1, "BtTeminiuPlanuAtaskaita", 640, 448, 240, 25);
    TntButtonAddTemos = Make<QPushButton>(t1, "TntButtonAddTemos", 560, BottomY, 200, 27);
    TntButtonCancel = Make<QPushButton>(t1, "TntButtonCancel", 766, BottomY, 114, 27);

    // Tab 2: the earlier topics.
    QWidget* t2 = AdvTabSheet2;
    AdvStringGridSenosTemos = grid(t2, "AdvStringGridSenosTemos", 5, 0, 4, 4, 876, 493);
    TntButton1 = Make<QPushButton>(t2, "TntButton1", 560, BottomY, 200, 27);
    TntButton2 = Make<QPushButton>(t2, "TntButton2", 766, BottomY, 114, 27);

    // Tab 3: the plan editor on top, its buttons, the plans below.
    QWidget* t3 = AdvTabSheet3;
    Lb_trump_pradzia = label(t3, "Lb_trump_pradzia", 4, 4, 200);
    DateTimePicker_trump_pradzia = Make<QDateEdit>(t3, "DateTimePicker_trump_pradzia", 4, 20, 200, 22);
    Lb_trump_pabaiga = label(t3, "Lb_trump_pabaiga", 210, 4, 200);
    DateTimePicker_trump_pabaiga = Make<QDateEdit>(t3, "DateTimePicker_trump_pabaiga", 210, 20, 200, 22);
    for (QDateEdit* picker : {DateTimePicker_trump_pradzia, DateTimePicker_trump_pabaiga}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    }
    Lb_trump_pasiekimai = label(t3, "Lb_trump_pasiekimai", 4, 48, 406);
    Mem_trump_pasiekimai = Make<QPlainTextEdit>(t3, "Mem_trump_pasiekimai", 4, 64, 406, 86);
    LimitPlainTextLength(Mem_trump_pasiekimai, AchievementsLimit);
    Lb_trump_pastabos = label(t3, "Lb_trump_pastabos", 4, 154, 406);
    Mem_trump_pastabos = Make<QPlainTextEdit>(t3, "Mem_trump_pastabos", 4, 170, 406, 56);
    LimitPlainTextLength(Mem_trump_pastabos, NotesLimit);
    Lb_trump_temos = label(t3, "Lb_trump_temos", 416, 4, 464);
    CheckListBox_trump_temos = Make<QListWidget>(t3, "CheckListBox_trump_temos", 416, 20, 464, 206);
    TntButtonTrumpNew = Make<QPushButton>(t3, "TntButtonTrumpNew", 4, 232, 120, 25);
    TntButtonTrumpEdit = Make<QPushButton>(t3, "TntButtonTrumpEdit", 130, 232, 120, 25);
    TntButtonTrumpDelete = Make<QPushButton>(t3, "TntButtonTrumpDelete", 256, 232, 120, 25);
    TntButtonTrumpAtaskaita = Make<QPushButton>(t3, "TntButtonTrumpAtaskaita", 560, 232, 320, 25);
    AdvStringGridTrumpalaikesTemos = grid(t3, "AdvStringGridTrumpalaikesTemos", 6, 0, 4, 263, 876, 234);
    TntButton3 = Make<QPushButton>(t3, "TntButton3", 766, BottomY, 114, 27);
}

void TTeminioPlanoTemos::SetCaptions() {
    setWindowTitle(Lng(232));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet1), Lng(235));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet2), Lng(234));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet3), Lng(458));
    TntButtonAddTemos->setText(Lng(233));
    TntButton1->setText(Lng(233));
    for (QPushButton* cancel : {TntButtonCancel, TntButton2, TntButton3}) cancel->setText(Lng(54));
    LbPamTemEilNr->setText(Lng(236));
    LbPamTemVal->setText(Lng(754));
    LbPamTema->setText(Lng(127));
    LbPamTemUzd->setText(Lng(128));
    BtPamTemAdd->setText(Lng(465));
    TntButtonTrumpNew->setText(Lng(465));
    BtPamTemEdit->setText(Lng(466));
    TntButtonTrumpEdit->setText(Lng(466));
    BtPamTemDel->setText(Lng(467));
    TntButtonTrumpDelete->setText(Lng(467));
    BtTeminiuPlanuAtaskaita->setText(Lng(762));
    Lb_trump_pradzia->setText(Lng(460));
    Lb_trump_pabaiga->setText(Lng(461));
    Lb_trump_pasiekimai->setText(Lng(462));
    Lb_trump_pastabos->setText(Lng(463));
    Lb_trump_temos->setText(Lng(464));
    TntButtonTrumpAtaskaita->setText(Lng(474));
}

void TTeminioPlanoTemos::Prepare() {
    ChosenLessonId = 0;
    SetHeader(AdvStringGridTemos, {{236, 50}, {127, 400}, {128, 500}});
    SetHeader(AdvStringGridSenosTemos, {{56, 135}, {127, 265}, {128, 265}, {811, 100}, {812, 100}});
    SetHeader(AdvStringGridTrumpalaikesTemos, {{460, 110}, {461, 110}, {462, 110}, {463, 110}, {637, 110}, {638, 500}});
    LoadPlanTopics();
    LoadEarlierLessonTopics();
    LoadShortTermPlans();
}

TTeminioPlanoTemos::TopicRecord* TTeminioPlanoTemos::RowRecord(TAdvStringGrid* grid, int row) {
    if (!grid || row < 1 || row >= grid->RowCount()) return nullptr;
    return reinterpret_cast<TopicRecord*>(grid->Objects(0, row));
}

// ------------------------------------------------------------------------------------------------
// Tab 1: plan topics

void TTeminioPlanoTemos::LoadPlanTopics() {
    Guarded([this] {
        TAdvStringGrid* grid = AdvStringGridTemos;
        // A command needs a fresh choice: the reload follows a delete or a save, and a second
        // click must not act on whichever row the reload left current. Nothing is chosen, the
        // editor holds a new topic.
        const DetailPanel::Reload reload(*TopicPanel);
        TopicPanel->Forget();
        grid->SetRowCount(2);
        EmptyRow(grid, 1);
        PlanTopics.clear();
        const TeminioPlanoSql::SubjectKey key{SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID};
        if (Query) {
            if (Query->Open(TeminioPlanoSql::PlanTopics(key))) {
                for (; !Query->Eof(); Query->Next()) {
                    auto topic = std::make_unique<TeminioPlanoTema>();
                    topic->ID = Query->AsInteger("ID");
                    topic->TvarkObjID = Query->AsInteger("TvarkObjID");
                    topic->EilesNr = Query->AsInteger("EilesNr");
                    topic->ValanduSkc = static_cast<double>(Query->AsFloat("ValanduSkc"));
                    topic->Pavadinimas = Query->AsWideString("Pavadinimas");
                    topic->UzduotiesPavadinimas = Query->AsWideString("UzduotiesPavadinimas");
                    PlanTopics.push_back(std::move(topic));
                }
                grid->SetRowCount(std::max<int>(2, static_cast<int>(PlanTopics.size()) + 1));
            }
            Query->Close();
        }
        {
            TGridUpdate update(*grid);
            for (size_t i = 0; i < PlanTopics.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                const TeminioPlanoTema& topic = *PlanTopics[i];
                grid->SetCells(0, row, QString::number(topic.EilesNr));
                grid->SetCells(1, row, topic.Pavadinimas);
                grid->SetCells(2, row, topic.UzduotiesPavadinimas);
                grid->SetObjects(0, row, reinterpret_cast<qintptr>(static_cast<TopicRecord*>(PlanTopics[i].get())));
            }
        }
        ScrollTopicsToEnd();
        LeaveNoRowChosen(grid);
    });
    ClearTopicEditor();
}

void TTeminioPlanoTemos::ScrollTopicsToEnd() {
    TAdvStringGrid* grid = AdvStringGridTemos;
    const int rows = grid->RowCount();
    const int visible = grid->viewport()->height() / TAdvStringGrid::DefaultRowHeight;
    const int top = rows < visible ? 1 : rows - visible + 2;
    if (top >= 1 && top < rows) grid->scrollTo(grid->model()->index(top - 1, 0), QAbstractItemView::PositionAtTop);
    // The teacher's choice stays as it is (no row is made current here): a resize between a
    // choice and Delete must not turn the choice to the last row.
}

void TTeminioPlanoTemos::LeaveNoRowChosen(TAdvStringGrid* grid) {
    grid->setCurrentIndex(QModelIndex());
    grid->clearSelection();
}

// The boxes take back their typing limits with the new topic's values.
void TTeminioPlanoTemos::ClearTopicEditor() {
    ShowStoredText(EdPamTemEilNr, QStringLiteral("0"), TopicNumberLimit);
    ShowStoredText(EdPamTemVal, QStringLiteral("0"), TopicHoursLimit);
    ShowStoredText(EdPamTema, QString(), TitleLimit);
    ShowStoredText(EdPamTemUzd, QString(), TitleLimit);
    TopicEditorId = 0;
    TopicTyping.Settled();
}

void TTeminioPlanoTemos::ShowChosenTopic(int topicId) {
    int index = -1;
    for (size_t i = 0; i < PlanTopics.size(); ++i)
        if (topicId >= 1 && PlanTopics[i]->ID == topicId) index = static_cast<int>(i);
    if (index >= 0)
        ShowTopic(index);
    else
        ClearTopicEditor();
    BtPamTemEdit->setEnabled(index >= 0);
    BtPamTemDel->setEnabled(index >= 0);
}

void TTeminioPlanoTemos::ShowTopic(int index) {
    if (index < 0 || index >= static_cast<int>(PlanTopics.size())) return;
    const TeminioPlanoTema& topic = *PlanTopics[index];
    // Shown whole, also wider than the boxes take: a change of the topic writes them back.
    ShowStoredText(EdPamTemEilNr, QString::number(topic.EilesNr), TopicNumberLimit);
    ShowStoredText(EdPamTemVal, TeminioPlanoSql::HoursShown(topic.ValanduSkc, QLocale()), TopicHoursLimit);
    ShowStoredText(EdPamTema, topic.Pavadinimas, TitleLimit);
    ShowStoredText(EdPamTemUzd, topic.UzduotiesPavadinimas, TitleLimit);
    TopicEditorId = topic.ID;
    TopicTyping.Settled();
}

bool TTeminioPlanoTemos::TopicEditorChanged() const {
    return TopicTyping.Typed();
}

bool TTeminioPlanoTemos::HoldsUnsavedText() const {
    return TopicEditorChanged() || WeeklyPlanEditorChanged();
}

void TTeminioPlanoTemos::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

int TTeminioPlanoTemos::EnsureSubjectObject(bool lock) {
    return Guarded(0, [this, lock] {
        if (!Query) return 0;
        const TeminioPlanoSql::SubjectKey key{SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID};
        int id = 0;
        if (Query->Open(TeminioPlanoSql::FindSubjectObject(key, lock))) {
            if (!Query->Eof()) id = Query->AsInteger("ID");
            Query->Close();
        }
        if (id < 1) {
            TAbsDBConnect* connection = App().MainConnection;
            if (connection && Query->ExecSQL(TeminioPlanoSql::CreateSubjectObject(key)))
                id = connection->LastInsertID();  // the query runs in the connection's session
            Query->Close();
        }
        return id;
    });
}

bool TTeminioPlanoTemos::TopicNumberTaken(int topicId, int tvarkObjId, int number) {
    return Guarded(false, [&] {
        if (!Query || !Query->Open(TeminioPlanoSql::TopicNumberTaken(topicId, tvarkObjId, number))) return false;
        const bool taken = !Query->Eof() && Query->AsInteger("ID") > 0;
        Query->Close();
        return taken;
    });
}

int TTeminioPlanoTemos::MaxTopicNumber(int tvarkObjId) {
    return Guarded(0, [&] {
        if (!Query || !Query->Open(TeminioPlanoSql::MaxTopicNumber(tvarkObjId))) return 0;
        const int highest = Query->Eof() ? 0 : Query->AsInteger("EilesNr");
        Query->Close();
        return std::max(highest, 0);
    });
}

bool TTeminioPlanoTemos::ShiftTopicNumbersUp(int tvarkObjId, int number) {
    return Guarded(false, [&] {
        const bool shifted = Query && Query->ExecSQL(TeminioPlanoSql::ShiftTopicNumbersUp(tvarkObjId, number));
        if (Query) Query->Close();
        return shifted;
    });
}

bool TTeminioPlanoTemos::ShiftTopicNumbersDown(int tvarkObjId, int number) {
    return Guarded(false, [&] {
        const bool shifted = Query && Query->ExecSQL(TeminioPlanoSql::ShiftTopicNumbersDown(tvarkObjId, number));
        if (Query) Query->Close();
        return shifted;
    });
}

void TTeminioPlanoTemos::SaveTopic(int topicId) {
    // A new topic whose commit got no answer is looked up first: listed when stored, and nothing is
    // stored a second time.
    if (topicId == 0 && !NewTopicUnanswered.MayCreate()) return;
    Guarded([&] {
        TAbsDBConnect* connection = App().MainConnection;
        const QLocale locale;
        int number = TeminioPlanoSql::NumberTyped(EdPamTemEilNr->text());
        const double hours = TeminioPlanoSql::HoursTyped(EdPamTemVal->text(), locale);
        const QString topic = EdPamTema->text();
        const QString task = EdPamTemUzd->text();
        if (topic.isEmpty()) {
            Global::RodytiZinute(this, Texts.value(TextNoTitle), Zinute::Information);
            return;
        }
        // A stored topic gets the boxes the teacher changed; the others stay as stored now, also
        // when another copy of the program changed them meanwhile (its number too: no renumbering
        // then). A new topic is written whole.
        const unsigned int written = topicId == 0
                                         ? static_cast<unsigned int>(TeminioPlanoSql::WriteWholeTopic)
                                         : TopicTyping.TypedFields({{{EdPamTemEilNr}, TeminioPlanoSql::WriteNumber},
                                                                    {{EdPamTemVal}, TeminioPlanoSql::WriteHours},
                                                                    {{EdPamTema}, TeminioPlanoSql::WriteTitle},
                                                                    {{EdPamTemUzd}, TeminioPlanoSql::WriteTask}});
        // The renumbering and the topic's own write are one: a write the server refuses leaves
        // every number as it was. The subject object is read, or made, in the same transaction,
        // so that a refused topic leaves no new object behind.
        SaveTransaction transaction(connection);
        bool saved = Query && transaction.Started();
        const int object = saved ? EnsureSubjectObject() : 0;
        saved = saved && object >= 1;
        // A number written: 0 (or none) takes 1 while it is free, else the next after the highest;
        // a number in use makes room by moving that topic and those after it one up (the edited
        // topic too, when it lies there: the statement below gives it its number); gaps stay as
        // typed.
        if (written & TeminioPlanoSql::WriteNumber) {
            if (number < 1) {
                number = 1;
                if (saved && TopicNumberTaken(topicId, object, 1)) number = MaxTopicNumber(object) + 1;
            } else if (saved && TopicNumberTaken(topicId, object, number)) {
                saved = ShiftTopicNumbersUp(object, number);
            }
        }
        const QString hoursText = TeminioPlanoSql::HoursText(hours);
        const EscapedText topicText = EscapedText::KeepingLineBreaks(*connection, topic);
        const EscapedText taskText = EscapedText::KeepingLineBreaks(*connection, task);
        saved = saved && Query->ExecSQL(TeminioPlanoSql::SaveTopic(topicId, written, object, number, hoursText,
                                                                   topicText, taskText));
        // A new topic's ID comes with its insert's answer: what a commit without an answer is
        // looked up by.
        const int created = saved && topicId == 0 ? connection->LastInsertID() : 0;
        // A changed topic that someone deleted meanwhile changed no row: nothing was saved (an
        // unchanged one changes none either, and is still there). Neither write changes a row once
        // the signed-in teacher is switched off or removed.
        saved = saved &&
                (topicId == 0 ? Query->RowsAffected() == 1
                              : WroteExistingRow(*Query, Query->RowsAffected(),
                                                 Global::RowWhileTeacherActiveSql("am_sem_tvarkobj_temos", topicId)));
        if (Query) Query->Close();
        if (saved && transaction.Commit()) {
            LoadPlanTopics();
            return;
        }
        // A write refused because the signed-in teacher was switched off or removed meanwhile is
        // told so.
        const auto failed = [&] {
            transaction.Rollback();
            Global::TellWriteRefused(this, connection, Lng(386));
        };
        // A commit may have gone through with only its answer lost: a new topic is looked up by the
        // row under its new ID, a stored one by what the save wrote.
        if (saved && created > 0 && transaction.CommitAnswerLost()) {
            NewTopicUnanswered.Failed(
                true, UnansweredCreate::RecordLookUp(Query, "am_sem_tvarkobj_temos", created),
                [this](int) { LoadPlanTopics(); }, [this] { Global::RodytiZinute(this, Lng(386), Zinute::Error); });
            return;
        }
        if (saved && topicId > 0) {
            UnansweredChange::Failed(
                this, transaction.CommitAnswerLost(),
                UnansweredChange::ByRead(
                    Query, TeminioPlanoSql::TopicAsWritten(topicId, written, number, hoursText, topicText, taskText)),
                [this] { LoadPlanTopics(); }, failed);
            return;
        }
        failed();
    });
}

void TTeminioPlanoTemos::BtPamTemAddClick() {
    SaveTopic(0);
}

void TTeminioPlanoTemos::BtPamTemEditClick() {
    // The topic the editor shows: the chosen one, highlighted (a range's other rows are not it).
    const int topicId = TopicPanel->Record();
    if (topicId <= 0) return;
    SaveTopic(topicId);
}

void TTeminioPlanoTemos::BtPamTemDelClick() {
    Guarded([this] {
        const int chosen = TopicPanel->Record();
        const TeminioPlanoTema* topic = nullptr;
        for (const auto& listed : PlanTopics)
            if (chosen >= 1 && listed->ID == chosen) topic = listed.get();
        if (!topic || !Query) return;
        // The record goes with the reload: keep what the renumbering needs.
        const int id = topic->ID;
        const int object = topic->TvarkObjID;
        const int number = topic->EilesNr;
        // The topic goes together with the gap it leaves: the topics above move down in the
        // same transaction, or nothing changes.
        SaveTransaction transaction(App().MainConnection);
        const bool deleted = transaction.Started() && Query->ExecSQL(TeminioPlanoSql::DeleteTopic(id));
        const bool found = deleted && Query->RowsAffected() > 0;
        Query->Close();
        if (deleted && !found) {
            // Still there: the signed-in teacher was switched off or removed meanwhile (told so),
            // or an approved weekly plan covers it, and an approved plan is not changed here. The
            // topic stays chosen.
            const bool kept = Query->Open(TeminioPlanoSql::TopicExists(id)) && !Query->Eof();
            Query->Close();
            transaction.Rollback();
            if (kept) {
                Global::TellWriteRefused(this, App().MainConnection, Texts.value(TextApprovedNotChanged),
                                         Zinute::Information);
                return;
            }
            // Deleted meanwhile by someone else, with its gap closed: nothing moves a second time.
            LoadPlanTopics();
            return;
        }
        if (!deleted || !ShiftTopicNumbersDown(object, number)) {
            transaction.Rollback();
            Global::TellWriteRefused(this, App().MainConnection, Lng(256));
            return;
        }
        // A commit whose answer was lost may have deleted it: the topic gone tells.
        if (!transaction.Commit()) {
            UnansweredChange::Failed(
                this, transaction.CommitAnswerLost(),
                UnansweredChange::GoneLookUp(Query, "am_sem_tvarkobj_temos", {id}), [this] { LoadPlanTopics(); },
                [this] { Global::TellWriteRefused(this, App().MainConnection, Lng(256)); },
                UnansweredChange::DeletedText);
            return;
        }
        LoadPlanTopics();
    });
}

QList<int> TTeminioPlanoTemos::SelectedRows(TAdvStringGrid* grid) {
    if (!grid) return {};
    const int top = Global::GridSelection(grid, 2);
    const int bottom = Global::GridSelection(grid, 4);
    if (top <= 0 || bottom <= 0 || top > bottom) return {};
    QList<int> rows;
    for (int row = top; row <= bottom; ++row) rows << row;
    return rows;
}

// The selected rows' texts, a line each.
QString TTeminioPlanoTemos::JoinSelectedRows(TAdvStringGrid* grid,
                                             const std::function<QString(TopicRecord*, int)>& text) {
    QString joined;
    for (const int row : SelectedRows(grid)) {
        if (!joined.isEmpty()) joined += QStringLiteral("\r\n");
        joined += text(RowRecord(grid, row), row);
    }
    return joined;
}

QString TTeminioPlanoTemos::JoinSelectedTopicTitles(TAdvStringGrid* grid) {
    return JoinSelectedRows(grid, [grid](TopicRecord* record, int row) {
        if (const auto* plan = dynamic_cast<TeminioPlanoTema*>(record)) return plan->Pavadinimas;
        if (const auto* earlier = dynamic_cast<SenaTema*>(record)) return earlier->Tema;
        return grid->Cells(1, row);
    });
}

QString TTeminioPlanoTemos::JoinSelectedTopicTasks(TAdvStringGrid* grid) {
    return JoinSelectedRows(grid, [](TopicRecord* record, int) {
        if (const auto* plan = dynamic_cast<TeminioPlanoTema*>(record)) return plan->UzduotiesPavadinimas;
        if (const auto* earlier = dynamic_cast<SenaTema*>(record)) return earlier->Uzduotis;
        return QString();
    });
}

void TTeminioPlanoTemos::TntButtonAddTemosClick() {
    // The chosen topics by their IDs, taken before the question: a Yes that saves the topic
    // editor loads the list anew, and no row is chosen after.
    std::vector<int> chosen;
    for (const int row : SelectedRows(AdvStringGridTemos))
        if (const auto* topic = dynamic_cast<TeminioPlanoTema*>(RowRecord(AdvStringGridTemos, row)))
            if (topic->ID > 0) chosen.push_back(topic->ID);
    // The dialog closes: typing in an editor is saved or given up first.
    if (!Unsaved.MayGo()) return;
    // Their titles and tasks as stored after the question: a correction its Yes stored goes to
    // the card, typing given up does not, so the card and the plan agree.
    HandStoredTopics(chosen);
    accept();
}

void TTeminioPlanoTemos::HandStoredTopics(const std::vector<int>& topicIds) {
    ChosenTopics.clear();
    ChosenTasks.clear();
    if (topicIds.empty()) return;
    struct Titles {
        QString Topic;
        QString Task;
    };
    std::map<int, Titles> stored;
    const bool read = Guarded(false, [&] {
        if (!Query || !Query->Open(TeminioPlanoSql::StoredTopicTitles(topicIds))) {
            if (Query) Query->Close();
            return false;
        }
        for (; !Query->Eof(); Query->Next())
            stored[Query->AsInteger("ID")] = {Query->AsWideString("Pavadinimas"),
                                              Query->AsWideString("UzduotiesPavadinimas")};
        Query->Close();
        return true;
    });
    // Unread, the list's records stand in: they are the topics as the last load or save read them.
    if (!read)
        for (const auto& topic : PlanTopics) stored[topic->ID] = {topic->Pavadinimas, topic->UzduotiesPavadinimas};
    // Joined in the grid's order as JoinSelectedRows joins them; a topic gone meanwhile adds
    // nothing.
    for (const int id : topicIds) {
        const auto found = stored.find(id);
        if (found == stored.end()) continue;
        if (!ChosenTopics.isEmpty()) ChosenTopics += QStringLiteral("\r\n");
        ChosenTopics += found->second.Topic;
        if (!ChosenTasks.isEmpty()) ChosenTasks += QStringLiteral("\r\n");
        ChosenTasks += found->second.Task;
    }
}

void TTeminioPlanoTemos::TntButtonCancelClick() {
    ChosenTopics.clear();
    ChosenTasks.clear();
    reject();
}

void TTeminioPlanoTemos::BtTeminiuPlanuAtaskaitaClick() {
    const int object = EnsureSubjectObject();
    if (object < 1) return;
    const QString fileName = QStringLiteral("file.") + QString::number(App().LoggedUserID) + QStringLiteral(".pdf");
    if (!GetReport(PlanReportCode, "PDF", QString::number(object), fileName, ClientGroup(), true))
        Global::RodytiZinute(this, Texts.value(TextReportFailed), Zinute::Error);
}

void TTeminioPlanoTemos::FormResize() {
    ScrollTopicsToEnd();
}

void TTeminioPlanoTemos::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (AdvStringGridTemos) FormResize();
}

void TTeminioPlanoTemos::AdvPageControl1Change() {
    // The weekly plans are read anew as their tab is shown, unless the editor holds input for one
    // not stored yet: that stays as it was given.
    if (AdvPageControl1->currentWidget() == AdvTabSheet3 && !WeeklyPlanTyping.Typed()) LoadShortTermPlans();
}

// ------------------------------------------------------------------------------------------------
// Tab 2: topics of earlier lessons

void TTeminioPlanoTemos::LoadEarlierLessonTopics() {
    Guarded([this] {
        TAdvStringGrid* grid = AdvStringGridSenosTemos;
        grid->SetRowCount(2);
        EmptyRow(grid, 1);
        grid->SetRowHeights(1, TAdvStringGrid::DefaultRowHeight);
        EarlierTopics.clear();
        if (!Query) return;
        const TeminioPlanoSql::LessonKey key{
            SemestrasID, RecID, Klase, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, Data.Date(), EilesNr};
        // The earlier lessons of the same day; only when there are none, those of earlier days.
        QList<int> lessons{0};
        const auto collect = [this, &lessons](const QString& statement, bool& empty) {
            if (!Query->Open(statement)) {
                Query->Close();
                return false;
            }
            empty = Query->IsEmpty();
            for (; !Query->Eof(); Query->Next()) {
                const int id = Query->AsInteger(0);
                if (id > 0) lessons << id;
            }
            Query->Close();
            return true;
        };
        bool none = false;
        if (!collect(TeminioPlanoSql::EarlierLessonsSameDay(key), none)) return;
        if (none && !collect(TeminioPlanoSql::EarlierLessonsBefore(key), none)) return;
        if (lessons.size() == 1) return;
        if (!Query->Open(TeminioPlanoSql::EarlierLessonTopics(lessons))) {
            Query->Close();
            return;
        }
        for (; !Query->Eof(); Query->Next()) {
            auto topic = std::make_unique<SenaTema>();
            topic->ID = Query->AsInteger("ID");
            topic->PamokosID = Query->AsInteger("PamokosID");
            topic->DataStr = Query->AsWideString("DataStr");
            topic->Tema = Query->AsWideString("Tema");
            topic->TemaFailai = Query->AsWideString("TemaFailai");
            topic->Uzduotis = Query->AsWideString("Uzduotis");
            topic->UzduotisFailai = Query->AsWideString("UzduotisFailai");
            EarlierTopics.push_back(std::move(topic));
        }
        Query->Close();
        grid->SetRowCount(std::max<int>(2, static_cast<int>(EarlierTopics.size()) + 1));
        {
            TGridUpdate update(*grid);
            for (size_t i = 0; i < EarlierTopics.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                const SenaTema& topic = *EarlierTopics[i];
                grid->SetCells(0, row, topic.DataStr);
                grid->SetCells(1, row, topic.Tema);
                grid->SetCells(2, row, topic.Uzduotis);
                grid->SetCells(3, row, topic.TemaFailai);
                grid->SetCells(4, row, topic.UzduotisFailai);
                grid->SetObjects(0, row, reinterpret_cast<qintptr>(static_cast<TopicRecord*>(EarlierTopics[i].get())));
            }
        }
        // Several tasks or file names show one a line: the rows take the height of their lines.
        grid->AutoSizeRows(false, 2);
    });
}

void TTeminioPlanoTemos::TntButton1Click() {
    const QString topics = JoinSelectedTopicTitles(AdvStringGridSenosTemos);
    const QString tasks = JoinSelectedTopicTasks(AdvStringGridSenosTemos);
    // The dialog closes: typing in an editor is saved or given up first.
    if (!Unsaved.MayGo()) return;
    ChosenTopics = topics;
    ChosenTasks = tasks;
    accept();
}

void TTeminioPlanoTemos::AdvStringGridSenosTemosDblClick() {
    const auto* topic =
        dynamic_cast<SenaTema*>(RowRecord(AdvStringGridSenosTemos, AdvStringGridSenosTemos->ChosenRow()));
    if (!topic || topic->PamokosID <= 0) return;
    const int lesson = topic->PamokosID;
    // The dialog closes and the card shows that lesson: typing in an editor is saved or given up
    // first.
    if (!Unsaved.MayGo()) return;
    ChosenLessonId = lesson;
    accept();
}

void TTeminioPlanoTemos::AdvStringGridSenosTemosSelectCell(int col, int row, bool&) {
    if (col <= 0 || row <= 0) return;
    SenosTemosHint = AdvStringGridSenosTemos->Cells(col, row);
    SenosTemosShowHint = true;
}

void TTeminioPlanoTemos::AdvStringGridSenosTemosMouseEnter() {
    SenosTemosHint.clear();
    SenosTemosShowHint = false;
}

bool TTeminioPlanoTemos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdvStringGridSenosTemos && event->type() == QEvent::Enter) AdvStringGridSenosTemosMouseEnter();
    return QDialog::eventFilter(watched, event);
}
