/*
 * Shows one term-grade row's actions in a fixed 452×50 frameless tool window, and closes on
 * Escape, on losing activation or on its close button. SetEvaluation stores the row's lesson,
 * student and grade type, and shows the delete button only when all three are set. The delete
 * click runs TrintiIvertinima on the popup's own query, closes, and then either lets LessonGrid
 * settle a lost answer, reports a refusal, or asks the listener to reload the student. The confirm
 * click hands the student to the grid. ShowAt places the window with PopupPosition and activates
 * it. ClearEvaluation drops the grid, the listener and the query.
 */
#include "lesson/Fsvarstykleschar2.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Svarstyklescharsql.h"
#include "lesson/Tlessongrid4.h"
#include "lesson/Tlessongridcommon.h"

namespace {

// Every button sits at top 8 and is 141×34. The lefts 8, 156 and 304 leave 7 pixels between
// buttons, and 304+141=445 leaves 7 before the 452 edge.
QPushButton* MakeButton(QWidget* parent, const char* name, int left, QStyle::StandardPixmap picture) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 8, 141, 34);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}

}  // namespace

TTFSvarstyklesChar2::TTFSvarstyklesChar2(QWidget* owner, TVesmarReloadMokEvent2* listener, TLessonGrid4* grid)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), Listener(listener), Grid(grid) {
    setObjectName(QStringLiteral("TFSvarstyklesChar2"));
    // The height matches the button row: 8 above, 34 of button, and 8 below (8+34+8=50).
    setFixedSize(452, 50);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    // Created before the buttons, so as the earlier sibling the frame stays beneath them. It takes
    // rect() after setFixedSize, so it covers the full 452×50.
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::Panel);
    Bevel->setFrameShadow(QFrame::Raised);
    Bevel->setGeometry(rect());

    LbPatvirtintiIvertinima = MakeButton(this, "LbPatvirtintiIvertinima", 8, QStyle::SP_DialogApplyButton);
    LbTrintiIvertinima = MakeButton(this, "LbTrintiIvertinima", 156, QStyle::SP_TrashIcon);
    BtClose = MakeButton(this, "BtClose", 304, QStyle::SP_DialogCloseButton);
    setTabOrder(LbPatvirtintiIvertinima, LbTrintiIvertinima);
    setTabOrder(LbTrintiIvertinima, BtClose);
    // Hidden until SetEvaluation gets a complete row.
    LbTrintiIvertinima->hide();

    DeleteFailedText = Lng(176);
    DeleteCaption = Lng(177);
    LbPatvirtintiIvertinima->setText(Lng(170));
    BtClose->setText(Lng(16));

    connect(LbTrintiIvertinima, &QPushButton::clicked, this, &TTFSvarstyklesChar2::LbTrintiIvertinimaClick);
    connect(LbPatvirtintiIvertinima, &QPushButton::clicked, this, &TTFSvarstyklesChar2::LbPatvirtintiIvertinimaClick);
    connect(BtClose, &QPushButton::clicked, this, &TTFSvarstyklesChar2::BtCloseClick);

    // The query may end up null here; TrintiIvertinima then returns false at once.
    Query = Global::NewMainQuery();
    if (!Query->IsValid() || !Query->DataSource) Query.reset();
}

TTFSvarstyklesChar2::~TTFSvarstyklesChar2() = default;

void TTFSvarstyklesChar2::SetEvaluation(const TStudent* row, unsigned int lessonId) {
    // All three ids are cleared first. An incomplete row, or lessonId 0 for an unsaved lesson,
    // therefore leaves zeros and a hidden delete button rather than the previous row's ids.
    _lessonId = 0;
    _studentId = 0;
    _gradeTypeId = 0;
    LbTrintiIvertinima->hide();
    if (lessonId >= 1 && row && row->MokinioID >= 1 && row->PazymioTipasID >= 1) {
        _lessonId = lessonId;
        _studentId = row->MokinioID;
        _gradeTypeId = row->PazymioTipasID;
        LbTrintiIvertinima->setText(DeleteCaption);
        LbTrintiIvertinima->show();
    }
}

// After this the delete and confirm handlers do nothing, because the ids are 0 and Grid is null.
// No reload reaches a listener either.
void TTFSvarstyklesChar2::ClearEvaluation() {
    _lessonId = 0;
    _studentId = 0;
    _gradeTypeId = 0;
    Grid = nullptr;
    Listener = nullptr;
    DeleteFailedText.clear();
    DeleteCaption.clear();
    Query.reset();
}

bool TTFSvarstyklesChar2::TrintiIvertinima() {
    if (_lessonId == 0 || _studentId == 0 || _gradeTypeId == 0 || !Query) return false;
    // A row counts as deleted only when the statement opens, returns a row, and its first column
    // equals 1. An answer of 0 or 2 is false.
    const bool deleted = Guarded(false, [&] {
        return Query->Open(StudentCardSql::DeleteTermGrade(_lessonId, _studentId, _gradeTypeId, App().LoggedUserID)) &&
               !Query->IsEmpty() && Query->AsInteger(0) == 1;
    });
    // Runs outside the guarded block, so the query is closed whatever the block returned.
    Query->Close();
    return deleted;
}

void TTFSvarstyklesChar2::LbTrintiIvertinimaClick() {
    // Copied before the delete and close, so the lost-answer check and the reload name the student
    // whose evaluation was sent.
    const unsigned int studentId = _studentId;
    const bool deleted = TrintiIvertinima();
    // The write-answer check is made only when the delete did not report success.
    const bool answerLost = !deleted && LessonGrid::WriteAnswerLost();
    // The popup is closed before any message or reload follows.
    close();
    // An answer lost is no refusal: the row read again tells whether the evaluation is gone.
    if (LessonGrid::SettleLostGradeDelete(this, answerLost, Grid, studentId)) return;
    if (!deleted) {
        // Says why: a teacher switched off or removed, a locked semester.
        LessonGrid::TellGradeRefused(this, _lessonId, DeleteFailedText);
    } else if (Listener) {
        Listener->ReloadMok2(studentId);
    }
}

void TTFSvarstyklesChar2::LbPatvirtintiIvertinimaClick() {
    // The question takes the focus, which closes the popup; with nothing to confirm it stays.
    if (_lessonId != 0 && _studentId != 0 && Grid) Grid->PatvirtintiIvertinima(_studentId, this);
}

void TTFSvarstyklesChar2::BtCloseClick() {
    close();
}

// Deactivation closes the popup, but the event still goes on to QWidget.
bool TTFSvarstyklesChar2::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) close();
    return QWidget::event(event);
}

void TTFSvarstyklesChar2::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed here; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only the bottom and right edges are enforced. For example, cursor (1900,1050), size 452×50 and
// work area 0,0,1920×1040 start at (1910,1056). Y is then pulled to 1040−50=990 and x to
// 1920−452=1468.
QPoint TTFSvarstyklesChar2::PopupPosition(const QPoint& cursor, const QSize& size, const QRect& workArea) {
    QPoint position(cursor.x() + 10, cursor.y() + 6);
    const int bottom = workArea.y() + workArea.height();
    const int right = workArea.x() + workArea.width();
    if (position.y() + size.height() > bottom) position.setY(bottom - size.height());
    if (position.x() + size.width() > right) position.setX(right - size.width());
    return position;
}

void TTFSvarstyklesChar2::ShowAt(const QPoint& cursor) {
    // screenAt gives null for a point outside every screen, so the primary screen is used. With no
    // screen at all, the popup shows where it already was.
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) move(PopupPosition(cursor, size(), screen->availableGeometry()));
    show();
    raise();
    // Activation gives the popup focus, so a later WindowDeactivate can close it.
    activateWindow();
}
