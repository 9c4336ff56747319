#include "core/texts/Zinute.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"

namespace {

constexpr int IconSize = 48;
// The box's first layout: its least size, the text's place and the buttons' row under it.
constexpr int MinWidth = 299;
constexpr int MinHeight = 133;
constexpr int TextLeft = 62;
constexpr int TextTop = 8;
constexpr int TextWidth = 227;
constexpr int TextHeight = 80;
constexpr int ButtonGap = 8;        // between the text and the buttons
constexpr int ReadableWidth = 560;  // a longer text grows taller rather than wider
// The frame a window manager draws around the box, as Qt's dialogs assume it when they centre.
const QSize AssumedFrame(10, 40);

// The success picture: a green disc with a white tick (the style has no such icon).
QPixmap SuccessPicture() {
    QPixmap picture(IconSize, IconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 2));
    painter.setBrush(QColor(0x43, 0xA0, 0x47));
    painter.drawEllipse(QRectF(3, 3, IconSize - 6, IconSize - 6));
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(14, 25);
    tick.lineTo(21, 32);
    tick.lineTo(34, 17);
    painter.drawPath(tick);
    return picture;
}

QLabel* MakeIcon(QWidget* parent, const char* name, const QPixmap& picture) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QLatin1String(name));
    icon->setGeometry(8, 8, IconSize, IconSize);
    icon->setPixmap(picture);
    icon->hide();
    return icon;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int width) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 96, width, 27);
    return button;
}

QString WithSeconds(const QString& caption, int seconds) {
    return caption + QStringLiteral(" (") + QString::number(seconds) + QLatin1Char(')');
}

}  // namespace

TZinute::TZinute(QWidget* owner, const QString& caption, const QString& text, const QString& okCaption,
                 const QString& yesCaption, const QString& noCaption, const QString& cancelCaption, int kind,
                 int seconds)
    : QDialog(owner), OkCaption(okCaption), NoCaption(noCaption), SecondsLeft(seconds) {
    setObjectName(QStringLiteral("Zinute"));
    setFixedSize(MinWidth, MinHeight);

    // The style's pictures may be smaller than the box's icon place: scale them to fill it.
    const auto standard = [this](QStyle::StandardPixmap which) {
        const QPixmap picture = style()->standardIcon(which, nullptr, this).pixmap(IconSize, IconSize);
        if (picture.isNull() || picture.width() >= IconSize) return picture;
        return picture.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    ImgInformation = MakeIcon(this, "ImgInformation", standard(QStyle::SP_MessageBoxInformation));
    ImgError = MakeIcon(this, "ImgError", standard(QStyle::SP_MessageBoxCritical));
    ImgWarning = MakeIcon(this, "ImgWarning", standard(QStyle::SP_MessageBoxWarning));
    ImgQuestion = MakeIcon(this, "ImgQuestion", standard(QStyle::SP_MessageBoxQuestion));
    ImgOK = MakeIcon(this, "ImgOK", SuccessPicture());

    MemoScroll = new QScrollArea(this);
    MemoScroll->setObjectName(QStringLiteral("MemoScroll"));
    MemoScroll->setGeometry(TextLeft, TextTop, TextWidth, TextHeight);
    MemoScroll->setFrameShape(QFrame::NoFrame);
    MemoScroll->setWidgetResizable(false);
    MemoScroll->setFocusPolicy(Qt::NoFocus);
    MemoScroll->viewport()->setAutoFillBackground(false);  // the box's gradient shows through
    MemoText = new QLabel(MemoScroll);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->setGeometry(0, 0, TextWidth, TextHeight);
    MemoText->setWordWrap(true);
    MemoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MemoText->setTextFormat(Qt::PlainText);  // a message is never markup

    BtOK = MakeButton(this, "BtOK", 101, 96);
    BtYes = MakeButton(this, "BtYes", 19, 84);
    BtNo = MakeButton(this, "BtNo", 107, 84);
    BtCancel = MakeButton(this, "BtCancel", 195, 84);
    BtOK->setDefault(true);
    BtYes->hide();
    BtNo->hide();
    BtCancel->hide();

    Timer = new QTimer(this);
    Timer->setInterval(1000);

    connect(BtOK, &QPushButton::clicked, this, &TZinute::BtOKClick);
    connect(BtCancel, &QPushButton::clicked, this, &TZinute::BtOKClick);
    connect(BtYes, &QPushButton::clicked, this, &TZinute::BtYesClick);
    connect(BtNo, &QPushButton::clicked, this, &TZinute::BtNoClick);
    connect(Timer, &QTimer::timeout, this, &TZinute::TimerTimer);

    setWindowTitle(caption);
    MemoText->setText(text);
    BtOK->setText(okCaption);
    BtYes->setText(yesCaption);
    BtNo->setText(noCaption);
    BtCancel->setText(cancelCaption);
    switch (kind) {
        case Zinute::Error:
            ImgError->show();
            break;
        case Zinute::Warning:
            ImgWarning->show();
            break;
        case Zinute::Question:
            ImgQuestion->show();
            break;
        case Zinute::Success:
            ImgOK->show();
            break;
        default:
            ImgInformation->show();
            break;
    }
    if (kind == Zinute::Question) {
        Answer = Zinute::Cancelled;
        BtOK->setDefault(false);
        BtYes->setDefault(true);
        BtOK->hide();
        BtYes->show();
        BtNo->show();
        BtCancel->show();
    }
    MemoScroll->setWidget(MemoText);
    MemoText->setAutoFillBackground(false);  // the scroll area fills its widget: the gradient shows instead
    FitText(owner);
    // A press lands on the widget under the pointer: the box and every control of it are watched.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool TZinute::TakesClicks() const {
    return Opened.isValid() && Opened.elapsed() >= ClickPause;
}

bool TZinute::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!TakesClicks()) return true;  // the rest of the gesture that opened the box
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TZinute::FitText(QWidget* owner) {
    ensurePolished();
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - AssumedFrame : QSize(4096, 4096);
    const int besideText = MinWidth - TextLeft - TextWidth;  // right of the text
    const int besideHeight = MinHeight - TextHeight;         // above, between and below
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MemoScroll);
    const int widest = std::max(TextWidth, room.width() - TextLeft - besideText - bar);

    // No word is broken: the widest word sets the least width (a word wider than the screen scrolls).
    const QFontMetrics metrics(MemoText->font());
    const QString text = MemoText->text();
    int wordWidth = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        wordWidth = std::max(wordWidth, metrics.horizontalAdvance(word) + 1);
    int lineWidth = 0;  // the widest line unwrapped
    for (const QString& line : text.split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line) + 1);
    int width = std::clamp(wordWidth, TextWidth, widest);
    // Wider while the text needs more than its first height, up to a width that still reads well
    // and no wider than its widest line.
    const int wider = std::min({std::max(ReadableWidth, width), widest, std::max(lineWidth, width)});
    while (width < wider && MemoText->heightForWidth(width) > TextHeight) width = std::min(wider, width + 16);
    const int labelWidth = std::max(width, wordWidth);
    const int textHeight = std::max(TextHeight, MemoText->heightForWidth(labelWidth));
    MemoText->resize(labelWidth, textHeight);

    // Then taller, up to the free area; beyond it the text scrolls.
    const int across = labelWidth > width ? bar : 0;  // the sideways bar of a too wide word
    const int shownHeight = std::min(textHeight + across, std::max(TextHeight, room.height() - besideHeight));
    const int down = shownHeight < textHeight + across ? bar : 0;
    MemoScroll->setGeometry(TextLeft, TextTop, width + down, shownHeight);

    const int clientWidth = std::max(MinWidth, TextLeft + width + down + besideText);
    const int clientHeight = std::max(MinHeight, shownHeight + besideHeight);
    const int shift = (clientWidth - MinWidth) / 2;  // the buttons stay centred
    const int buttonTop = TextTop + shownHeight + ButtonGap;
    for (QPushButton* button : {BtOK, BtYes, BtNo, BtCancel}) button->move(button->x() + shift, buttonTop);
    setFixedSize(clientWidth, clientHeight);
}

BeepSound TZinute::Sound() const {
    if (!ImgOK->isHidden() || !ImgInformation->isHidden()) return BeepSound::Asterisk;
    if (!ImgError->isHidden()) return BeepSound::Hand;
    if (!ImgWarning->isHidden()) return BeepSound::Exclamation;
    return BeepSound::Question;
}

void TZinute::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // shown again by the window system (restored), not opened
    ClickPause = QApplication::doubleClickInterval();
    Opened.start();
    // A press takes the focus before any filter sees it: a press not taken must not move it onto
    // the button it fell on either, or Enter would answer what the pointer pressed. The buttons
    // take the focus by a click again once the box takes clicks.
    const QList<QPushButton*> buttons{BtOK, BtYes, BtNo, BtCancel};
    for (QPushButton* button : buttons) button->setFocusPolicy(Qt::TabFocus);
    QTimer::singleShot(ClickPause, this, [buttons] {
        for (QPushButton* button : buttons) button->setFocusPolicy(Qt::StrongFocus);
    });
    PlatformBeep(Sound());
    // Enter on a question answers No (Yes stays the default button), or Yes where the question
    // asks whether to store typed text.
    QPushButton* focused = EnterAnswersYes ? BtYes : BtNo;
    if (!focused->isHidden() && focused->isEnabled()) focused->setFocus();
    if (SecondsLeft != -1) {
        ShowCountdown();
        Timer->start();
    }
}

void TZinute::hideEvent(QHideEvent* event) {
    Timer->stop();
    QDialog::hideEvent(event);
}

void TZinute::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    gradient.setColorAt(1, QColor(0xC9, 0xDA, 0xF0));
    painter.fillRect(rect(), gradient);
}

void TZinute::TimerTimer() {
    --SecondsLeft;
    if (SecondsLeft > 0) {
        ShowCountdown();
        return;
    }
    Timer->stop();
    close();  // Answer keeps its value: None, or Cancelled for a question
}

void TZinute::ShowCountdown() {
    BtOK->setText(WithSeconds(OkCaption, SecondsLeft));
    BtNo->setText(WithSeconds(NoCaption, SecondsLeft));
}

void TZinute::BtOKClick() {
    close();
}

void TZinute::BtYesClick() {
    Answer = Zinute::Yes;
    close();
}

void TZinute::BtNoClick() {
    Answer = Zinute::No;
    close();
}

namespace Global {

int RodytiZinute(QWidget* parent, const QString& text, int kind) {
    return RodytiZinute(parent, text, kind, -1);
}

int RodytiZinute(QWidget* parent, const QString& text, int kind, int seconds) {
    const int caption = kind == Zinute::Error ? 48 : kind == Zinute::Question ? 49 : 50;
    return RodytiZinute(parent, Lng(caption), text, kind, seconds);
}

namespace {

int Show(QWidget* parent, const QString& caption, const QString& text, int kind, int seconds, bool enterAnswersYes) {
    if (MessageBoxSeam::Intercepting()) return MessageBoxSeam::Answer({caption, text, kind, seconds, enterAnswersYes});
    // The owner may delete the box while it is shown: only a box still alive is deleted here.
    QPointer<TZinute> dialog = new TZinute(parent, caption, text, Lng(51), Lng(52), Lng(53), Lng(54), kind, seconds);
    dialog->EnterAnswersYes = enterAnswersYes;
    const auto release = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->exec();
    if (dialog) return dialog->Answer;
    return kind == Zinute::Question ? Zinute::Cancelled : Zinute::None;
}

}  // namespace

int RodytiZinute(QWidget* parent, const QString& caption, const QString& text, int kind, int seconds) {
    return Show(parent, caption, text, kind, seconds, false);
}

int AskBeforeTypedTextGoes(QWidget* parent, const QString& text) {
    return Show(parent, Lng(49), text, Zinute::Question, -1, true);
}

}  // namespace Global
