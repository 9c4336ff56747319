// Plain and rich-text cells of the string grid: a plain cell is sized, painted and hinted as its
// literal text, in data rows and in the header row; a marked cell is drawn as rich text and its
// header section takes the markup's height.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTextDocument>

#include "platform/AdvGrid.h"

namespace {

// What is drawn inside rect of image, as the first and last column with a pixel that stands
// out from the pixel of its own line at the rect's left edge (a header's background is a
// gradient from top to bottom); {-1, -1} when nothing is.
std::pair<int, int> Ink(const QImage& image, const QRect& rect) {
    int left = -1, right = -1;
    const int reference = rect.left() + 2;
    for (int x = rect.left() + 3; x < rect.right() - 3; ++x)
        for (int y = rect.top() + 2; y < rect.bottom() - 2; ++y) {
            const QColor a = image.pixelColor(x, y), b = image.pixelColor(reference, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 120) {
                if (left < 0) left = x;
                right = x;
                break;
            }
        }
    return {left, right};
}

int InkWidth(const QImage& image, const QRect& rect) {
    const auto [left, right] = Ink(image, rect);
    return left < 0 ? 0 : right - left + 1;
}

// How a tool tip shows the text: rich text when it reads as such, else as it stands.
QString ShownAsToolTip(const QString& tip) {
    QTextDocument doc;
    if (Qt::mightBeRichText(tip))
        doc.setHtml(tip);
    else
        doc.setPlainText(tip);
    return doc.toPlainText();
}

class AdvGridRichTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(900, 300);
        grid.SetColCount(6);
        grid.SetRowCount(4);
        grid.SetFixedCols(0);
        grid.HintShowCells = true;
        for (int col = 0; col < 6; ++col) grid.SetColWidths(col, 140);
        // Columns 1 and 3 plain, 2 and 4 the same texts marked; row 0 too.
        for (int row = 0; row < 2; ++row) {
            for (int col : {1, 2}) grid.SetCells(col, row, Bold);
            for (int col : {3, 4}) grid.SetCells(col, row, Image);
            grid.SetRichText(2, row, true);
            grid.SetRichText(4, row, true);
        }
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.FocusCell(0, 3);  // no focus frame on the cells looked at
    }

    int DataInk(int col) const { return InkWidth(grid.viewport()->grab().toImage(), grid.CellRect(col, 1)); }
    QRect Section(int col) const {
        const QHeaderView* header = grid.horizontalHeader();
        return {header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height()};
    }
    int HeaderInk(int col) const {
        return InkWidth(grid.horizontalHeader()->viewport()->grab().toImage(), Section(col));
    }
    QString ToolTip(int col, int row) const {
        const QAbstractItemModel* model = grid.model();
        return row == 0 ? model->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString()
                        : model->data(model->index(row - 1, col), Qt::ToolTipRole).toString();
    }

    const QString Bold = "<b>x</b>";
    const QString Image = R"(<img src="/tmp/logo.png">)";
    TAdvStringGrid grid;
};

TEST_F(AdvGridRichTextTest, PlainCellsShowTheirLiteralTextAndMarkedCellsTheirMarkup) {
    const QFontMetrics fm(grid.font());
    const int literalBold = fm.horizontalAdvance(Bold);
    const int literalImage = fm.horizontalAdvance(Image);
    const int x = QFontMetrics(QFont(grid.font().family(), -1, QFont::Bold)).horizontalAdvance("x");
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        auto ink = [&](int col) { return row == 0 ? HeaderInk(col) : DataInk(col); };
        EXPECT_GT(ink(1), literalBold * 3 / 4);
        EXPECT_GT(ink(2), 0);
        EXPECT_LE(ink(2), x + 2);
        EXPECT_GT(ink(3), std::min(literalImage, 120) * 3 / 4);  // clipped by the cell
        EXPECT_EQ(ink(4), 0);                                    // the unknown tag drops out
        EXPECT_EQ(ShownAsToolTip(ToolTip(1, row)), Bold);
        EXPECT_EQ(ShownAsToolTip(ToolTip(2, row)), "x");
        EXPECT_EQ(ShownAsToolTip(ToolTip(3, row)), Image);
    }

    grid.AutoSizeColumns(true, 0);
    EXPECT_GE(grid.ColWidths(1), literalBold);
    EXPECT_LT(grid.ColWidths(2), literalBold);
    EXPECT_GE(grid.ColWidths(3), literalImage);
    EXPECT_LT(grid.ColWidths(4), literalImage / 2);
}

TEST_F(AdvGridRichTextTest, AMarkedHeaderTakesTheHeightOfItsCentredLines) {
    const QString title = R"(<p align = "center"><FONT color = "clRed" size = "10pt">Šeštadienis</FONT></p>)"
                          R"(<p align = "center"><FONT color = "clRed" size = "8pt">(2024-09-07)</FONT></p>)";
    grid.SetCells(5, 0, title);
    const int oneLine = grid.horizontalHeader()->height();
    grid.SetRichText(5, 0, true);
    QFont ten = grid.font();
    ten.setPointSize(10);
    QFont eight = grid.font();
    eight.setPointSize(8);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return grid.horizontalHeader()->height() >= QFontMetrics(ten).lineSpacing() + QFontMetrics(eight).lineSpacing();
    }));
    EXPECT_GT(grid.horizontalHeader()->height(), oneLine);
    EXPECT_EQ(grid.RowHeights(0), grid.horizontalHeader()->height());
    // Both lines centred in the section.
    const auto [left, right] = Ink(grid.horizontalHeader()->viewport()->grab().toImage(), Section(5));
    const int leftGap = left - Section(5).left(), rightGap = Section(5).right() - right;
    EXPECT_GT(leftGap, 10);
    EXPECT_NEAR(leftGap, rightGap, 8);
}

}  // namespace
