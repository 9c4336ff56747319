// The register window's lesson calendar tab: its controls and captions, and the calendar members
// of TFormDienynas. The calendar itself (the week, the planner's caption and header, the ID
// lists, the navigation) lives in the timetable layer above the register; the window reaches it
// through the calendar DienynasServices().LessonCalendar makes for it, and each member here hands
// its work over. The steps of a drawing that later units fill are members of the window, so the
// calendar calls them through the window.
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/GlobalFormats.h"
#include "core/texts/Lng.h"
#include "platform/FormLayout.h"
#include "platform/Planner.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"

namespace {

using FormLayout::Named;

// Hands Enter and line feed typed into the minutes field to its key handler and keeps them
// from the dialog (which would press its default button); every other key goes to the field.
class MinutesKeys : public QObject {
public:
    // The filter is a child of the minutes field, so Qt deletes it with the field; the window it
    // calls must outlive that field.
    MinutesKeys(QLineEdit* edit, TFormDienynas& window) : QObject(edit), Window(window) {}

protected:
    // Only key presses are examined; every other event goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with no text, such as a bare Shift, give a null character. That matches neither
        // Enter nor line feed, so the key passes on to the field.
        QChar typed = key->text().isEmpty() ? QChar() : key->text().at(0);
        // Return and keypad Enter are mapped by key code, so both count as Enter whatever text
        // they carry.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) typed = QLatin1Char('\r');
        if (typed != QLatin1Char('\r') && typed != QLatin1Char('\n')) return false;
        // Only Enter and line feed reach the handler, and returning true keeps them from both the
        // field and the dialog.
        Window.EdDetalusLaikasSkKeyPress(typed);
        return true;
    }

private:
    TFormDienynas& Window;
};

}  // namespace

// The order matters: the controls are fetched and wired first, then the calendar is made, and
// ApplyMoveRule comes last because it reads the two hide boxes and sets the save button and the
// 14-day box.
void TFormDienynas::BuildCalendarTab() {
    QWidget* tab = AdvTabSheetCalendar;
    AdvGlowButtonRefreshLessonCalendar = Named<QPushButton>(tab, "AdvGlowButtonRefreshLessonCalendar");
    // The button passes itself as sender, so the calendar's RefreshButton gets true. The option
    // handlers pass nullptr and get false.
    connect(AdvGlowButtonRefreshLessonCalendar, &QPushButton::clicked, this,
            [this] { AdvGlowButtonRefreshLessonCalendarClick(AdvGlowButtonRefreshLessonCalendar); });
    AdvGlowButtonSaveLessonCalendar = Named<QPushButton>(tab, "AdvGlowButtonSaveLessonCalendar");
    connect(AdvGlowButtonSaveLessonCalendar, &QPushButton::clicked, this,
            [this] { AdvGlowButtonSaveLessonCalendarClick(); });
    Ch_14DFormat = Named<QCheckBox>(tab, "Ch_14DFormat");
    Ch_DetalusLaikas = Named<QCheckBox>(tab, "Ch_DetalusLaikas");
    EdDetalusLaikasSk = Named<QLineEdit>(tab, "EdDetalusLaikasSk");
    EdDetalusLaikasSk->setMaxLength(2);
    // The maximum length and the validator together allow at most two digits, 0 to 99. An empty
    // field is allowed while typing and shows the placeholder 0.
    EdDetalusLaikasSk->setValidator(new QIntValidator(0, 99, EdDetalusLaikasSk));
    EdDetalusLaikasSk->setAlignment(Qt::AlignCenter);
    EdDetalusLaikasSk->setPlaceholderText(QStringLiteral("0"));
    EdDetalusLaikasSk->setFixedWidth(32);
    // The field and its label stay hidden until Ch_DetalusLaikasClick shows them with the
    // detailed-time box ticked.
    EdDetalusLaikasSk->hide();
    EdDetalusLaikasSk->installEventFilter(new MinutesKeys(EdDetalusLaikasSk, *this));
    LbDetalusLaikasSk = Named<QLabel>(tab, "LbDetalusLaikasSk");
    LbDetalusLaikasSk->hide();  // shown with its field
    Ch_NerodytiPertr = Named<QCheckBox>(tab, "Ch_NerodytiPertr");
    // Both hide boxes start ticked, so while they are enabled ApplyMoveRule at the end disables
    // saving and the 14-day box.
    Ch_NerodytiPertr->setChecked(true);
    Ch_NerodytiLangu = Named<QCheckBox>(tab, "Ch_NerodytiLangu");
    Ch_NerodytiLangu->setChecked(true);
    connect(Ch_DetalusLaikas, &QCheckBox::clicked, this, [this] { Ch_DetalusLaikasClick(); });
    connect(Ch_NerodytiPertr, &QCheckBox::clicked, this, [this] { Ch_NerodytiPertrClick(); });
    connect(Ch_NerodytiLangu, &QCheckBox::clicked, this, [this] { Ch_NerodytiLanguClick(); });

    Planner1 = Named<Planner>(tab, "Planner1");
    // AddBreakBand later draws one copy of each band in every one of these positions.
    Planner1->setPositions(7);
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPixelSize(13);
    Planner1->setCaptionFont(captionFont);
    connect(Planner1, &Planner::prevClicked, this, [this] { Planner1PlannerPrev(Planner1); });
    connect(Planner1, &Planner::nextClicked, this, [this] { Planner1PlannerNext(Planner1); });
    connect(Planner1, &Planner::itemDoubleClicked, this,
            [this](PlannerItem* item) { Planner1ItemDblClick(Planner1, item); });
    connect(Planner1, &Planner::itemMoved, this, [this](PlannerItem* item) { Planner1ItemMove(Planner1, item); });
    connect(Planner1, &Planner::itemResized, this, [this](PlannerItem* item) { Planner1ItemSize(Planner1, item); });
    connect(Planner1, &Planner::emptyDoubleClicked, this, [this](int position, int fromSel, int toSel) {
        Planner1PlannerDblClick(Planner1, position, fromSel, toSel);
    });

    auto* bar = new QHBoxLayout;
    bar->addWidget(AdvGlowButtonRefreshLessonCalendar);
    bar->addWidget(AdvGlowButtonSaveLessonCalendar);
    bar->addSpacing(12);
    bar->addWidget(Ch_14DFormat);
    bar->addWidget(Ch_DetalusLaikas);
    bar->addWidget(EdDetalusLaikasSk);
    bar->addWidget(LbDetalusLaikasSk);
    bar->addWidget(Ch_NerodytiPertr);
    bar->addWidget(Ch_NerodytiLangu);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(bar);
    layout->addWidget(Planner1, 1);

    // With no maker in the services, LessonCalendar stays null. Every calendar member below then
    // does nothing or returns an empty value: an empty string, "0" for ID lists, or false.
    if (const auto& makeCalendar = DienynasServices().LessonCalendar) LessonCalendar = makeCalendar(*this);
    // This is the first drawing's button state, taken before any refresh.
    ApplyMoveRule();
}

void TFormDienynas::ApplyCalendarLanguage() {
    AdvGlowButtonSaveLessonCalendar->setText(Lng(414));
    AdvGlowButtonRefreshLessonCalendar->setText(Lng(415));
    Ch_14DFormat->setText(Lng(420));
    Planner1->setNavigatorHints(Lng(427), Lng(426));
    Ch_DetalusLaikas->setText(Lng(428));
    Ch_NerodytiPertr->setText(Lng(429));
    Ch_NerodytiLangu->setText(Lng(430));
    LbDetalusLaikasSk->setText(Lng(771));
}

// The answer uses Qt's day-of-week numbering, from 1 for Monday to 7 for Sunday.
int TFormDienynas::IsoWeekday(TDateTime date) {
    return date.DateOnly().Date().dayOfWeek();
}

void TFormDienynas::RefreshLessonCalendar(TDateTime date) {
    // Every drawing starts with the buttons the options allow, the first one too.
    ApplyMoveRule();
    if (LessonCalendar) LessonCalendar->Refresh(date);
}

void TFormDienynas::BuildCalendarHeader(TDateTime monday) {
    if (LessonCalendar) LessonCalendar->BuildHeader(monday);
}

QString TFormDienynas::CalendarDayTitle(const QString& dayName, TDateTime date, const QString& colourName) {
    return LessonCalendar ? LessonCalendar->DayTitle(dayName, date, colourName) : QString();
}

QString TFormDienynas::WeekLessonIds(TDateTime monday, TDateTime sunday) {
    // Without a calendar the ID list is the single text "0", never empty.
    return LessonCalendar ? LessonCalendar->WeekLessonIds(monday, sunday) : QStringLiteral("0");
}

QString TFormDienynas::WeekTimetableRowIds(TDateTime monday, TDateTime sunday) {
    return LessonCalendar ? LessonCalendar->WeekEntryIds(monday, sunday) : QStringLiteral("0");
}

void TFormDienynas::ApplyWindowsOption() {
    const bool wasTicked = Ch_NerodytiLangu->isChecked();
    // The calendar may untick the box in code. setChecked emits no clicked signal, so the handler
    // is called by hand below.
    if (LessonCalendar) LessonCalendar->ApplyWindowsOption(Ch_NerodytiLangu);
    // Unticked by code: the box's own handler follows, as after a click.
    if (wasTicked && !Ch_NerodytiLangu->isChecked()) Ch_NerodytiLanguClick();
}

void TFormDienynas::FollowCalendarLanguage() {
    // The calendar follows a language change only while its tab is the current page.
    if (LessonCalendar && AdvPageControl1->currentWidget() == AdvTabSheetCalendar) LessonCalendar->FollowLanguage();
}

void TFormDienynas::Planner1PlannerPrev(QObject* /*sender*/) {
    if (LessonCalendar) LessonCalendar->PreviousWeek();
}

void TFormDienynas::Planner1PlannerNext(QObject* /*sender*/) {
    if (LessonCalendar) LessonCalendar->NextWeek();
}

void TFormDienynas::AdvGlowButtonRefreshLessonCalendarClick(QObject* sender) {
    // The flag is true for the refresh button and for Enter in the minutes field, and false after
    // an option change.
    if (LessonCalendar) LessonCalendar->RefreshButton(sender != nullptr);
}

void TFormDienynas::BuildCalendarTimeAxis(const QString& lessonIds, const QString& entryIds, TDateTime /*monday*/,
                                          TDateTime /*sunday*/) {
    // Only the two ID lists go on; the week's bounds are not used here.
    if (LessonCalendar) LessonCalendar->BuildTimeAxis(lessonIds, entryIds);
}

void TFormDienynas::LoadHeldLessons(const QString& lessonIds, TDateTime monday, TDateTime sunday) {
    if (LessonCalendar) LessonCalendar->LoadHeldLessons(lessonIds, monday, sunday);
}

void TFormDienynas::LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday) {
    if (LessonCalendar) LessonCalendar->LoadTimetableEntries(entryIds, monday, sunday);
}

void TFormDienynas::MergeCalendarItems() {
    if (LessonCalendar) LessonCalendar->MergeItems();
}

void TFormDienynas::AddCalendarItems(int itemNo, int position, TDateTime start, TDateTime end, const QString& title,
                                     const QByteArray& kind, bool test, bool substitutes,
                                     const LessonEventItem& record) {
    // Every argument is forwarded unchanged to the calendar.
    if (LessonCalendar) LessonCalendar->AddItem(itemNo, position, start, end, title, kind, test, substitutes, record);
}

QString TFormDienynas::CalendarItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed) {
    return LessonCalendar ? LessonCalendar->ItemCaption(start, end, name, changed) : QString();
}
void TFormDienynas::ClearChangedItems() {
    if (LessonCalendar) LessonCalendar->ClearChangedItems();
}

bool TFormDienynas::IsItemChanged(int number) {
    return LessonCalendar && LessonCalendar->IsItemChanged(number);
}

void TFormDienynas::MarkItemChanged(int number) {
    if (LessonCalendar) LessonCalendar->MarkItemChanged(number);
}

void TFormDienynas::Planner1ItemMove(QObject* /*sender*/, PlannerItem* item) {
    // A move and a resize both go through OnCalendarItemChanged.
    OnCalendarItemChanged(item);
}

void TFormDienynas::Planner1ItemSize(QObject* /*sender*/, PlannerItem* item) {
    OnCalendarItemChanged(item);
}

void TFormDienynas::OnCalendarItemChanged(PlannerItem* item) {
    // A null item is dropped here, so the calendar never receives one.
    if (LessonCalendar && item) LessonCalendar->ItemChanged(item);
}

int TFormDienynas::SecondWeekDay(int day) {
    // Days 1 to 7 map into the second week, so 3 gives 10. Any value outside 1 to 7, such as 0 or
    // 8, gives 0.
    return day >= 1 && day <= 7 ? day + 7 : 0;
}

void TFormDienynas::SaveTimetableRowMove(const CalendarMoves::TimetableRowMove& move, CalendarMoves::SaveTally& tally) {
    if (LessonCalendar) LessonCalendar->SaveTimetableRowMove(move, tally);
}

void TFormDienynas::AdvGlowButtonSaveLessonCalendarClick() {
    if (LessonCalendar) LessonCalendar->SaveMoves();
}

void TFormDienynas::AddBreakBand(TDateTime start, TDateTime end) {
    const auto timeOf = [](TDateTime value) {
        return QTime::fromString(Global::SqlTime(value), QStringLiteral("HH:mm:ss"));
    };
    // The band is a background item with number 0, in a light grey fill.
    PlannerItem band;
    band.Number = 0;
    band.Start = timeOf(start);
    // 00:00:00 is the planner's "no end" as well: the band reaches the bottom.
    band.End = QTime(0, 0);
    // The end is compared as SQL time text. Only an end of exactly midnight keeps the "no end"
    // value; for example, 10:45:00 becomes the band's end.
    if (Global::SqlTime(end) != QLatin1String("00:00:00")) band.End = timeOf(end);
    band.Background = true;
    band.Color = QColor(0xF5, 0xF5, 0xF5);
    // One copy goes into each position, so the band crosses every column of the planner.
    for (int position = 0; position < Planner1->positions(); ++position) {
        band.Position = position;
        Planner1->addItem(band);
    }
}

bool TFormDienynas::ShowBreaksAndWindows() const {
    // A box hides something only when it is both enabled and ticked. A ticked but disabled box
    // does not count. For example, with detailed time ticked both boxes are disabled, so this
    // returns true and saving is allowed.
    const auto hides = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
    return !hides(Ch_NerodytiPertr) && !hides(Ch_NerodytiLangu);
}

void TFormDienynas::ApplyMoveRule() {
    // Moves can be saved only when neither breaks nor windows are hidden, that is, on a full time
    // axis.
    const bool movable = ShowBreaksAndWindows();
    AdvGlowButtonSaveLessonCalendar->setEnabled(movable);
    Ch_14DFormat->setEnabled(movable);
}

void TFormDienynas::ApplyHideBoxesRule() {
    const bool detailed = Ch_DetalusLaikas->isChecked();
    Ch_NerodytiPertr->setEnabled(!detailed);
    // The windows box also needs ChPagalSemestra ticked; detailed time disables both boxes.
    Ch_NerodytiLangu->setEnabled(!detailed && ChPagalSemestra->isChecked());
}

namespace {

// What every option does after its own change: moves are allowed only on a full axis, and the
// shown week is drawn again (unsaved moves go).
void AfterOptionChange(TFormDienynas& window) {
    window.ApplyMoveRule();
    // The nullptr sender makes the calendar's RefreshButton receive false.
    window.AdvGlowButtonRefreshLessonCalendarClick(nullptr);
}

}  // namespace

void TFormDienynas::Ch_DetalusLaikasClick() {
    // Off the calendar tab a click changes nothing, and so does the call by hand from
    // ApplyWindowsOption.
    if (AdvPageControl1->currentWidget() != AdvTabSheetCalendar) return;
    const bool detailed = Ch_DetalusLaikas->isChecked();
    // The boxes' enabled states are set before AfterOptionChange, so ApplyMoveRule judges the new
    // states.
    ApplyHideBoxesRule();
    EdDetalusLaikasSk->setVisible(detailed);
    LbDetalusLaikasSk->setVisible(detailed);
    AfterOptionChange(*this);
}

void TFormDienynas::Ch_NerodytiPertrClick() {
    if (AdvPageControl1->currentWidget() != AdvTabSheetCalendar) return;
    AfterOptionChange(*this);
}

void TFormDienynas::Ch_NerodytiLanguClick() {
    if (AdvPageControl1->currentWidget() != AdvTabSheetCalendar) return;
    AfterOptionChange(*this);
}

void TFormDienynas::EdDetalusLaikasSkKeyPress(QChar key) {
    // The field is passed as sender, so this refresh counts as a button refresh (true).
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n'))
        AdvGlowButtonRefreshLessonCalendarClick(EdDetalusLaikasSk);
}

void TFormDienynas::Planner1ItemDblClick(QObject* /*sender*/, PlannerItem* item) {
    // The key is taken first: opening a lesson may redraw the week and remove the item.
    const qintptr key = item ? item->Key : 0;
    // A null item sends key 0.
    if (LessonCalendar) LessonCalendar->ItemDoubleClicked(key);
}

void TFormDienynas::Planner1PlannerDblClick(QObject* /*sender*/, int position, int fromSel, int toSel) {
    // The position and the selection bounds are forwarded unchanged.
    if (LessonCalendar) LessonCalendar->EmptyDoubleClicked(position, fromSel, toSel);
}
