#include "core/controls/Waitform.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "core/GlobalAccess.h"
#include "core/db/Dbguard.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace {

QString ErrorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

TWaitFormWindows& WaitFormWindows() {
    static TWaitFormWindows windows;
    return windows;
}

bool OpenLessonIfAllowed(QWidget* owner, QWidget* caller, TAbsDBQuery* query, unsigned int lessonId,
                         const LessonFilterValues& values, bool startOnFinalGrades, bool showYearAndSemester) {
    return Guarded("OpenLessonIfAllowed(TComponent* Owner, unsigned int PamokosID)", false, [&] {
        if (!Global::IsAlowdedToOpenLesson(owner, query, lessonId)) return false;
        // The opener deletes the wait window itself when the card has closed.
        (new TFWait(owner))
            ->OpenLessonForm(caller, lessonId, values, 0, 0, startOnFinalGrades, lessonId > 0, showYearAndSemester);
        return true;
    });
}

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

bool TFWait::OpenRegisterForm(QWidget* caller, unsigned int teacherId, unsigned int semesterId, bool classTeacherMode) {
    bool result = false;
    std::unique_ptr<TAbsRegisterWindow> form;
    bool waitShown = true;  // messages go over the wait window while it exists
    try {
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
        form = makeRegister(caller, static_cast<int>(teacherId), static_cast<int>(semesterId), classTeacherMode);
        if (!form) throw std::runtime_error("no register window");
        try {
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
            Global::RodytiZinute(this, QStringLiteral("Error trying to open TFormDienynas in while: ") + ErrorText(e),
                                 1);
            caller->showMaximized();
            form.reset();
            result = false;
        }
        close();
        waitShown = false;
        form.reset();
        caller->showMaximized();
    } catch (const std::exception& e) {
        Global::RodytiZinute(waitShown ? this : nullptr, ErrorText(e), 1);
        if (caller) caller->showMaximized();
        form.reset();
        result = false;
    }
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
    const Qt::WindowStates callerState = caller ? caller->windowState() : Qt::WindowNoState;
    bool waitShown = true;
    try {
        if (caller) caller->showMinimized();
        ShowAndRepaint();
        std::unique_ptr<QDialog> card;
        try {
            card = makeCard(caller, lessonId, values, reserved1, reserved2, startOnFinalGrades, compactHeader,
                            showYearAndSemester);
        } catch (const std::exception& e) {
            Global::RodytiZinute(this, ErrorText(e), 1);
        }
        close();
        waitShown = false;
        if (card) {
            card->setWindowState(Qt::WindowMaximized);
            card->exec();
            card.reset();
        }
    } catch (const std::exception& e) {
        Global::RodytiZinute(waitShown ? this : caller, ErrorText(e), 1);
    }
    if (caller) {
        caller->setWindowState(callerState);
        caller->show();
    }
    delete this;
}
