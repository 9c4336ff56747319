/*
 * Shows a frameless, busy wait window while the register window or a lesson card is built, and
 * then runs that window modally. The factories come from the single TWaitFormWindows instance;
 * when the needed one is empty, nothing opens. Each TFWait is created with new, makes one Open…
 * call, and deletes itself on every path, so its caller must not use it afterwards. The calling
 * window is minimized while the opened window runs and shown again when it is done.
 */
#include "core/controls/Waitform.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace {

QString ErrorText(const std::exception& e) {
    // what() is read as UTF-8.
    return QString::fromUtf8(e.what());
}

}  // namespace

TWaitFormWindows& WaitFormWindows() {
    // A function-local static, built on the first call and shared by every later call.
    static TWaitFormWindows windows;
    return windows;
}

bool OpenLessonIfAllowed(QWidget* owner, QWidget* caller, TAbsDBQuery* query, unsigned int lessonId,
                         const LessonFilterValues& values, bool startOnFinalGrades, bool showYearAndSemester,
                         const std::function<bool()>& mayOpen) {
    // The permission check runs before the caller's mayOpen, so mayOpen is never asked for a
    // lesson that may not be opened. True means the card was opened and has since closed.
    if (!Global::IsAlowdedToOpenLesson(owner, query, lessonId)) return false;
    if (mayOpen && !mayOpen()) return false;
    // The opener deletes the wait window itself when the card has closed.
    (new TFWait(owner))
        ->OpenLessonForm(caller, lessonId, values, 0, 0, startOnFinalGrades, lessonId > 0, showYearAndSemester);
    return true;
}

// The window is a dialog with no frame and a fixed 492 by 109 size. It starts centred on the
// owner's screen, or on the primary screen when there is no owner.
TFWait::TFWait(QWidget* owner) : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FWait"));
    setFixedSize(492, 109);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    setPalette(cream);
    setAutoFillBackground(true);

    lbWait = new QLabel(Lng(4), this);
    lbWait->setObjectName(QStringLiteral("lbWait"));
    lbWait->setAlignment(Qt::AlignCenter);
    QFont font = lbWait->font();
    font.setPixelSize(16);
    lbWait->setFont(font);
    AdvPicture1 = new QProgressBar(this);
    AdvPicture1->setObjectName(QStringLiteral("AdvPicture1"));
    AdvPicture1->setRange(0, 0);  // a busy bar moves by itself
    AdvPicture1->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(AdvPicture1);
    layout->addWidget(lbWait);

    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFWait::~TFWait() = default;

void TFWait::CenterOn(QWidget* window) {
    if (window) move(window->frameGeometry().center() - rect().center());
}

void TFWait::ShowAndRepaint() {
    show();
    // Clears a minimized or maximized state, so the window shows at its own size.
    setWindowState(Qt::WindowNoState);
    repaint();
    // The window must be on the screen before the caller's work blocks the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFWait::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));  // the framed bevel
}

// A null caller deletes the wait window and reports true; a missing register factory deletes it
// and reports false.
bool TFWait::OpenRegisterForm(QWidget* caller, unsigned int teacherId, unsigned int semesterId, bool classTeacherMode) {
    if (!caller) {
        delete this;
        return true;
    }
    const auto& makeRegister = WaitFormWindows().RegisterWindow;
    if (!makeRegister) {
        delete this;
        return false;
    }
    caller->showMinimized();
    ShowAndRepaint();
    // The register window's construction may throw: its error is shown over the wait window.
    std::unique_ptr<TAbsRegisterWindow> form;
    // made is set only when the factory returned. A null form from a factory that returned gets
    // its own message here; a factory that did not return gets none.
    bool made = false;
    GuardedShown(this, [&] {
        form = makeRegister(caller, static_cast<int>(teacherId), static_cast<int>(semesterId), classTeacherMode);
        made = true;
    });
    if (!form) {
        if (made) Global::RodytiZinute(this, QStringLiteral("no register window"), Zinute::Error);
        caller->showMaximized();
        delete this;
        return false;
    }
    bool result = false;
    try {
        // Each pass runs the register modally. CloseForGood ends with true. No mode switch
        // restores the caller and ends with false. A switch reinitializes the register and runs it
        // again.
        for (bool firstPass = true;; firstPass = false) {
            if (!firstPass) form->Reinitialize();  // the register toggled its mode itself
            hide();
            caller->showMinimized();
            form->exec();
            ShowAndRepaint();
            if (form->CloseForGood()) {
                form.reset();
                result = true;
                break;
            }
            if (!form->SwitchModeFlag()) {
                caller->showMaximized();
                result = false;
                break;
            }
            form->IsAdminUser();  // asked on every switch; the answer changes nothing
        }
    } catch (const std::exception& e) {
        // The message names where the error happened, then the error's text.
        Global::RodytiZinute(this, QStringLiteral("Error trying to open TFormDienynas in while: ") + ErrorText(e),
                             Zinute::Error);
        caller->showMaximized();
        form.reset();
        result = false;
    }
    // result is a local, so it can still be returned after delete this.
    close();
    form.reset();
    caller->showMaximized();
    delete this;
    return result;
}

void TFWait::OpenLessonForm(QWidget* caller, unsigned int lessonId, LessonFilterValues values, int reserved1,
                            int reserved2, bool startOnFinalGrades, bool compactHeader, bool showYearAndSemester) {
    const auto& makeCard = WaitFormWindows().LessonCard;
    if (!makeCard) {
        delete this;
        return;
    }
    // The caller's exact window state is saved, so it is restored as it was rather than maximized.
    const Qt::WindowStates callerState = caller ? caller->windowState() : Qt::WindowNoState;
    if (caller) caller->showMinimized();
    ShowAndRepaint();
    // The card's construction and its run may throw: the error is shown over the wait window while
    // it is there, over the caller after.
    std::unique_ptr<QDialog> card;
    GuardedShown(this, [&] {
        card = makeCard(caller, lessonId, values, reserved1, reserved2, startOnFinalGrades, compactHeader,
                        showYearAndSemester);
    });
    // The wait window closes before the card runs, so errors from the card's run are shown over
    // the caller.
    close();
    if (card) {
        GuardedShown(caller, [&] {
            card->setWindowState(Qt::WindowMaximized);
            card->exec();
        });
        card.reset();
    }
    // With no card built, this still runs, so the caller is restored on every path.
    if (caller) {
        caller->setWindowState(callerState);
        caller->show();
    }
    delete this;
}
