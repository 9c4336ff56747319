/*
 * Builds a sample teaching week in the Planner widget and runs the application's event loop on it.
 * The caption, the day titles from DayTitle and the list of slot times are set first. Grey
 * background bands for the break rows follow, then the lessons, each made by Item with the next
 * number from its counter. The window is then fitted to the screen's free area and shown.
 */
#include "PlannerSample.h"

#include <QApplication>
#include <QScreen>

#include "platform/Planner.h"

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor InfoBk(0xFF, 0xFF, 0xE1);
const QColor SkyBlue(0xA6, 0xCA, 0xF0);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Red(0xFF, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);

// Returns two centred paragraphs in one colour: the day's name at 10pt, then its date in
// parentheses at 8pt. Only today's paragraphs carry the light green background.
QString DayTitle(const QString& name, const QString& date, const QString& color, bool today) {
    const QString paragraph =
        today
            ? QStringLiteral(R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "%1" size = "%2">%3</FONT></p>)")
            : QStringLiteral(R"(<p align ="center"><FONT color = "%1" size = "%2">%3</FONT></p>)");
    return paragraph.arg(color, QStringLiteral("10pt"), name) +
           paragraph.arg(color, QStringLiteral("8pt"), QStringLiteral("(") + date + QStringLiteral(")"));
}

PlannerItem Item(int position, QTime start, QTime end, const QString& caption, const QString& text, QColor color,
                 QColor colorTo, QColor track) {
    // The counter is shared by every call and never reset, so the first item gets 1, the next 2,
    // and so on.
    static int number = 0;
    PlannerItem item;
    item.Number = ++number;
    item.Position = position;
    item.Start = start;
    item.End = end;
    item.Caption = caption;
    item.Text = text;
    item.Color = color;
    item.ColorTo = colorTo;
    item.TrackColor = track;
    // Selection leaves the track bar's colour as it is.
    item.TrackSelectColor = track;
    return item;
}

}  // namespace

int ShowPlannerSample() {
    Planner planner;
    planner.setWindowTitle(QStringLiteral("Pamokų kalendorius"));
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPixelSize(13);
    planner.setCaptionFont(captionFont);
    planner.setNavigatorHints(QStringLiteral("Ankstesnė savaitė"), QStringLiteral("Kita savaitė"));
    planner.setCaptionHtml(QStringLiteral(
        R"(Laikotarpis: <b>2024-09-02 - 2024-09-08</b>  (Spalvos (<FONT bgcolor = "clSilver" >be kontrolinio</FONT> / )"
        R"(<FONT bgcolor = "clInfoBk" >kontrolinis</FONT>) <FONT bgcolor = "#6699CC" >tvarkaraštis</FONT>, )"
        R"(<FONT bgcolor = "clLime" >pravesta pagal tvarkaraštį</FONT>, )"
        R"(<FONT bgcolor = "clYellow" >pravesta ne pagal tvarkaraštį</FONT>))"));
    const QStringList names{"Pirmadienis",  "Antradienis", "Trečiadienis", "Ketvirtadienis",
                            "Penktadienis", "Šeštadienis", "Sekmadienis"};
    // The first caption is a single space, placed ahead of the seven day titles.
    QStringList header{QStringLiteral(" ")};
    // Monday to Friday (days 0 to 4) are titled in black and the weekend in red. Only day 2 is
    // marked as today, and day + 2 gives the date's last digit.
    for (int day = 0; day < 7; ++day)
        header << DayTitle(names[day], QStringLiteral("2024-09-0%1").arg(day + 2),
                           day < 5 ? QStringLiteral("clBlack") : QStringLiteral("clRed"), day == 2);
    planner.setHeaderCaptions(header);

    // Slot starts and ends: lesson rows with break rows between them.
    const QList<QTime> times{QTime(8, 0),   QTime(8, 45),  QTime(8, 55),  QTime(9, 40),  QTime(9, 50),
                             QTime(10, 35), QTime(10, 55), QTime(11, 40), QTime(11, 50), QTime(12, 35)};
    planner.setTimeList(times);
    // With ten times, last is 9.
    const int last = static_cast<int>(times.size()) - 1;
    planner.setDisplay(40, 0, last, 0, last, 0);

    // One item is reused for every band. Each addItem call gets a copy of its current position and
    // times, while Background and Color stay the same.
    PlannerItem band;
    band.Background = true;
    band.Color = QColor(0xF5, 0xF5, 0xF5);
    for (int day = 0; day < 7; ++day) {
        band.Position = day;
        // Row starts at 1 and steps by 2, so the bands cover times[1]–[2], [3]–[4], [5]–[6] and
        // [7]–[8]. These are the four breaks, and the loop ends once row + 1 reaches 10.
        for (int row = 1; row + 1 < times.size(); row += 2) {
            band.Start = times[row];
            band.End = times[row + 1];
            planner.addItem(band);
        }
        band.Start = times.last();  // the row after the end of the day
        band.End = QTime(0, 0);
        planner.addItem(band);
    }

    planner.addItem(Item(0, QTime(8, 0), QTime(8, 45), "08:00 - 08:45", "Matematika 5a\nTema: trupmenų sudėtis", Silver,
                         Lime, Lime));
    planner.addItem(Item(0, QTime(8, 55), QTime(9, 40), "08:55 - 09:40 [Pagrindinis]",
                         "Lietuvių kalba 6b\nKabinetas: 204", Silver, SkyBlue, SkyBlue));
    // The two day-1 items overlap from 8:55 to 9:40, so they are drawn side by side.
    planner.addItem(Item(1, QTime(8, 0), QTime(9, 40), "08:00 - 09:40", "Fizika 8a\nUžduotis: pratimai 15–18", Silver,
                         Yellow, Blue));
    planner.addItem(Item(1, QTime(8, 55), QTime(9, 40), "08:55 - 09:40 [Pagrindinis]",
                         "Chemija 8a\nŠaltinis: vadovėlis", Silver, SkyBlue, SkyBlue));
    PlannerItem now =
        Item(2, QTime(9, 50), QTime(10, 35), "09:50 - 10:35", "Istorija 7c (vyksta dabar)", Silver, Lime, Lime);
    // This is the only flashing item in the sample.
    now.Flashing = true;
    planner.addItem(now);
    planner.addItem(Item(3, QTime(10, 55), QTime(11, 40), "10:55 - 11:40 [Rudens tvarkaraštis]",
                         "Geografija 5a\nPavaduoja: Žemaitė Šiaulytė", InfoBk, White, SkyBlue));
    planner.addItem(Item(4, QTime(8, 55), QTime(10, 35), "08:55 - 10:35 * [Šiaurės]",
                         "Dailė 6a\nMokytoja: Ąžuolė Čiurlionytė", Silver, MoneyGreen, Red));

    planner.setGeometry(planner.screen()->availableGeometry());
    planner.show();
    return QApplication::exec();
}
