// The register window's lesson calendar tab: its controls and captions, and the calendar members
// of TFormDienynas. The calendar itself (the week, the planner's caption and header, the ID
// lists, the navigation) lives in the timetable layer above the register; the window reaches it
// through the calendar DienynasServices().LessonCalendar makes for it, and each member here hands
// its work over. The steps of a drawing that later units fill are members of the window, so the
// calendar calls them through the window.
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts/Lng.h"
#include "platform/Planner.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"

namespace {

template <class W>
W* Named(QWidget* parent, const char* name) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

void TFormDienynas::BuildCalendarTab() {
    QWidget* tab = AdvTabSheetCalendar;
    AdvGlowButtonRefreshLessonCalendar = Named<QPushButton>(tab, "AdvGlowButtonRefreshLessonCalendar");
    connect(AdvGlowButtonRefreshLessonCalendar, &QPushButton::clicked, this,
            [this] { AdvGlowButtonRefreshLessonCalendarClick(AdvGlowButtonRefreshLessonCalendar); });
    AdvGlowButtonSaveLessonCalendar = Named<QPushButton>(tab, "AdvGlowButtonSaveLessonCalendar");
    Ch_14DFormat = Named<QCheckBox>(tab, "Ch_14DFormat");
    Ch_DetalusLaikas = Named<QCheckBox>(tab, "Ch_DetalusLaikas");
    EdDetalusLaikasSk = Named<QLineEdit>(tab, "EdDetalusLaikasSk");
    EdDetalusLaikasSk->setMaxLength(2);
    EdDetalusLaikasSk->setValidator(new QIntValidator(0, 99, EdDetalusLaikasSk));
    EdDetalusLaikasSk->setAlignment(Qt::AlignCenter);
    EdDetalusLaikasSk->setPlaceholderText(QStringLiteral("0"));
    EdDetalusLaikasSk->setFixedWidth(32);
    EdDetalusLaikasSk->hide();
    LbDetalusLaikasSk = Named<QLabel>(tab, "LbDetalusLaikasSk");
    Ch_NerodytiPertr = Named<QCheckBox>(tab, "Ch_NerodytiPertr");
    Ch_NerodytiPertr->setChecked(true);
    Ch_NerodytiLangu = Named<QCheckBox>(tab, "Ch_NerodytiLangu");
    Ch_NerodytiLangu->setChecked(true);

    Planner1 = Named<Planner>(tab, "Planner1");
    Planner1->setPositions(7);
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPixelSize(13);
    Planner1->setCaptionFont(captionFont);
    connect(Planner1, &Planner::prevClicked, this, [this] { Planner1PlannerPrev(Planner1); });
    connect(Planner1, &Planner::nextClicked, this, [this] { Planner1PlannerNext(Planner1); });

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

    if (const auto& makeCalendar = DienynasServices().LessonCalendar) LessonCalendar = makeCalendar(*this);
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

int TFormDienynas::IsoWeekday(TDateTime date) {
    return date.DateOnly().Date().dayOfWeek();
}

void TFormDienynas::RefreshLessonCalendar(TDateTime date) {
    if (LessonCalendar) LessonCalendar->Refresh(date);
}

void TFormDienynas::BuildCalendarHeader(TDateTime monday) {
    if (LessonCalendar) LessonCalendar->BuildHeader(monday);
}

QString TFormDienynas::CalendarDayTitle(const QString& dayName, TDateTime date, const QString& colourName) {
    return LessonCalendar ? LessonCalendar->DayTitle(dayName, date, colourName) : QString();
}

QString TFormDienynas::WeekLessonIds(TDateTime monday, TDateTime sunday) {
    return LessonCalendar ? LessonCalendar->WeekLessonIds(monday, sunday) : QStringLiteral("0");
}

QString TFormDienynas::WeekTimetableRowIds(TDateTime monday, TDateTime sunday) {
    return LessonCalendar ? LessonCalendar->WeekEntryIds(monday, sunday) : QStringLiteral("0");
}

void TFormDienynas::ApplyWindowsOption() {
    if (LessonCalendar) LessonCalendar->ApplyWindowsOption(Ch_NerodytiLangu);
}

void TFormDienynas::Planner1PlannerPrev(QObject* /*sender*/) {
    if (LessonCalendar) LessonCalendar->PreviousWeek();
}

void TFormDienynas::Planner1PlannerNext(QObject* /*sender*/) {
    if (LessonCalendar) LessonCalendar->NextWeek();
}

void TFormDienynas::AdvGlowButtonRefreshLessonCalendarClick(QObject* sender) {
    if (LessonCalendar) LessonCalendar->RefreshButton(sender != nullptr);
}

void TFormDienynas::BuildCalendarTimeAxis(const QString& /*lessonIds*/, const QString& /*entryIds*/,
                                          TDateTime /*monday*/, TDateTime /*sunday*/) {}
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
    if (LessonCalendar) LessonCalendar->AddItem(itemNo, position, start, end, title, kind, test, substitutes, record);
}

QString TFormDienynas::CalendarItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed) {
    return LessonCalendar ? LessonCalendar->ItemCaption(start, end, name, changed) : QString();
}
void TFormDienynas::ClearChangedItems() {}
