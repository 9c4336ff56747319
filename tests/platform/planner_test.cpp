// The week planner driven by real mouse events at its items' and cells' rectangles: moves,
// resizes, double clicks on items and on selected rows, background items, placement on a time
// list that is not a grid, side-bar labels, plain item captions, flashing, and a listener that
// rebuilds every item from inside the planner's signal.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "platform/Planner.h"

namespace {

QTime T(int hour, int minute = 0) {
    return QTime(hour, minute);
}

// What the planner reported, one line per signal.
struct Report {
    QString Signal;
    int Number = 0;
    int Position = 0;
    QTime Start;
    QTime End;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << r.Signal.toStdString() << " #" << r.Number << " @" << r.Position << " "
               << r.Start.toString().toStdString() << "-" << r.End.toString().toStdString();
}

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        planner.resize(800, 420);
        planner.setPositions(7);
        planner.setTimeList(Times);
        planner.setDisplay(40, 0, 4, 0, 4, 0);
        AddItems();
        QObject::connect(&planner, &Planner::itemMoved, [this](PlannerItem* i) { Record("moved", i); });
        QObject::connect(&planner, &Planner::itemResized, [this](PlannerItem* i) { Record("resized", i); });
        QObject::connect(&planner, &Planner::itemDoubleClicked, [this](PlannerItem* i) { Record("double", i); });
        QObject::connect(&planner, &Planner::emptyDoubleClicked, [this](int position, int from, int to) {
            Reports.push_back({QStringLiteral("empty"), 0, position, Times.value(from), Times.value(to)});
            EmptyRows.push_back({from, to});
        });
        planner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&planner));
    }

    // Monday 08:00-09:00 (row 0) and Tuesday 09:00-11:00 (rows 1 and 2).
    void AddItems() {
        PlannerItem monday;
        monday.Number = 1;
        monday.Position = 0;
        monday.Start = T(8);
        monday.End = T(9);
        monday.Key = 101;
        Monday = planner.addItem(monday);
        PlannerItem tuesday;
        tuesday.Number = 2;
        tuesday.Position = 1;
        tuesday.Start = T(9);
        tuesday.End = T(11);
        tuesday.Key = 102;
        Tuesday = planner.addItem(tuesday);
    }

    void Record(const char* signal, const PlannerItem* item) {
        Reports.push_back({QString::fromLatin1(signal), item->Number, item->Position, item->Start, item->End});
    }

    QWidget* View() const { return planner.viewport(); }
    QPoint Cell(int position, int row) const { return planner.cellRect(position, row).center(); }
    int ColumnWidth() const { return planner.cellRect(1, 0).left() - planner.cellRect(0, 0).left(); }

    // Press, move in two steps with the button held, release.
    void DragFromTo(const QPoint& from, const QPoint& to) {
        QTest::mousePress(View(), Qt::LeftButton, {}, from);
        QTest::mouseMove(View(), (from + to) / 2);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
    }
    // A real double click: press and release, then the second press as a double click, release.
    void DoubleClick(const QPoint& pos) {
        QTest::mouseClick(View(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(View(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, pos);
    }

    const QList<QTime> Times{T(8), T(9), T(10), T(11), T(12)};
    Planner planner;
    PlannerItem* Monday = nullptr;
    PlannerItem* Tuesday = nullptr;
    std::vector<Report> Reports;
    std::vector<std::pair<int, int>> EmptyRows;
};

TEST_F(PlannerTest, ADragMovesTheItemByWholeCellsAndReportsOnceOnRelease) {
    struct Case {
        const char* name;
        int item;  // 1 Monday, 2 Tuesday
        int columns;
        int rows;
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {"one column right, two rows down", 1, 1, 2, {{"moved", 1, 1, T(10), T(11)}}},
        // Two rows long from row 3: its end boundary (5) lies past the list.
        {"down past the list", 2, 0, 2, {{"moved", 2, 1, T(11), T(0)}}},
        {"left and up", 2, -1, -1, {{"moved", 2, 0, T(8), T(10)}}},
        {"beyond the last row it stops at the last row", 1, 0, 9, {{"moved", 1, 0, T(12), T(0)}}},
        {"a small move inside the same cell", 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        planner.clearItems();
        AddItems();
        Reports.clear();
        PlannerItem* item = c.item == 1 ? Monday : Tuesday;
        const QPoint from = planner.itemRect(item).center();
        const QPoint to = c.columns == 0 && c.rows == 0
                              ? from + QPoint(6, 8)
                              : from + QPoint(c.columns * ColumnWidth(), std::min(c.rows, 4) * 40);
        DragFromTo(from, c.rows > 4 ? QPoint(to.x(), planner.viewport()->height() - 2) : to);
        EXPECT_EQ(Reports, c.reports) << c.name;
        if (!c.reports.empty()) {
            // The item itself holds the new fields, and is drawn there.
            EXPECT_EQ(item->Position, c.reports[0].Position) << c.name;
            EXPECT_EQ(item->Start, c.reports[0].Start) << c.name;
            EXPECT_TRUE(
                planner.cellRect(item->Position, Times.indexOf(item->Start)).contains(planner.itemRect(item).topLeft()))
                << c.name;
        }
    }

    // A click without movement reports nothing; moves the program asks for report as drags do.
    Reports.clear();
    QTest::mouseClick(View(), Qt::LeftButton, {}, planner.itemRect(Monday).center());
    EXPECT_EQ(planner.selectedItem(), Monday);
    planner.moveItem(Monday, 6, 1);
    planner.moveItem(Monday, 6, 1);  // already there
    planner.moveItem(Monday, 7, 0);  // no such position
    EXPECT_EQ(Reports, (std::vector<Report>{{"moved", 1, 6, T(9), T(10)}}));
}

TEST_F(PlannerTest, DraggingAnEdgeChangesOnlyThatEndAtARowBoundary) {
    const auto top = [&] { return planner.itemRect(Tuesday).topLeft() + QPoint(20, 1); };
    const auto bottom = [&] { return planner.itemRect(Tuesday).bottomLeft() + QPoint(20, -1); };

    QTest::mouseClick(View(), Qt::LeftButton, {}, top());  // an edge clicked, not dragged
    DragFromTo(top(), top() - QPoint(0, 38));              // boundary 1 -> 0
    DragFromTo(bottom(), bottom() + QPoint(0, 42));        // boundary 3 -> 4
    DragFromTo(bottom(), bottom() + QPoint(0, 40));        // boundary 4 -> 5: past the list, no end
    DragFromTo(top(), bottom() + QPoint(0, 80));           // the top stops one row above the end
    EXPECT_EQ(Reports, (std::vector<Report>{{"resized", 2, 1, T(8), T(11)},
                                            {"resized", 2, 1, T(8), T(12)},
                                            {"resized", 2, 1, T(8), T(0)},
                                            {"resized", 2, 1, T(12), T(0)}}));
    EXPECT_EQ(planner.itemRect(Tuesday).bottom(), planner.cellRect(1, 4).bottom());
}

TEST_F(PlannerTest, DoubleClicksReportTheItemOrTheSelectedRows) {
    DoubleClick(planner.itemRect(Monday).center());

    // Rows 1 and 2 of Wednesday selected by a drag, then a double click inside the selection.
    DragFromTo(Cell(2, 1), Cell(2, 2));
    DoubleClick(Cell(2, 1));
    // Nothing dragged: the clicked row alone; a drag upwards selects the same run.
    DoubleClick(Cell(5, 0));
    DragFromTo(Cell(3, 3), Cell(3, 0));
    DoubleClick(Cell(3, 2));
    // A press outside the selection starts a new one.
    DoubleClick(Cell(4, 2));
    // A run that reaches the last row has no end time: nothing is sent.
    DragFromTo(Cell(4, 3), Cell(4, 4));
    DoubleClick(Cell(4, 3));
    DoubleClick(Cell(6, 4));

    EXPECT_EQ(Reports, (std::vector<Report>{{"double", 1, 0, T(8), T(9)},
                                            {"empty", 0, 2, T(9), T(11)},
                                            {"empty", 0, 5, T(8), T(9)},
                                            {"empty", 0, 3, T(8), T(12)},
                                            {"empty", 0, 4, T(10), T(11)}}));
    EXPECT_EQ(EmptyRows, (std::vector<std::pair<int, int>>{{1, 3}, {0, 1}, {0, 4}, {2, 3}}));
}

TEST_F(PlannerTest, BackgroundItemsAreDrawnButNeverHit) {
    PlannerItem band;
    band.Background = true;
    band.Color = QColor(0xF5, 0xF5, 0xF5);
    band.Position = 3;
    band.Start = T(10);
    band.End = T(10, 30);
    PlannerItem* shortBand = planner.addItem(band);
    band.Position = 2;
    band.Start = T(12);
    band.End = T(0);  // no end
    PlannerItem* endOfDay = planner.addItem(band);

    // Under a normal item, the band does not narrow it.
    PlannerItem lesson;
    lesson.Number = 3;
    lesson.Position = 3;
    lesson.Start = T(10);
    lesson.End = T(11);
    PlannerItem* onBand = planner.addItem(lesson);
    EXPECT_EQ(planner.itemRect(onBand).width(), planner.cellRect(3, 2).width() - 3);

    EXPECT_EQ(planner.itemRect(shortBand).top(), planner.cellRect(3, 2).top());
    EXPECT_EQ(planner.itemRect(shortBand).height(), 20);
    EXPECT_EQ(planner.itemRect(endOfDay).top(), planner.cellRect(2, 4).top());
    EXPECT_EQ(planner.itemRect(endOfDay).bottom(), planner.cellRect(2, 4).bottom());

    planner.clearItems();
    shortBand = planner.addItem([] {
        PlannerItem b;
        b.Background = true;
        b.Position = 3;
        b.Start = T(10);
        b.End = T(11);
        return b;
    }());
    DragFromTo(Cell(3, 2), Cell(3, 3));  // selects rows 2 and 3 as if the band were not there
    EXPECT_EQ(planner.selectedItem(), nullptr);
    DoubleClick(Cell(3, 2));
    planner.moveItem(shortBand, 0, 0);
    EXPECT_EQ(Reports, (std::vector<Report>{{"empty", 0, 3, T(10), T(12)}}));
    EXPECT_EQ(shortBand->Position, 3);
}

TEST_F(PlannerTest, TimesArePlacedInProportionOnTheTimeList) {
    struct Case {
        const char* name;
        QTime start;
        QTime end;
        double top;  // in rows
        double bottom;
    };
    const Case cases[] = {
        {"between two list times", T(8, 30), T(9), 0.5, 1},
        {"inside rows of their own", T(10, 15), T(11, 45), 2.25, 3.75},
        {"before the first time: at the top", T(7), T(9), 0, 1},
        {"at the last time: the last row, one row high", T(12), T(0), 4, 5},
        {"after the last time", T(12, 30), T(13), 4, 5},
    };
    planner.clearItems();
    const int rowZero = planner.cellRect(0, 0).top();
    for (const Case& c : cases) {
        PlannerItem item;
        item.Position = 6;
        item.Start = c.start;
        item.End = c.end;
        planner.clearItems();
        const QRect rect = planner.itemRect(planner.addItem(item));
        EXPECT_EQ(rect.top() - 1, rowZero + qRound(c.top * 40)) << c.name;
        EXPECT_EQ(rect.bottom() + 1, rowZero + qRound(c.bottom * 40)) << c.name;
    }

    // Two that overlap share the column side by side.
    planner.clearItems();
    AddItems();
    planner.moveItem(Monday, 1, 2);
    const QRect left = planner.itemRect(Tuesday);
    const QRect right = planner.itemRect(Monday);
    EXPECT_LT(left.right(), right.left());
    EXPECT_GE(left.left(), planner.cellRect(1, 0).left());
    EXPECT_LE(right.right(), planner.cellRect(1, 0).right());

    // An empty list draws and hits nothing; the items stay and come back with a list.
    planner.setTimeList({});
    EXPECT_TRUE(planner.itemRect(Monday).isEmpty());
    EXPECT_TRUE(planner.cellRect(0, 0).isEmpty());
    EXPECT_EQ(planner.items(), (QList<PlannerItem*>{Monday, Tuesday}));
    DoubleClick(QPoint(30, 30));
    DragFromTo(QPoint(30, 30), QPoint(300, 200));
    planner.moveItem(Monday, 0, 0);
    EXPECT_EQ(Reports.size(), 1u);  // the move above
    planner.setTimeList(Times);
    EXPECT_FALSE(planner.itemRect(Monday).isEmpty());
}

// Four lessons side by side on Thursday of a narrow planner: their column widens for the longest
// words of their captions and titles, the other columns share the rest, and only the row they lie
// in grows until each shows its caption and title whole (with the whole text shown: every line).
TEST_F(PlannerTest, SideBySideItemsGetTheWidthAndTheRowTheirCaptionsAndTitlesNeed) {
    planner.clearItems();
    const QString caption = QStringLiteral("09:00 - 10:00 [Pagrindinis]");
    const QString title = QStringLiteral("informacinės technologijos");
    const QString text = title + QStringLiteral("\nVeikla: Pamoka\nFailai: labai_ilgas_failo_pavadinimas.docx");
    QList<PlannerItem*> side;
    for (int i = 0; i < 4; ++i) {
        PlannerItem item;
        item.Number = 10 + i;
        item.Position = 3;
        item.Start = T(9);
        item.End = T(10);
        item.Caption = caption;
        item.Text = text;
        side << planner.addItem(item);
    }
    QFont bold = planner.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold), metrics(planner.font());
    const int longestWord = std::max(boldMetrics.horizontalAdvance(QStringLiteral("[Pagrindinis]")),
                                     metrics.horizontalAdvance(QStringLiteral("technologijos")));
    const auto wrapped = [](const QFontMetrics& m, const QString& s, int width) {
        return m.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, s).height();
    };
    const auto fits = [&](const QRect& box, const QString& body) {  // the box less its margins
        const int width = box.width() - 11;
        return box.height() - 4 >= wrapped(boldMetrics, caption, width) + 3 + wrapped(metrics, body, width);
    };

    for (const PlannerItem* item : side) {
        const QRect box = planner.itemRect(item);
        EXPECT_GE(box.width() - 11, longestWord) << item->Number;
        EXPECT_TRUE(fits(box, title)) << item->Number;
        EXPECT_FALSE(fits(box, text)) << "only the caption and title get the room";
    }
    const int others = planner.cellRect(0, 0).width();
    for (const int position : {1, 2, 4, 5, 6}) EXPECT_NEAR(planner.cellRect(position, 0).width(), others, 1);
    EXPECT_GT(planner.cellRect(3, 0).width(), others);
    EXPECT_EQ(planner.cellRect(0, 0).height(), 40) << "rows without such items keep the display's height";
    EXPECT_EQ(planner.cellRect(0, 2).height(), 40);
    EXPECT_GT(planner.cellRect(0, 1).height(), 40);

    planner.setWholeTextShown(true);
    for (const PlannerItem* item : side) EXPECT_TRUE(fits(planner.itemRect(item), text)) << item->Number;
    EXPECT_EQ(planner.cellRect(0, 0).height(), 40);

    // The uneven grid is hit where it is drawn.
    DoubleClick(planner.itemRect(side[2]).center());
    DoubleClick(Cell(4, 1));
    EXPECT_EQ(Reports, (std::vector<Report>{{"double", 12, 3, T(9), T(10)}, {"empty", 0, 4, T(9), T(10)}}));
}

// A register renamed to one word of 200 letters: the word breaks inside its column, which keeps
// the width of the other days, and its row grows for the broken lines.
TEST_F(PlannerTest, AWordLongerThanItsColumnBreaksInsideItAndTheOtherDaysKeepTheirWidth) {
    planner.clearItems();
    PlannerItem item;
    item.Number = 20;
    item.Position = 2;
    item.Start = T(9);
    item.End = T(10);
    item.Caption = QStringLiteral("09:00 - 10:00");
    item.Text = QString(200, QLatin1Char('M'));
    const PlannerItem* word = planner.addItem(item);
    const int others = planner.cellRect(0, 1).width();
    for (int position = 1; position < 7; ++position)
        EXPECT_NEAR(planner.cellRect(position, 1).width(), others, 1) << position;
    const QRect column = planner.cellRect(2, 1);
    const QRect box = planner.itemRect(word);
    EXPECT_GE(box.left(), column.left());
    EXPECT_LE(box.right(), column.right());
    EXPECT_GT(box.height(), 3 * QFontMetrics(planner.font()).lineSpacing()) << "the row grows for the broken word";
}

TEST_F(PlannerTest, TheSideBarLabelsEveryTextStepRowFromTheFirstShown) {
    const QList<QTime> times{T(8), T(8, 45), T(8, 55), T(9, 40), T(9, 50), T(10, 35), T(10, 45)};
    planner.setTimeList(times);
    struct Case {
        int start;
        int end;
        int textStep;
        QStringList labels;  // rows 0..6
    };
    const QStringList all{"08:00", "08:45", "08:55", "09:40", "09:50", "10:35", "10:45"};
    const Case cases[] = {
        {0, 6, 0, all},
        {0, 6, 1, all},
        {0, 6, 3, {"08:00", "", "", "09:40", "", "", "10:45"}},
        {1, 5, 3, {"", "08:45", "", "", "09:50", "", ""}},
        {-1, -1, 0, {"", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        planner.setDisplay(30, c.start, c.end, 0, 6, c.textStep);
        QStringList labels;
        for (int row = 0; row < times.size(); ++row) labels << planner.rowLabel(row);
        EXPECT_EQ(labels, c.labels) << c.start << ".." << c.end << " step " << c.textStep;
    }
}

TEST_F(PlannerTest, ItemCaptionsAndTextsAreDrawnAsTyped) {
    planner.clearItems();
    PlannerItem item;
    item.Position = 2;
    item.Start = T(9);
    item.End = T(11);
    item.Color = Qt::white;
    // The ink of the caption line, in the item's own columns.
    const auto inkWidth = [&](const QString& caption) {
        planner.clearItems();
        item.Caption = caption;
        const QRect rect = planner.itemRect(planner.addItem(item));
        const QImage image = planner.viewport()->grab().toImage();
        int first = rect.right(), last = rect.left();
        for (int y = rect.top() + 2; y < rect.top() + 2 + QFontMetrics(planner.font()).height(); ++y)
            for (int x = rect.left() + 2; x < rect.right() - 2; ++x)
                if (qGray(image.pixel(x, y)) < 110) first = std::min(first, x), last = std::max(last, x);
        return last - first;
    };
    const int literal = inkWidth(QStringLiteral("<b>x</b>"));
    const int x = inkWidth(QStringLiteral("x"));
    EXPECT_GT(x, 0);
    EXPECT_GT(literal, 4 * x);  // "<b>", "x" and "</b>", not a bold x
}

TEST_F(PlannerTest, FlashingRunsATimerOnlyWhileAFlashingItemIsShown) {
    EXPECT_FALSE(planner.flashTimerActive());
    Tuesday->Flashing = true;
    planner.updateItems();
    EXPECT_TRUE(planner.flashTimerActive());
    planner.hide();
    EXPECT_FALSE(planner.flashTimerActive());
    EXPECT_FALSE(planner.flashLit());
    planner.show();
    EXPECT_TRUE(planner.flashTimerActive());
    planner.setDisplay(40, 3, 4, 0, 4, 0);  // its rows are not shown
    EXPECT_FALSE(planner.flashTimerActive());
    planner.setDisplay(40, 0, 4, 0, 4, 0);
    planner.clearItems();
    EXPECT_FALSE(planner.flashTimerActive());
}

// Changes inside beginUpdate .. endUpdate (nested) are laid out once, at the last end: the scroll
// range and the flash timer follow only then, and then as they would have without the lock.
TEST_F(PlannerTest, ChangesInsideAnUpdateAreLaidOutAtItsLastEnd) {
    const auto fill = [&] {
        planner.clearItems();
        for (int i = 0; i < 7; ++i) {
            PlannerItem item;
            item.Number = i + 1;
            item.Position = i;
            item.Start = T(8 + i % 4);
            item.End = T(9 + i % 4);
            item.Text = QStringList(30, QStringLiteral("eilutė")).join(QLatin1Char('\n'));
            item.Flashing = i == 6;
            planner.addItem(item);
        }
        planner.setWholeTextShown(true);  // the rows grow for the long texts
    };
    QScrollBar* bar = planner.verticalScrollBar();
    ASSERT_EQ(bar->maximum(), 0);
    {
        const PlannerUpdate outer(&planner);
        {
            const PlannerUpdate inner(&planner);
            fill();
        }
        EXPECT_EQ(bar->maximum(), 0);
        EXPECT_FALSE(planner.flashTimerActive());
        EXPECT_FALSE(planner.itemRect(planner.items().back()).isEmpty()) << "asked, it is laid out already";
    }
    const int laidOut = bar->maximum();
    EXPECT_GT(laidOut, 0);
    EXPECT_TRUE(planner.flashTimerActive());
    planner.setWholeTextShown(false);
    fill();
    EXPECT_EQ(bar->maximum(), laidOut);
}

TEST_F(PlannerTest, AListenerMayRebuildEveryItemFromInsideTheSignal) {
    // As the calendar does when it refuses a move: clear the week and draw it again.
    int rebuilds = 0;
    const auto rebuild = [&](PlannerItem* item) {
        EXPECT_EQ(item->Key, item->Number == 1 ? 101 : 102);
        planner.clearItems();
        EXPECT_TRUE(planner.items().isEmpty());
        EXPECT_EQ(item->Key, item->Number == 1 ? 101 : 102);  // still readable inside the handler
        AddItems();
        ++rebuilds;
    };
    QObject::connect(&planner, &Planner::itemMoved, rebuild);
    QObject::connect(&planner, &Planner::itemResized, rebuild);
    QObject::connect(&planner, &Planner::itemDoubleClicked, rebuild);

    DragFromTo(planner.itemRect(Monday).center(), planner.itemRect(Monday).center() + QPoint(ColumnWidth(), 0));
    DragFromTo(planner.itemRect(Tuesday).bottomLeft() + QPoint(20, -1),
               planner.itemRect(Tuesday).bottomLeft() + QPoint(20, 40));
    DoubleClick(planner.itemRect(Monday).center());
    // The new items are in their old places and work as before.
    DragFromTo(planner.itemRect(Monday).center(), planner.itemRect(Monday).center() + QPoint(0, 40));
    EXPECT_EQ(rebuilds, 4);
    EXPECT_EQ(Reports.size(), 4u);
    EXPECT_EQ(planner.items().size(), 2);
    EXPECT_EQ(planner.items()[0]->Start, T(8));
    EXPECT_EQ(planner.selectedItem(), nullptr);
}

TEST_F(PlannerTest, TheFrameShowsItsMarkupAndSendsPreviousAndNext) {
    int previous = 0, next = 0;
    QObject::connect(&planner, &Planner::prevClicked, [&] { ++previous; });
    QObject::connect(&planner, &Planner::nextClicked, [&] { ++next; });
    planner.setNavigatorHints(QStringLiteral("Ankstesnė savaitė"), QStringLiteral("Kita savaitė"));
    auto* prevButton = planner.findChild<QToolButton*>(QStringLiteral("PlannerPrev"));
    auto* nextButton = planner.findChild<QToolButton*>(QStringLiteral("PlannerNext"));
    ASSERT_TRUE(prevButton && nextButton);
    EXPECT_EQ(prevButton->toolTip(), QStringLiteral("Ankstesnė savaitė"));
    EXPECT_EQ(nextButton->toolTip(), QStringLiteral("Kita savaitė"));
    QTest::mouseClick(nextButton, Qt::LeftButton);
    QTest::mouseClick(nextButton, Qt::LeftButton);
    QTest::mouseClick(prevButton, Qt::LeftButton);
    EXPECT_EQ(std::make_pair(previous, next), std::make_pair(1, 2));

    // Today's title paints its column of the header green, the other columns keep the header's colour.
    const QString plain =
        QStringLiteral(R"(<p align ="center"><FONT color = "clBlack" size = "10pt">Pirmadienis</FONT></p>)"
                       R"(<p align ="center"><FONT color = "clBlack" size = "8pt">(2024-09-02)</FONT></p>)");
    const QString today = QStringLiteral(
        R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "clBlack" size = "10pt">Antradienis</FONT></p>)"
        R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "clBlack" size = "8pt">(2024-09-03)</FONT></p>)");
    planner.setHeaderCaptions({QStringLiteral(" "), plain, today});
    auto* header = planner.findChild<QWidget*>(QStringLiteral("PlannerHeader"));
    ASSERT_TRUE(header);
    const QImage image = header->grab().toImage();
    const int side = planner.viewport()->geometry().left() - header->geometry().left();
    const int y = header->height() / 2;
    EXPECT_EQ(QColor(image.pixel(side + planner.cellRect(1, 0).left() + 4, y)), QColor(0xCC, 0xFF, 0xCC));
    EXPECT_NE(QColor(image.pixel(side + planner.cellRect(0, 0).left() + 4, y)), QColor(0xCC, 0xFF, 0xCC));
    EXPECT_GE(header->height(), 2 * QFontMetrics(planner.font()).height());  // two lines of title
}

}  // namespace
