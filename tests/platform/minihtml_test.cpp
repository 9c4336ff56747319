// The cell mini-markup as Qt lays it out after conversion: colours, backgrounds, weights, sizes,
// paragraphs, and what drops out.
#include "platform/MiniHtml.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <optional>

namespace {

// The character format of the first fragment holding needle, or nothing.
std::optional<QTextCharFormat> FormatOf(const QTextDocument& doc, const QString& needle) {
    // Goes through blocks and fragments in document order. A needle that is split across two
    // fragments is not found, and a short needle matches the first fragment that contains it
    // anywhere.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(needle)) return it.fragment().charFormat();
    return std::nullopt;
}

// Returns the first block whose text contains needle, or a default QTextBlockFormat when no block
// does.
QTextBlockFormat BlockOf(const QTextDocument& doc, const QString& needle) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().contains(needle)) return block.blockFormat();
    return {};
}

TEST(MiniHtml, MarkupTurnsIntoTheColoursWeightsAndSizesItNames) {
    struct Case {
        const char* name;
        QString markup;
        QString needle;  // the text whose format is checked
        QString plain;   // the whole document as plain text
        std::optional<QColor> color = {};
        std::optional<QColor> background = {};
        std::optional<bool> bold = {};
        std::optional<double> points = {};
        std::optional<QColor> blockBackground = {};
        std::optional<Qt::Alignment> blockAlignment = {};
    };
    const QColor red(0xFF, 0, 0);
    // Fields are positional, in the struct's order: name, markup, needle, plain, color,
    // background, bold, points, blockBackground, blockAlignment.
    const Case cases[] = {
        {"an unconfirmed mark on yellow", R"(<font BGCOLOR = "#FFF000">9</font>)", "9", "9", {}, QColor(0xFF, 0xF0, 0)},
        {"an unexcused absence, red and bold",
         R"(7, <font BGCOLOR = "#FF0000"><b>n</b></font>)",
         "n",
         "7, n",
         {},
         red,
         true},
        {"a grade in its colour", R"(<font COLOR = "#ff0000">10</font>, 9)", "10", "10, 9", red, {}, false},
        {"an average in a sized bold font",
         R"(<font size = "10pt"><b>8.50</b></font>)",
         "8.50",
         "8.50",
         {},
         {},
         true,
         10.0},
        {"a day title: paragraph background, blanks around =, a named colour",
         R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "clRed" size = "10pt">Sekmadienis</FONT></p>)",
         "Sekmadienis",
         "Sekmadienis",
         red,
         {},
         {},
         10.0,
         QColor(0xCC, 0xFF, 0xCC),
         Qt::AlignHCenter},
        {"the info background by name",
         R"((<FONT bgcolor = "clInfoBk" >Kontrolinis</FONT>) )",
         "Kontrolinis",
         "(Kontrolinis) ",
         {},
         QColor(0xFF, 0xFF, 0xE1)},
        {"silver and lime by name, unquoted",
         "<font bgcolor=clSilver>a</font><FONT BGCOLOR=clLime>b</FONT>",
         "b",
         "ab",
         {},
         QColor(0, 0xFF, 0)},
        {"a #RRGGBB background",
         R"(<FONT bgcolor = "#6699CC" >Tvarkaraštis</FONT>, )",
         "Tvarkaraštis",
         "Tvarkaraštis, ",
         {},
         QColor(0x66, 0x99, 0xCC)},
        {"unknown tags drop out, their text stays", R"(a<img src="x.png">b<blink>c</blink><script>d</script>)", "a",
         "abcd"},
        {"a '<' that opens no tag is text", "5 < 6 <3 & 7>", "5", "5 < 6 <3 & 7>"},
        {"stray and unclosed tags", "</font>x<b>y", "y", "xy", {}, {}, true},
        {"an unknown colour names none", R"(<font color="clNoSuch" bgcolor="">z</font>)", "z", "z", QColor()},
    };
    QFont base;
    // An 8-point base font, so a result of 10 points can only come from the markup's size="10pt".
    base.setPointSize(8);
    for (const Case& c : cases) {
        QTextDocument doc;
        MiniHtml::SetUpDocument(doc, c.markup, base);
        EXPECT_EQ(doc.toPlainText(), c.plain) << c.name;
        const std::optional<QTextCharFormat> format = FormatOf(doc, c.needle);
        // ASSERT returns from the whole test, so the cases after the first missing needle are not
        // checked.
        ASSERT_TRUE(format) << c.name;
        if (c.color) {
            if (c.color->isValid())
                EXPECT_EQ(format->foreground().color(), *c.color) << c.name;
            else
                EXPECT_FALSE(format->hasProperty(QTextFormat::ForegroundBrush)) << c.name;
        }
        if (c.background) EXPECT_EQ(format->background().color(), *c.background) << c.name;
        if (!c.background) EXPECT_FALSE(format->hasProperty(QTextFormat::BackgroundBrush)) << c.name;
        // Bold is judged by the weight reaching QFont::Bold, not by an exact weight value.
        if (c.bold) EXPECT_EQ(format->fontWeight() >= QFont::Bold, *c.bold) << c.name;
        if (c.points) EXPECT_DOUBLE_EQ(format->fontPointSize(), *c.points) << c.name;
        const QTextBlockFormat block = BlockOf(doc, c.needle);
        if (c.blockBackground) EXPECT_EQ(block.background().color(), *c.blockBackground) << c.name;
        if (c.blockAlignment) EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, *c.blockAlignment) << c.name;
        // Every checked block must have a top margin of 0, so a paragraph adds no space above its
        // text.
        EXPECT_EQ(block.topMargin(), 0) << c.name;
    }
}

TEST(MiniHtml, ItalicUnderlineBreaksFacesAndParagraphs) {
    QTextDocument doc;
    MiniHtml::SetUpDocument(
        doc, R"(<i>i</i><u>u</u><br>next<BR/>third<p align="right"><font face="DejaVu Serif" size="12px">f</font></p>)",
        QFont());
    // Four lines of text but only two blocks: the two breaks split the first paragraph into three
    // lines, and the <p> starts the second block.
    EXPECT_EQ(doc.toPlainText(), "iu\nnext\nthird\nf");
    EXPECT_EQ(doc.blockCount(), 2);  // the breaks are line breaks inside the first paragraph
    EXPECT_TRUE(FormatOf(doc, "i")->fontItalic());
    EXPECT_TRUE(FormatOf(doc, "u")->fontUnderline());
    EXPECT_FALSE(FormatOf(doc, "u")->fontItalic());
    const QTextCharFormat face = *FormatOf(doc, "f");
    EXPECT_EQ(face.fontFamilies().toStringList().value(0), "DejaVu Serif");
    // A size given in px sets the pixel size property, whereas "pt" sizes set the point size in
    // the other tests.
    EXPECT_EQ(face.intProperty(QTextFormat::FontPixelSize), 12);
    EXPECT_TRUE(BlockOf(doc, "f").alignment() & Qt::AlignRight);
}

TEST(MiniHtml, NamedColoursOfTheLayer) {
    // Names match regardless of case ("CLINFOBK"), blanks around a #RRGGBB value are ignored, and
    // plain names such as "red" are accepted. Unknown names and the empty string give an invalid
    // QColor.
    const std::pair<const char*, QColor> cases[] = {
        {"clRed", QColor(0xFF, 0, 0)},
        {"clYellow", QColor(0xFF, 0xFF, 0)},
        {"clLime", QColor(0, 0xFF, 0)},
        {"clSilver", QColor(0xC0, 0xC0, 0xC0)},
        {"clBlack", QColor(0, 0, 0)},
        {"clInfoBk", QColor(0xFF, 0xFF, 0xE1)},
        {"CLINFOBK", QColor(0xFF, 0xFF, 0xE1)},
        {"clMoneyGreen", QColor(0xC0, 0xDC, 0xC0)},
        {"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
        {"clTeal", QColor(0, 0x80, 0x80)},
        {" #6699cc ", QColor(0x66, 0x99, 0xCC)},
        {"red", QColor(0xFF, 0, 0)},
        {"clNothing", QColor()},
        {"", QColor()},
    };
    for (const auto& [name, color] : cases) EXPECT_EQ(MiniHtml::NamedColor(name), color) << name;
}

// The week planner's caption with its colour legend and the day titles, plain and today's, as the
// lesson calendar writes them (blanks around "=" and all).
TEST(MiniHtml, TheWeekCaptionAndDayTitlesShowTheirColoursAndSizes) {
    // The real caption shape: a bold date range, two blanks after it, and five FONT tags each with
    // its own background.
    const QString caption = QStringLiteral(
        R"(Laikotarpis: <b>2024-09-02 - 2024-09-08</b>  (Spalvos (<FONT bgcolor = "clSilver" >Įprasta</FONT> / )"
        R"(<FONT bgcolor = "clInfoBk" >Kontrolinis</FONT>) <FONT bgcolor = "#6699CC" >Tvarkaraštis</FONT>, )"
        R"(<FONT bgcolor = "clLime" >Pagal tvarkaraštį</FONT>, <FONT bgcolor = "clYellow" >Ne pagal tvarkaraštį</FONT>))");
    QTextDocument doc;
    MiniHtml::SetUpDocument(doc, caption, QFont());
    // Runs of blanks in the text show as one, as in HTML.
    EXPECT_EQ(doc.toPlainText(),
              "Laikotarpis: 2024-09-02 - 2024-09-08 (Spalvos (Įprasta / Kontrolinis) Tvarkaraštis, "
              "Pagal tvarkaraštį, Ne pagal tvarkaraštį)");
    EXPECT_TRUE(FormatOf(doc, "2024-09-02")->fontWeight() >= QFont::Bold);
    // Only the text inside <b> is bold; the label before it keeps the normal weight.
    EXPECT_FALSE(FormatOf(doc, "Laikotarpis")->fontWeight() >= QFont::Bold);
    const std::pair<const char*, QColor> legend[] = {
        {"Įprasta", QColor(0xC0, 0xC0, 0xC0)},      {"Kontrolinis", QColor(0xFF, 0xFF, 0xE1)},
        {"Tvarkaraštis", QColor(0x66, 0x99, 0xCC)}, {"Pagal tvarkaraštį", QColor(0x00, 0xFF, 0x00)},
        {"Ne pagal", QColor(0xFF, 0xFF, 0x00)},
    };
    for (const auto& [word, color] : legend) EXPECT_EQ(FormatOf(doc, word)->background().color(), color) << word;
    // Text outside every FONT tag must have no background brush at all.
    EXPECT_FALSE(FormatOf(doc, "(Spalvos")->hasProperty(QTextFormat::BackgroundBrush));

    struct Title {
        QString markup;
        QColor color;
        std::optional<QColor> background;
    };
    // The plain title is black with no paragraph background. Today's title is red, and both of its
    // paragraphs carry the #CCFFCC background.
    const Title titles[] = {
        {QStringLiteral(R"(<p align ="center"><FONT color = "clBlack" size = "10pt">Pirmadienis</FONT></p>)"
                        R"(<p align ="center"><FONT color = "clBlack" size = "8pt">(2024-09-02)</FONT></p>)"),
         QColor(0, 0, 0), std::nullopt},
        {QStringLiteral(
             R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "clRed" size = "10pt">Pirmadienis</FONT></p>)"
             R"(<p  bgcolor = "#CCFFCC" align ="center"><FONT color =  "clRed" size = "8pt">(2024-09-02)</FONT></p>)"),
         QColor(0xFF, 0, 0), QColor(0xCC, 0xFF, 0xCC)},
    };
    for (const Title& title : titles) {
        QTextDocument day;
        MiniHtml::SetUpDocument(day, title.markup, QFont());
        // Each <p> gives one block, so a two-paragraph title gives exactly two.
        ASSERT_EQ(day.blockCount(), 2) << title.markup.toStdString();
        EXPECT_EQ(day.toPlainText(), "Pirmadienis\n(2024-09-02)");
        // Each FONT tag keeps its own size: 10 pt for the weekday and 8 pt for the date line.
        EXPECT_DOUBLE_EQ(FormatOf(day, "Pirmadienis")->fontPointSize(), 10.0);
        EXPECT_DOUBLE_EQ(FormatOf(day, "2024")->fontPointSize(), 8.0);
        for (const char* needle : {"Pirmadienis", "2024"}) {
            EXPECT_EQ(FormatOf(day, needle)->foreground().color(), title.color) << needle;
            const QTextBlockFormat block = BlockOf(day, needle);
            EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << needle;
            if (title.background)
                EXPECT_EQ(block.background().color(), *title.background) << needle;
            else
                EXPECT_FALSE(block.hasProperty(QTextFormat::BackgroundBrush)) << needle;
        }
    }
}

}  // namespace
