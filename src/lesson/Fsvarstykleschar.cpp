/*
 * Builds and runs the student card: the constructor lays every control out at fixed pixel
 * positions, captions them from Lng and starts with the details panel collapsed. SetStudent loads
 * one pupil of one lesson into LessonID, StudentID and ClassGroupID, fills the boxes and then
 * marks what it read as the stored baseline in Typing. SaveComment writes back only the boxes
 * Typing reports as changed, and the delete handlers run server routines through RunDeletion and
 * hand lost answers to UnansweredChange. The details panel opens and closes through ToggleDetails,
 * DetailsRoom and ShowDetailsIn, which shift every control below the panel by the same amount.
 * Every database step needs Guard: both IDs set and a query present.
 */
#include "lesson/Fsvarstykleschar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Typinglimit.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Cardservices.h"
#include "lesson/Lessongridrecords.h"
#include "lesson/Svarstyklescharsql.h"
#include "lesson/Tlessongrid2.h"
#include "lesson/Tlessongridcommon.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

// All coordinates are client pixels with the details open; collapsing takes DetailsShown off the
// height, so a collapsed card is 770 - 297 = 473 pixels tall.
constexpr int ClientWidth = 369;
constexpr int ClientHeightOpen = 770;
constexpr int DetailsShift = 297;  // the details panel's body: what collapsing takes off the window
// The most characters LimitPlainTextLength lets the comment box hold.
constexpr int CommentLimit = 1000;

// A button caption that shows a name as it is (an ampersand would otherwise mark a shortcut).
QString ButtonText(const QString& text) {
    // Example: "A & B" becomes "A && B", which the button shows as "A & B" with no shortcut
    // underlined.
    QString shown = text;
    return shown.replace('&', QStringLiteral("&&"));
}

}  // namespace

// Order matters: BuildLayout creates every control before SetCaptions and ClearContacts touch
// them, and the query is made last.
TTFSvarstyklesChar::TTFSvarstyklesChar(QWidget* owner, TVesmarReloadMokEvent* listener, TLessonGrid2* grid)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), DailyGrid(grid), ReloadListener(listener) {
    setObjectName(QStringLiteral("TFSvarstyklesChar"));
    BuildLayout();
    SetCaptions();
    ClearContacts();
    Query = Global::NewMainQuery();
    // An invalid query is dropped, so Guard fails and every load, save and deletion returns early
    // instead of using it.
    if (Query && !Query->IsValid()) Query.reset();
    // Both behaviour lists share one rectangle; setChecked emits no clicked signal, so the first
    // radio button's handler is called directly to show the penalties list.
    CheckListBox1->hide();
    CheckListBox2->hide();
    TntRadioButton1->setChecked(true);
    TntRadioButton1Click();
    // PanelCollapsed is still false here, so this flips it and ShowDetailsIn(0) shrinks the window
    // from 770 to 473.
    ToggleDetails(true);
    // Tab leaves the window's multi-line boxes.
    DialogKeys::TabMovesFocus(this);
    // What a save stores: the comment, the contacts and the behaviour notes' ticks.
    QList<QWidget*> typing{EdPazymysInfo};
    // The boxes registered here are exactly those SaveComment compares, writes and settles; a box
    // left out would never count as typed.
    for (QLineEdit* edit : ContactEdits()) typing << edit;
    Typing.Add(typing << CheckListBox1 << CheckListBox2);
}

TTFSvarstyklesChar::~TTFSvarstyklesChar() = default;

void TTFSvarstyklesChar::BuildLayout() {
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(ClientWidth, ClientHeightOpen);

    // A raised frame over the whole client area; ShowDetailsIn resizes it whenever the window
    // height changes.
    Bevel = Make<QFrame>(this, "Bevel", 0, 0, ClientWidth, ClientHeightOpen);
    Bevel->setFrameStyle(QFrame::Box | QFrame::Raised);

    Image1 = Make<QLabel>(this, "Image1", 8, 8, 26, 26);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(26, 26));
    LbInfo = Make<QLabel>(this, "LbInfo", 41, 8, 258, 26);
    LbInfo->setTextFormat(Qt::PlainText);
    LbInfo->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    LbInfo->setFont(bold);
    BtSave = Make<QToolButton>(this, "BtSave", 305, 8, 25, 26);
    BtSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtSave->setToolTip(QStringLiteral("Išsaugoti komentarą"));
    BtClose = Make<QToolButton>(this, "BtClose", 336, 8, 25, 26);
    BtClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BtClose->setToolTip(QStringLiteral("Uždaryti"));
    Memo1 = Make<QPlainTextEdit>(this, "Memo1", 0, 0, 10, 10);
    Memo1->hide();

    // The details panel: a caption bar that collapses and opens a body of 297 pixels.
    AdvPanel1 = Make<QFrame>(this, "AdvPanel1", 8, 40, 353, 317);
    // Panel height 317 is 1 border + 18 caption + 297 body + 1 border; collapsed it keeps 20.
    AdvPanel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    AdvPanel1Caption = Make<QPushButton>(AdvPanel1, "AdvPanel1Caption", 1, 1, 351, 18);
    AdvPanel1Caption->setFlat(true);
    AdvPanel1Caption->setFocusPolicy(Qt::NoFocus);
    AdvPanel1Caption->setStyleSheet(
        QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text); border: none; "
                       "text-align: left; padding-left: 4px; font-weight: bold; }"));
    // The scroll area holds the body just under the caption; shortening it is how the details
    // scroll when the screen is short of room.
    AdvPanel1Scroll = Make<QScrollArea>(AdvPanel1, "AdvPanel1Scroll", 1, 19, 351, DetailsShift);
    AdvPanel1Scroll->setFrameShape(QFrame::NoFrame);
    AdvPanel1Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvPanel1Scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The body keeps the full 297 pixels at every height; only the scroll area around it shrinks.
    AdvPanel1Body = Make<QWidget>(AdvPanel1Scroll, "AdvPanel1Body", 0, 0, 351, DetailsShift);
    AdvPanel1Scroll->setWidget(AdvPanel1Body);
    // The panel is built open, so the shown height starts at its full value and the constructor's
    // collapse has the full 297 to remove.
    DetailsShown = DetailsShift;

    TntPanel1 = Make<QFrame>(AdvPanel1Body, "TntPanel1", 6, 6, 90, 120);
    TntPanel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    TntPanel1->setAutoFillBackground(true);
    QPalette cream = TntPanel1->palette();
    cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    TntPanel1->setPalette(cream);
    AdvPicture1 = Make<QLabel>(TntPanel1, "AdvPicture1", 0, 0, 90, 120);
    AdvPicture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Each row holds the addresses of one label member and one edit member, so the loop below
    // fills the member pointers.
    struct Row {
        QLabel** Label;
        const char* LabelName;
        QLineEdit** Edit;
        const char* EditName;
    };
    const Row rows[] = {
        {&LbMokTelMob, "LbMokTelMob", &EdMokTelMob, "EdMokTelMob"},
        {&LbMokTelNamu, "LbMokTelNamu", &EdMokTelNamu, "EdMokTelNamu"},
        {&LbMokPastas, "LbMokPastas", &EdMokPastas, "EdMokPastas"},
        {&LbMotTelMob, "LbMotTelMob", &EdMotTelMob, "EdMotTelMob"},
        {&LbMotTelDarbo, "LbMotTelDarbo", &EdMotTelDarbo, "EdMotTelDarbo"},
        {&LbMotPastas, "LbMotPastas", &EdMotPastas, "EdMotPastas"},
        {&LbTevTelMob, "LbTevTelMob", &EdTevTelMob, "EdTevTelMob"},
        {&LbTevTelDarbo, "LbTevTelDarbo", &EdTevTelDarbo, "EdTevTelDarbo"},
        {&LbTevPastas, "LbTevPastas", &EdTevPastas, "EdTevPastas"},
    };
    // Rows are 23 pixels apart from y 6: the ninth edit starts at 6 + 8 × 23 = 190 and ends at
    // 211, above the visit lines at 220.
    int y = 6;
    for (const Row& row : rows) {
        *row.Label = Make<QLabel>(AdvPanel1Body, row.LabelName, 102, y + 2, 120, 17);
        *row.Edit = Make<QLineEdit>(AdvPanel1Body, row.EditName, 224, y, 121, 21);
        y += 23;
    }
    LbMokiniuLankomumas = Make<QLabel>(AdvPanel1Body, "LbMokiniuLankomumas", 6, 220, 339, 17);
    LbMokiniuPaskutinisApsilankymas = Make<QLabel>(AdvPanel1Body, "LbMokiniuPaskutinisApsilankymas", 6, 238, 339, 17);
    LbTevuLankomumas = Make<QLabel>(AdvPanel1Body, "LbTevuLankomumas", 6, 256, 339, 17);
    LbTevuPaskutinisApsilankymas = Make<QLabel>(AdvPanel1Body, "LbTevuPaskutinisApsilankymas", 6, 274, 339, 17);

    // The comment box starts 6 pixels below the open panel: 40 + 317 + 6 = 363.
    EdPazymysInfo = Make<QPlainTextEdit>(this, "EdPazymysInfo", 8, 363, 353, 85);
    LimitPlainTextLength(EdPazymysInfo, CommentLimit);
    TntRadioButton1 = Make<QRadioButton>(this, "TntRadioButton1", 8, 454, 200, 17);
    TntRadioButton2 = Make<QRadioButton>(this, "TntRadioButton2", 220, 454, 141, 17);
    // The two lists overlap exactly; the radio buttons decide which one is visible.
    CheckListBox1 = Make<QListWidget>(this, "CheckListBox1", 8, 477, 353, 85);
    CheckListBox2 = Make<QListWidget>(this, "CheckListBox2", 8, 477, 353, 85);
    LbPatvirtintiIvertinima = Make<QPushButton>(this, "LbPatvirtintiIvertinima", 8, 568, 141, 34);
    LbTrintiIvertinima = Make<QPushButton>(this, "LbTrintiIvertinima", 220, 568, 141, 34);
    LbIvykiai = Make<QPushButton>(this, "LbIvykiai", 8, 608, 177, 34);
    LbMokinioTvark = Make<QPushButton>(this, "LbMokinioTvark", 184, 608, 177, 34);
    LbMokinioAtaskaita = Make<QPushButton>(this, "LbMokinioAtaskaita", 8, 648, 177, 34);
    LbMokinioSveikata = Make<QPushButton>(this, "LbMokinioSveikata", 184, 648, 177, 34);
    // Disabled until SetStudent enables it for an administrator or the pupil's class teacher.
    LbMokinioSveikata->setEnabled(false);
    LbTrintiMokini = Make<QPushButton>(this, "LbTrintiMokini", 8, 688, 353, 34);
    LbTrintiGrupe = Make<QPushButton>(this, "LbTrintiGrupe", 8, 728, 353, 34);

    // The radio buttons are wired to clicked, so only the user's clicks (and the constructor's
    // direct call) swap the lists.
    connect(BtSave, &QToolButton::clicked, this, &TTFSvarstyklesChar::BtSaveClick);
    connect(BtClose, &QToolButton::clicked, this, &TTFSvarstyklesChar::BtCloseClick);
    connect(AdvPanel1Caption, &QPushButton::clicked, this, &TTFSvarstyklesChar::AdvPanel1CaptionClick);
    connect(TntRadioButton1, &QRadioButton::clicked, this, &TTFSvarstyklesChar::TntRadioButton1Click);
    connect(TntRadioButton2, &QRadioButton::clicked, this, &TTFSvarstyklesChar::TntRadioButton2Click);
    connect(LbPatvirtintiIvertinima, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbPatvirtintiIvertinimaClick);
    connect(LbTrintiIvertinima, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbTrintiIvertinimaClick);
    connect(LbIvykiai, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbIvykiaiClick);
    connect(LbMokinioTvark, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbMokinioTvarkClick);
    connect(LbMokinioAtaskaita, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbMokinioAtaskaitaClick);
    connect(LbMokinioSveikata, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbMokinioSveikataClick);
    connect(LbTrintiMokini, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbTrintiMokiniClick);
    connect(LbTrintiGrupe, &QPushButton::clicked, this, &TTFSvarstyklesChar::LbTrintiGrupeClick);
}

// The three e-mail labels share one text. The Text strings are kept for later: delete captions get
// a name appended, and failures are reported with them.
void TTFSvarstyklesChar::SetCaptions() {
    LbInfo->setText(Lng(169));
    LbPatvirtintiIvertinima->setText(Lng(170));
    LbMokinioAtaskaita->setText(Lng(171));
    LbIvykiai->setText(Lng(343));
    LbMokinioTvark->setText(Lng(614));
    TntRadioButton1->setText(Lng(373));
    TntRadioButton2->setText(Lng(374));
    AdvPanel1Caption->setText(ButtonText(Lng(375)));
    LbMokTelMob->setText(Lng(376));
    LbMokTelNamu->setText(Lng(377));
    LbMokPastas->setText(Lng(378));
    LbMotTelMob->setText(Lng(379));
    LbMotTelDarbo->setText(Lng(380));
    LbMotPastas->setText(Lng(378));
    LbTevTelMob->setText(Lng(382));
    LbTevTelDarbo->setText(Lng(383));
    LbTevPastas->setText(Lng(378));
    LbMokinioSveikata->setText(Lng(456));
    // The visit lines start empty and stay empty until something fills them.
    for (QLabel* label :
         {LbTevuPaskutinisApsilankymas, LbTevuLankomumas, LbMokiniuPaskutinisApsilankymas, LbMokiniuLankomumas})
        label->clear();
    TextDeleteGroupQuestion = Lng(486);
    TextDeleteStudent = Lng(172);
    TextDeleteGroup = Lng(173);
    TextDeleteStudentFailed = Lng(174);
    TextDeleteGroupFailed = Lng(175);
    TextDeleteGradeFailed = Lng(176);
    TextDeleteGrade = Lng(177);
    TextReportFailed = Lng(85);
}

// Order as declared; the constructor registers these with Typing and ShowDetailsIn resizes them.
std::vector<QLineEdit*> TTFSvarstyklesChar::ContactEdits() const {
    return {EdMokTelMob, EdMokTelNamu, EdMokPastas,   EdMotTelMob, EdMotTelDarbo,
            EdMotPastas, EdTevTelMob,  EdTevTelDarbo, EdTevPastas};
}

// Checked by LoadElgesys, SaveComment, every deletion and TellRefused; a card after ForgetStudent
// or ClearStudent fails it.
bool TTFSvarstyklesChar::Guard() const {
    return LessonID >= 1 && StudentID >= 1 && Query;
}

// The finder is asked every time because the sheet rebuilds its rows; null without a pupil or
// without a finder.
TStudent* TTFSvarstyklesChar::StudentRow() const {
    return StudentID >= 1 && FindRow ? FindRow(StudentID) : nullptr;
}

// Another lesson counts as another pupil: chosen is 0 unless the row belongs to the lesson already
// shown.
bool TTFSvarstyklesChar::SetStudent(const TStudent* row, unsigned lessonId, RowFinder findRow) {
    // Shown with typed text not yet stored: the same pupil keeps it as typed, another asks first.
    // A card loaded while hidden starts anew, as every "*" loads it.
    const int chosen = row && lessonId == LessonID ? static_cast<int>(row->MokinioID) : 0;
    // Only a visible card asks: Keep leaves the card as it is and returns true, Stay brings it to
    // the front and returns false, Show goes on to reload.
    if (isVisible()) {
        switch (Unsaved.Another(chosen, static_cast<int>(StudentID), UnsavedText::BeforeAnotherPupil)) {
            case UnsavedText::Choice::Keep:
                return true;
            case UnsavedText::Choice::Stay:
                ShowAgain();
                return false;
            case UnsavedText::Choice::Show:
                break;
        }
    }
    // The old pupil is forgotten and the delete buttons hidden before the input is checked, so an
    // empty call leaves a card with nothing to delete.
    ForgetStudent();
    LbTrintiGrupe->hide();
    LbTrintiMokini->hide();
    LbTrintiIvertinima->hide();
    // Example: lessonId 0 returns true with all three IDs at 0, so Guard fails and the card does
    // nothing.
    if (lessonId == 0 || !row || row->MokinioID == 0) return true;

    LessonID = lessonId;
    StudentID = row->MokinioID;
    ClassGroupID = row->GrupeKlaseID;
    FindRow = std::move(findRow);
    // The comment is shown as stored; only a change from this text makes SaveComment write it.
    Typing.ShowStored(EdPazymysInfo, row->Pazymys_Info);  // written back as stored unless changed

    // Example: name "Jonas" gives TextDeleteStudent + "   [ Jonas ]"; an empty name leaves the
    // bare text.
    QString caption = TextDeleteStudent;
    if (!row->MokinioName.isEmpty()) caption += "   [ " + row->MokinioName + " ]";
    LbTrintiMokini->setText(ButtonText(caption));
    caption = TextDeleteGroup;
    if (!row->GrupeKlaseName.isEmpty()) caption += "   [ " + row->GrupeKlaseName + " ]";
    LbTrintiGrupe->setText(ButtonText(caption));
    LbTrintiIvertinima->setText(ButtonText(TextDeleteGrade));
    LbTrintiGrupe->show();
    LbTrintiMokini->show();
    LbTrintiIvertinima->show();

    // Each new pupil starts with the details collapsed. Typing.Settled must come after the
    // contacts and ticks are loaded, or the loaded values would count as typed and ask on close.
    ClearContacts();
    LoadContacts();
    ToggleDetails(true);
    LoadElgesys();
    Typing.Settled();
    LoadPhoto();

    QString teacherLine;
    // The class-teacher line goes under the pupil's name, and its result, together with
    // administrator rights, enables the health button.
    const bool isClassTeacher = GetAukletojas(teacherLine);
    LbInfo->setText(row->MokinioName + "\n" + teacherLine);
    LbMokinioSveikata->setEnabled(App().LoggedUserIsAdmin || isClassTeacher);
    return true;
}

// Keeps the grid, the listener and the query, so the card can be loaded again.
void TTFSvarstyklesChar::ForgetStudent() {
    LessonID = 0;
    StudentID = 0;
    ClassGroupID = 0;
    FindRow = nullptr;
}

// After this the card has no grid, listener or query: Guard stays false and every action returns
// early until the card is deleted.
void TTFSvarstyklesChar::ClearStudent() {
    ForgetStudent();
    DailyGrid = nullptr;
    ReloadListener = nullptr;
    Query.reset();
}

namespace {

// The work area of the screen at point (or of the primary screen).
QRect WorkArea(const QPoint& point) {
    // screenAt gives null for a point outside every screen; the primary screen is used then, and
    // an empty rectangle only when there is none.
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

// Example: pointer (100, 200) asks for a top-left of (110, 206); FitWithin moves it only when the
// card would leave the work area, and without a work area it is placed unfitted.
void TTFSvarstyklesChar::PlaceNearPointer(const QPoint& pointer) {
    const QRect area = WorkArea(pointer);
    const QRect wanted(pointer + QPoint(10, 6), size());
    move(area.isEmpty() ? wanted.topLeft() : TProgramWindows::FitWithin(wanted, {}, area, true).topLeft());
}

// Called while opening the details; it may move the card so that the grown window fits.
int TTFSvarstyklesChar::DetailsRoom() {
    // Hidden, the card has no place yet: PlaceNearPointer places it whole when it is shown.
    if (!isVisible()) return DetailsShift;
    const QRect area = WorkArea(geometry().center());
    if (area.isEmpty()) return DetailsShift;
    // The whole card, opened, as the program places a window within the work area: moved just
    // enough to fit, cut to the area where it is taller.
    const QRect opened(pos(), QSize(width(), height() - DetailsShown + DetailsShift));
    const QRect fitted = TProgramWindows::FitWithin(opened, {}, area, true);
    move(fitted.topLeft());
    // Example: a collapsed 473 card opens to 770; if FitWithin returns it 728 tall, 42 are missing
    // and the details get 297 - 42 = 255, scrolled. The max keeps an area shorter than the rest of
    // the card at 0 rather than negative.
    return std::max(0, DetailsShift - (opened.height() - fitted.height()));
}

void TTFSvarstyklesChar::ShowDetailsIn(int shown) {
    // Every control below the panel moves by this difference: collapsing an open panel gives d =
    // -297, opening into 255 gives d = +255.
    const int d = shown - DetailsShown;
    DetailsShown = shown;
    // At 0 the scroll area is hidden, leaving only the caption bar.
    AdvPanel1Scroll->setVisible(shown > 0);
    // Scrolled, the body gives its scroll bar the room at its right: the edits and the visit lines
    // end before it.
    const int bar = shown < DetailsShift ? AdvPanel1Scroll->verticalScrollBar()->sizeHint().width() : 0;
    AdvPanel1Scroll->resize(AdvPanel1Scroll->width(), std::max(shown, 0));
    AdvPanel1Body->resize(AdvPanel1Scroll->width() - bar, DetailsShift);
    for (QLineEdit* edit : ContactEdits()) edit->resize(AdvPanel1Body->width() - 6 - edit->x(), edit->height());
    for (QLabel* label :
         {LbMokiniuLankomumas, LbMokiniuPaskutinisApsilankymas, LbTevuLankomumas, LbTevuPaskutinisApsilankymas})
        label->resize(AdvPanel1Body->width() - 6 - label->x(), label->height());
    // The panel, the controls under it and the window all change by the same d, so their gaps stay
    // as BuildLayout set them.
    AdvPanel1->resize(AdvPanel1->width(), AdvPanel1->height() + d);
    for (QWidget* control :
         std::initializer_list<QWidget*>{EdPazymysInfo, TntRadioButton1, TntRadioButton2, CheckListBox1, CheckListBox2,
                                         LbPatvirtintiIvertinima, LbTrintiIvertinima, LbIvykiai, LbMokinioTvark,
                                         LbMokinioAtaskaita, LbMokinioSveikata, LbTrintiMokini, LbTrintiGrupe})
        control->move(control->x(), control->y() + d);
    setFixedSize(width(), height() + d);
    // The bevel is resized after the window so that it covers the new height.
    Bevel->resize(width(), height());
}

void TTFSvarstyklesChar::ToggleDetails(bool collapse) {
    // Collapsing a panel already collapsed does nothing; true on an open panel or false in any
    // state flips it.
    if (collapse && PanelCollapsed) return;
    PanelCollapsed = !PanelCollapsed;
    // The room is asked for only when opening, after the flip, while DetailsShown is still 0, so
    // DetailsRoom measures from the collapsed height.
    ShowDetailsIn(PanelCollapsed ? 0 : DetailsRoom());
}

void TTFSvarstyklesChar::AdvPanel1CaptionClick() {
    ToggleDetails(false);
    // The photo is loaded again after every open or close of the panel.
    LoadPhoto();
}

void TTFSvarstyklesChar::LoadElgesys() {
    // Lists and ID vectors are emptied first, so a failed Guard or query leaves both empty and
    // matched.
    CheckListBox1->clear();
    CheckListBox2->clear();
    PenaltyEventIDs.clear();
    EncouragementEventIDs.clear();
    if (!Guard()) return;
    Guarded([&] {
        // Each item and its ID are added together, so item i of a list and index i of its vector
        // name the same event; column 0 is the ID, columns 1 and 2 are shown as "first (second)".
        const auto fill = [this](const QString& sql, QListWidget* list, std::vector<int>& ids) {
            if (Query->Open(sql) && !Query->IsEmpty()) {
                for (; !Query->Eof(); Query->Next()) {
                    auto* item =
                        new QListWidgetItem(Query->AsWideString(1) + " (" + Query->AsWideString(2) + ")", list);
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                    item->setCheckState(Qt::Unchecked);
                    ids.push_back(Query->AsInteger(0));
                }
            }
            // Closed whether or not the open succeeded, so the next statement starts from a closed
            // query.
            Query->Close();
        };
        fill(StudentCardSql::BehaviourEvents(true), CheckListBox1, PenaltyEventIDs);
        fill(StudentCardSql::BehaviourEvents(false), CheckListBox2, EncouragementEventIDs);

        // Ticks only the first item carrying the event ID, within the shorter of the list and the
        // vector; an ID found in both lists is ticked in both.
        const auto tickFirst = [](QListWidget* list, const std::vector<int>& ids, int eventId) {
            for (size_t i = 0; i < ids.size() && static_cast<int>(i) < list->count(); ++i)
                if (ids[i] == eventId) {
                    list->item(static_cast<int>(i))->setCheckState(Qt::Checked);
                    return;
                }
        };
        // Each ticked event of this pupil and lesson is looked for in both lists, since the read
        // does not say which list it belongs to.
        if (Query->Open(StudentCardSql::TickedBehaviourEvents(LessonID, StudentID))) {
            for (; !Query->Eof(); Query->Next()) {
                const int eventId = Query->AsInteger(0);
                tickFirst(CheckListBox1, PenaltyEventIDs, eventId);
                tickFirst(CheckListBox2, EncouragementEventIDs, eventId);
            }
        }
        Query->Close();
    });
}

void TTFSvarstyklesChar::BtSaveClick() {
    SaveComment();
}

// Contacts are validated before anything is written; a refused contact stops the whole save,
// comment and ticks included.
void TTFSvarstyklesChar::SaveComment() {
    Guarded([&] {
        // Only what the teacher changed here is written: the comment, each contact box and each
        // behaviour note's tick; the rest stays as it is stored now, whoever changed it since.
        if (Guard() && ValidateContacts()) {
            TAbsDBConnect* connection = App().MainConnection;
            const unsigned int studentId = StudentID;

            // A write that changes no row stored the text when it was stored already, and nothing when
            // the pupil was taken off the lesson (or is gone) meanwhile. A write whose answer was lost
            // is looked up at once, before anything else is sent: whether the row holds what it wrote.
            bool lookedUp = false;
            bool unknown = false;
            // A write that ran is judged by WroteExistingRow from its affected-row count and a
            // read for the row; a write that failed counts as refused unless the connection lost
            // its answer, and only then is the asSaved read used.
            const auto stored = [&](const QString& write, const QString& rowThere, const QString& asSaved) {
                if (Query->ExecSQL(write)) return WroteExistingRow(*Query, Query->RowsAffected(), rowThere);
                if (!connection->AnswerLost()) return false;
                const UnansweredChange::Outcome outcome =
                    UnansweredChange::Settle(true, UnansweredChange::ByRead(Query.get(), asSaved));
                // Any lookup switches the success message to UnansweredChange::StoredText, and one
                // Unknown outcome makes a partial failure report the unknown-write text.
                lookedUp = true;
                unknown = unknown || outcome == UnansweredChange::Outcome::Unknown;
                return outcome == UnansweredChange::Outcome::Stored;
            };
            bool okComment = true;
            // An untouched comment is not written, so a comment changed meanwhile by someone else
            // is kept.
            if (Typing.Typed({EdPazymysInfo})) {
                const QString comment = Typing.ToStore(EdPazymysInfo);
                okComment = stored(StudentCardSql::SaveComment(LessonID, studentId, *connection, comment),
                                   StudentCardSql::LessonStudent(LessonID, studentId),
                                   StudentCardSql::CommentAsSaved(LessonID, studentId, *connection, comment));
                if (okComment) {
                    Typing.Settled({EdPazymysInfo});
                    // The sheet's current row gets the new text so it shows it without a reload; a
                    // pupil gone from the sheet is skipped.
                    if (TStudent* row = StudentRow()) row->Pazymys_Info = comment;
                }
            }

            // Contacts that could not be read cannot be edited, and are never written.
            const QList<QWidget*> contacts = ChangedContacts();
            // Nothing changed counts as success; changed contacts that were never read give false
            // without writing.
            const bool okContacts =
                contacts.isEmpty() || (ContactsLoaded && stored(ContactsStatement(contacts, false),
                                                                Global::RowWhileTeacherActiveSql("mokiniai", studentId),
                                                                ContactsStatement(contacts, true)));
            // Contacts are settled only when stored, so a failed write keeps them counted as
            // typed.
            if (okContacts) Typing.Settled(contacts);

            bool okNotes = true;
            bool anyTicked = false;
            // A tick that changes no row is stored when the note is (or is not) there already, as
            // another copy of the program may have made it; it stored nothing for a teacher
            // switched off or removed.
            const auto saveNotes = [&](QListWidget* list, const std::vector<int>& ids) {
                // anyTicked looks at every item, changed or not, so the sheet's behaviour mark
                // says whether any note is ticked now.
                const QList<int> changed = Typing.ChangedTicks(list);
                for (int i = 0; i < list->count() && i < static_cast<int>(ids.size()); ++i) {
                    const bool ticked = list->item(i)->checkState() == Qt::Checked;
                    anyTicked = anyTicked || ticked;
                    if (!changed.contains(i)) continue;
                    const int eventId = ids[static_cast<size_t>(i)];
                    const QString asSaved = StudentCardSql::BehaviourEventAsSaved(ticked, LessonID, studentId, eventId);
                    // For a tick the same read serves both to find the row after a write and to
                    // settle a lost answer.
                    if (!stored(StudentCardSql::SaveBehaviourEvent(ticked, LessonID, studentId, eventId), asSaved,
                                asSaved))
                        okNotes = false;
                }
            };
            saveNotes(CheckListBox1, PenaltyEventIDs);
            saveNotes(CheckListBox2, EncouragementEventIDs);
            // One failed tick leaves both lists unsettled, so every tick still counts as typed and
            // is tried again on the next save.
            if (okNotes) {
                Typing.Settled({CheckListBox1, CheckListBox2});
                if (TStudent* row = StudentRow()) row->ArElgesys = anyTicked;
            }
            // The daily grid reads the pupil's row once, with whatever of the two was stored.
            if (DailyGrid && (okComment || okNotes)) DailyGrid->RefreshStudentPazymys(studentId);

            // Example: comment stored, contacts refused: the grid still refreshes from the
            // comment, and TellWriteRefused reports the failure.
            const bool ok = okNotes && okComment && okContacts;
            if (ok)
                Global::RodytiZinute(this, Lng(lookedUp ? UnansweredChange::StoredText : 385), Zinute::Information);
            else if (unknown)
                Global::RodytiZinute(this, Lng(Global::UnknownWriteText), Zinute::Error);
            else
                Global::TellWriteRefused(this, connection, Lng(386));
        }
    });
    // The query is closed after the save on every path, when it exists.
    if (Query) Query->Close();
}

bool TTFSvarstyklesChar::RunDeletion(const QString& sql) {
    // Example: a routine answering 0, or no row at all, counts as a failed deletion.
    const bool ok = Query->Open(sql) && !Query->IsEmpty() && Query->AsInteger(0) == 1;
    Query->Close();
    return ok;
}

bool TTFSvarstyklesChar::TrintiMokini() {
    if (!Guard()) return false;
    return Guarded(false, [&] { return RunDeletion(StudentCardSql::DeleteStudent(LessonID, StudentID)); });
}

bool TTFSvarstyklesChar::TrintiKlaseGrupe() {
    if (!Guard()) return false;
    // false removes only this class or group link; TrintiKlaseGrupeViska passes true for the whole
    // of it.
    return Guarded(false, [&] { return RunDeletion(StudentCardSql::DeleteClassGroup(false, LessonID, ClassGroupID)); });
}

bool TTFSvarstyklesChar::TrintiKlaseGrupeViska() {
    if (!Guard()) return false;
    return Guarded(false, [&] { return RunDeletion(StudentCardSql::DeleteClassGroup(true, LessonID, ClassGroupID)); });
}

bool TTFSvarstyklesChar::TrintiIvertinima() {
    if (!Guard()) return false;
    return Guarded(false,
                   [&] { return RunDeletion(StudentCardSql::DeleteGrade(LessonID, StudentID, App().LoggedUserID)); });
}

void TTFSvarstyklesChar::AfterRemoval() {
    // The card hides before the owner reloads, and its IDs are cleared so nothing acts on a pupil
    // that may no longer exist.
    close();
    // The owner rebuilds its rows: the pupil's may be gone with them.
    ForgetStudent();
    if (ReloadListener) ReloadListener->ReloadAll();
}

void TTFSvarstyklesChar::LbTrintiMokiniClick() {
    // The card closes after the removal: typed text is saved or given up first.
    if (!Unsaved.MayGo()) return ShowAgain();
    if (TrintiMokini())
        AfterRemoval();
    else if (!SettleLostRemoval(UnansweredChange::ByRead(Query.get(), StudentCardSql::StudentGone(LessonID, StudentID)),
                                TextDeleteStudentFailed))
        TellRefused(TextDeleteStudentFailed);
}

bool TTFSvarstyklesChar::SettleLostRemoval(const UnansweredChange::LookUp& lookUp, const QString& failedText) {
    // false when the answer was not lost, so the caller reports a refusal; otherwise the lookup
    // decides: gone runs AfterRemoval, still there shows failedText.
    if (!LessonGrid::WriteAnswerLost()) return false;
    UnansweredChange::Failed(
        this, true, lookUp, [this] { AfterRemoval(); },
        [this, &failedText] { Global::RodytiZinute(this, failedText, Zinute::Error); }, UnansweredChange::DeletedText);
    return true;
}

void TTFSvarstyklesChar::TellRefused(const QString& text) {
    // A teacher switched off or removed meanwhile is told so with the switched-off account's text
    // (looked up only when the refused statement was sent).
    if (!Guard() || !Global::TellWhenTeacherSwitchedOff(this, App().MainConnection))
        Global::RodytiZinute(this, text, Zinute::Error);
}

void TTFSvarstyklesChar::LbTrintiGrupeClick() {
    if (!Unsaved.MayGo()) return ShowAgain();
    bool ok = false;
    // Yes removes the whole class or group, No only its link; any other answer, such as closing
    // the box, removes nothing.
    switch (Global::RodytiZinute(this, TextDeleteGroupQuestion, Zinute::Question)) {
        case Zinute::Yes:
            ok = TrintiKlaseGrupeViska();
            break;
        case Zinute::No:
            ok = TrintiKlaseGrupe();
            break;
        default:
            return;
    }
    // A student added singly has no link: nothing of it could have been removed.
    const UnansweredChange::LookUp linkGone =
        ClassGroupID > 0 ? UnansweredChange::GoneLookUp(Query.get(), "pam_faktas_klasesgrupes", {ClassGroupID})
                         : [] { return std::optional<bool>(false); };
    if (ok)
        AfterRemoval();
    else if (!SettleLostRemoval(linkGone, TextDeleteGroupFailed))
        TellRefused(TextDeleteGroupFailed);
}

void TTFSvarstyklesChar::LbTrintiIvertinimaClick() {
    // The card closes after the deletion: typed text is saved or given up first.
    if (!Unsaved.MayGo()) return ShowAgain();
    const bool ok = TrintiIvertinima();
    // Both the lost answer and the pupil's ID are taken before close, and the later steps use
    // those copies.
    const bool answerLost = !ok && LessonGrid::WriteAnswerLost();
    const unsigned int studentId = StudentID;
    close();
    // An answer lost is no refusal: the row read again tells whether the grade is gone.
    if (LessonGrid::SettleLostGradeDelete(this, answerLost, DailyGrid, studentId)) return;
    // A refused delete says why: a teacher switched off or removed, a locked semester.
    if (!ok && Guard())
        LessonGrid::TellGradeRefused(this, LessonID, TextDeleteGradeFailed);
    else if (!ok)
        Global::RodytiZinute(this, TextDeleteGradeFailed, Zinute::Error);
    else if (ReloadListener)
        ReloadListener->ReloadMok(studentId);
}

void TTFSvarstyklesChar::LbPatvirtintiIvertinimaClick() {
    // Confirming needs the grid; the grid does the work with the card as parent.
    if (LessonID < 1 || StudentID < 1 || !DailyGrid) return;
    DailyGrid->PatvirtintiIvertinima(StudentID, this);
}

void TTFSvarstyklesChar::LbMokinioAtaskaitaClick() {
    SemesterReport("STUDENTS_ACHIEVMENTS");
}

void TTFSvarstyklesChar::LbIvykiaiClick() {
    if (StudentID < 1) return;
    // The events dialog comes from a factory that may be unset or may return nothing; either way
    // the click does nothing.
    const auto& make = CardServices().EventsDialog;
    if (!make) return;
    std::unique_ptr<TAbsEventsDialog> dialog = make(this, static_cast<int>(StudentID), -1);
    if (!dialog) return;
    dialog->ShowModal();
    // The dialog's query is released after the modal run, before the dialog is destroyed.
    dialog->ReleaseQuery();
}

void TTFSvarstyklesChar::TntRadioButton1Click() {
    CheckListBox2->hide();
    CheckListBox1->show();
}

void TTFSvarstyklesChar::TntRadioButton2Click() {
    CheckListBox1->hide();
    CheckListBox2->show();
}

bool TTFSvarstyklesChar::HoldsUnsavedText() const {
    // Without a pupil and lesson nothing counts as unsaved, so an empty card closes without
    // asking.
    return StudentID != 0 && LessonID != 0 && Typing.Typed();
}

void TTFSvarstyklesChar::ShowAgain() {
    raise();
    activateWindow();
}

void TTFSvarstyklesChar::closeEvent(QCloseEvent* event) {
    // When Unsaved.Closing refuses, the base handler is skipped and the card comes to the front
    // with its text.
    if (!Unsaved.Closing(event)) return ShowAgain();
    QWidget::closeEvent(event);
}

void TTFSvarstyklesChar::FormKeyPress(QChar key) {
    // Character 27 is Escape, the same path the key handler and the close button take.
    if (key == QChar(27)) close();
}

void TTFSvarstyklesChar::TntFormDeactivate() {
    // Asking already, or hiding (a card that hides loses the focus on the way).
    if (Unsaved.Asking() || isHidden()) return;
    // A message box or dialog of the card's own takes the focus for a while: typed text waits.
    if (HoldsUnsavedText())
        for (const QWidget* window = QApplication::activeWindow(); window; window = window->parentWidget())
            if (window == this) return;
    close();
}

void TTFSvarstyklesChar::BtCloseClick() {
    close();
}

void TTFSvarstyklesChar::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here and not passed to the base class.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTFSvarstyklesChar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base class runs first; only a visible card that has just lost activation counts as a
    // click outside.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) TntFormDeactivate();
}
