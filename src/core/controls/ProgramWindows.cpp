#include "core/controls/ProgramWindows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "core/controls/Typinglimit.h"
#include "core/texts/ProgramLanguage.h"

namespace {

const char* const ObjectName = "ProgramWindows";

// The frame a window manager is assumed to draw while no window shows its real one (before the
// first window is mapped, or with no window manager): the same 10 by 40 pixels Qt's dialogs
// assume when they centre themselves.
const QMargins AssumedFrame(5, 35, 5, 5);

bool IsProgramWindow(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The screen a window stands on, or the primary one; none without a screen at all.
const QScreen* ScreenOf(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins FrameOf(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    for (const QWindow* other : QGuiApplication::topLevelWindows())
        if (other->isVisible() && !other->frameMargins().isNull()) return other->frameMargins();
    return AssumedFrame;
}

bool ShowsDates(const QObject* object) {
    return qobject_cast<const QDateTimeEdit*>(object) || qobject_cast<const QCalendarWidget*>(object);
}

void DressDates(QWidget* widget, const QLocale& locale) {
    if (auto* picker = qobject_cast<QDateTimeEdit*>(widget)) {
        const QLocale old = picker->locale();
        const QString format = picker->displayFormat();
        QString dressed = format;
        for (const QLocale::FormatType kind : {QLocale::LongFormat, QLocale::ShortFormat})
            if (format == old.dateFormat(kind)) {
                dressed = locale.dateFormat(kind);
                break;
            }
        picker->setLocale(locale);
        if (dressed != format) picker->setDisplayFormat(dressed);
    } else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        // A new locale brings its own first day of the week; the calendar keeps the one it had.
        const Qt::DayOfWeek firstDay = calendar->firstDayOfWeek();
        calendar->setLocale(locale);
        calendar->setFirstDayOfWeek(firstDay);
    }
}

// A widget and its children with their drop-down calendars, not the windows it owns.
void DressTree(QWidget* widget, const QLocale& locale) {
    DressDates(widget, locale);
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !IsProgramWindow(static_cast<QWidget*>(child)))
            DressTree(static_cast<QWidget*>(child), locale);
}

}  // namespace

TProgramWindows::TProgramWindows(QObject* parent) : QObject(parent) {
    setObjectName(QLatin1String(ObjectName));
}

void TProgramWindows::Install() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<TProgramWindows*>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TProgramWindows(application));
}

void TProgramWindows::Uninstall() {
    if (QCoreApplication* application = QCoreApplication::instance())
        delete application->findChild<TProgramWindows*>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly);
}

void TProgramWindows::FollowLanguage(QWidget* root) {
    if (!root) return;
    const QLocale locale = ProgramLocale();
    DressTree(root, locale);
}

QRect TProgramWindows::FitWithin(const QRect& geometry, const QMargins& frame, const QRect& available, bool placed) {
    const QRect room = available.marginsRemoved(frame);
    if (room.isEmpty()) return geometry;
    QRect fitted(geometry.topLeft(), geometry.size().boundedTo(room.size()));
    if (placed) {
        // The inside moves within the room, so the frame stays within the free area.
        fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() + 1 - fitted.width()));
        fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() + 1 - fitted.height()));
    }
    return fitted;
}

QRect TProgramWindows::Room(const QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(window ? FrameOf(window) : AssumedFrame);
}

void TProgramWindows::FitToScreen(QWidget* window) {
    if (window) Fit(window, window->testAttribute(Qt::WA_Moved));
}

void TProgramWindows::Fit(QWidget* window, bool placed) {
    if (!IsProgramWindow(window)) return;
    const QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QMargins frame = FrameOf(window);
    const QRect available = screen->availableGeometry();
    const QRect geometry = window->geometry();
    const QRect fitted = FitWithin(geometry, frame, available, placed);
    if (fitted == geometry) return;
    const QSize room = available.marginsRemoved(frame).size();
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    // A window nobody placed is left to the window manager's placing. Setting the size of a
    // maximised window makes it a normal one: it is maximised again, keeping the normal size that
    // fits for when it is restored.
    const Qt::WindowStates state = window->windowState();
    if (placed)
        window->setGeometry(fitted);
    else
        window->resize(fitted.size());
    if (window->windowState() != state) window->setWindowState(state);
}

bool TProgramWindows::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Polish:
            // Every widget is polished once: the date controls take the language's locale, the
            // text boxes their guard against what the school's database cannot hold.
            if (ShowsDates(watched))
                DressDates(static_cast<QWidget*>(watched), ProgramLocale());
            else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))
                GuardTypedText(static_cast<QWidget*>(watched));
            break;
        case QEvent::Show:
            if (!event->spontaneous() && watched->isWidgetType()) FitToScreen(static_cast<QWidget*>(watched));
            break;
        case QEvent::Resize:
            // The program made a shown window larger (the window manager's and the teacher's own
            // resizing come spontaneous): where it now reaches past the free area, it is moved
            // back inside from where it stands, whoever placed it first.
            if (!event->spontaneous() && watched->isWidgetType()) {
                auto* window = static_cast<QWidget*>(watched);
                const auto* resize = static_cast<const QResizeEvent*>(event);
                const bool grew = resize->size().width() > resize->oldSize().width() ||
                                  resize->size().height() > resize->oldSize().height();
                if (grew && window->isVisible() && !window->isMinimized() && !window->isFullScreen()) Fit(window, true);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
