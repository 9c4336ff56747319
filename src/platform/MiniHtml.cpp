/*
 * Turns a small tag markup into the rich text that QTextDocument reads, then measures and paints
 * it. Converter walks the text once: ReadTag parses each tag, and Handle writes HTML for br, font,
 * p, b, i and u. Handle keeps a stack of open elements so the output closes in nesting order, and
 * a '<' or '>' that starts no tag is escaped. NamedColor resolves colour values for font and p.
 * SetUpDocument loads the result into a document without wrapping and applies a default horizontal
 * alignment; Size and Paint each build their own document through it.
 */
#include "platform/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <vector>

namespace MiniHtml {

namespace {

// The named colours a markup text may give, by lower-case name.
const QHash<QString, QColor>& NamedColors() {
    // Built on the first call and shared afterwards. The keys are lower case, and NamedColor
    // lowers the name before looking it up.
    static const QHash<QString, QColor> colors = {
        {QStringLiteral("clblack"), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("clmaroon"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("clgreen"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("clolive"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("clnavy"), QColor(0x00, 0x00, 0x80)},
        {QStringLiteral("clpurple"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("clteal"), QColor(0x00, 0x80, 0x80)},
        {QStringLiteral("clgray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("clsilver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("clred"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("cllime"), QColor(0x00, 0xFF, 0x00)},
        {QStringLiteral("clyellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("clblue"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("clfuchsia"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("claqua"), QColor(0x00, 0xFF, 0xFF)},
        {QStringLiteral("clwhite"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("clmoneygreen"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("clskyblue"), QColor(0xA6, 0xCA, 0xF0)},
        {QStringLiteral("clcream"), QColor(0xFF, 0xFB, 0xF0)},
        {QStringLiteral("clmedgray"), QColor(0xA4, 0xA0, 0xA0)},
        {QStringLiteral("clinfobk"), QColor(0xFF, 0xFF, 0xE1)},
        {QStringLiteral("clbtnface"), QColor(0xF0, 0xF0, 0xF0)},
        {QStringLiteral("clgradientactivecaption"), QColor(0xB9, 0xD1, 0xEA)},
    };
    return colors;
}

struct Tag {
    QString Name;  // lower case
    bool Closing = false;
    QHash<QString, QString> Attributes;  // lower-case names
};

bool IsNameStart(QChar c) {
    return c.isLetter();
}
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// Reads a tag starting at text[start] == '<'. Returns the index after its '>' and fills tag, or
// -1 when no tag starts there (the '<' is then text).
qsizetype ReadTag(const QString& text, qsizetype start, Tag& tag) {
    // Example: `<font color=clRed size=10>` gives the name "font" and the attributes color "clRed"
    // and size "10".
    qsizetype i = start + 1;
    const qsizetype n = text.size();
    tag = Tag();
    if (i < n && text[i] == QLatin1Char('/')) {
        tag.Closing = true;
        ++i;
    }
    // A '<' followed by a space, a digit or the end, as in "a < 3", starts no tag.
    if (i >= n || !IsNameStart(text[i])) return -1;
    const qsizetype nameStart = i;
    while (i < n && IsNameChar(text[i])) ++i;
    tag.Name = text.mid(nameStart, i - nameStart).toLower();
    // Attributes up to the '>' that is not inside quotes.
    while (true) {
        while (i < n && text[i].isSpace()) ++i;
        // Text that ends inside a tag makes the opening '<' plain text.
        if (i >= n) return -1;
        if (text[i] == QLatin1Char('>')) return i + 1;
        // A '/' inside a tag, as in "<br/>", is skipped.
        if (text[i] == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        while (i < n && !text[i].isSpace() && text[i] != QLatin1Char('=') && text[i] != QLatin1Char('>') &&
               text[i] != QLatin1Char('/'))
            ++i;
        const QString name = text.mid(attrStart, i - attrStart).toLower();
        if (name.isEmpty()) {  // a stray character such as a quote
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && text[j].isSpace()) ++j;
        QString value;
        // A name without '=' keeps an empty value.
        if (j < n && text[j] == QLatin1Char('=')) {
            ++j;
            while (j < n && text[j].isSpace()) ++j;
            if (j >= n) return -1;
            const QChar quote = text[j];
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const qsizetype end = text.indexOf(quote, j + 1);
                // An unmatched quote means no tag starts here.
                if (end < 0) return -1;
                value = text.mid(j + 1, end - j - 1);
                j = end + 1;
            } else {
                const qsizetype valueStart = j;
                while (j < n && !text[j].isSpace() && text[j] != QLatin1Char('>')) ++j;
                value = text.mid(valueStart, j - valueStart);
            }
            i = j;
        }
        // A repeated attribute name replaces the earlier value.
        tag.Attributes.insert(name, value.trimmed());
    }
}

// "10" becomes "10pt", "12 PX" becomes "12px" and "1.5pt" stays as it is. Anything else, negatives
// included, returns empty and adds no font-size.
QString CssSize(const QString& value) {
    static const QRegularExpression size(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(pt|px)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = size.match(value.trimmed());
    if (!match.hasMatch()) return {};
    const QString unit = match.captured(2).toLower();
    return match.captured(1) + (unit.isEmpty() ? QStringLiteral("pt") : unit);
}

// Removing quotes, ';', '<', '>' and '&' keeps the face text from ending the single-quoted family
// or the style attribute. For example, "'Arial';" becomes "Arial".
QString CssFamily(const QString& value) {
    QString family = value;
    family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
    family.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char('&'));
    return family.trimmed();
}

// Adds "name:value;" for a colour attribute that names a colour.
void AddColor(QString& style, const char* property, const QHash<QString, QString>& attributes, const QString& key) {
    // An empty or unknown value gives an invalid colour and adds nothing; a valid one is written
    // as #rrggbb by QColor::name.
    const QColor color = NamedColor(attributes.value(key));
    if (color.isValid()) style += QLatin1String(property) + QLatin1Char(':') + color.name() + QLatin1Char(';');
}

class Converter {
public:
    QString Run(const QString& markup) {
        // Each character goes to Out once, unless it starts a tag, whose text is replaced by
        // Handle's output.
        for (qsizetype i = 0; i < markup.size();) {
            const QChar c = markup[i];
            if (c == QLatin1Char('<')) {
                Tag tag;
                const qsizetype next = ReadTag(markup, i, tag);
                if (next > 0) {
                    Handle(tag);
                    i = next;
                    continue;
                }
                // A '<' that ReadTag rejected is escaped, so the HTML parser does not read it as a
                // tag.
                Out += QStringLiteral("&lt;");
            } else if (c == QLatin1Char('>')) {
                Out += QStringLiteral("&gt;");
            } else {
                Out += c;
            }
            ++i;
        }
        while (!Open.empty()) CloseTop();
        return Out;
    }

private:
    void Handle(const Tag& tag) {
        const QString& name = tag.Name;
        // br writes an element that needs no closing, and "</br>" writes nothing. br never goes on
        // the stack.
        if (name == QLatin1String("br")) {
            if (!tag.Closing) Out += QStringLiteral("<br/>");
            return;
        }
        const bool known = name == QLatin1String("font") || name == QLatin1String("p") || name == QLatin1String("b") ||
                           name == QLatin1String("i") || name == QLatin1String("u");
        if (!known) return;  // unknown tags drop out; their text stays
        if (tag.Closing) {
            Close(name);
            return;
        }
        if (name == QLatin1String("font")) {
            QString style;
            AddColor(style, "color", tag.Attributes, QStringLiteral("color"));
            AddColor(style, "background-color", tag.Attributes, QStringLiteral("bgcolor"));
            if (const QString size = CssSize(tag.Attributes.value(QStringLiteral("size"))); !size.isEmpty())
                style += QStringLiteral("font-size:") + size + QLatin1Char(';');
            if (const QString family = CssFamily(tag.Attributes.value(QStringLiteral("face"))); !family.isEmpty())
                style += QStringLiteral("font-family:'") + family + QStringLiteral("';");
            // A font with no usable attribute still opens a plain span and goes on the stack, so
            // its closing tag has an element to close.
            Out += style.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span style=\"") + style + "\">";
            Open.push_back({name, QStringLiteral("</span>")});
        } else if (name == QLatin1String("p")) {
            // Example: "<p><b>x<p>y" becomes "<p ...><b>x</b></p><p ...>y</p>".
            Close(name);  // a paragraph ends the one before it
            // Zero margins stack the paragraphs line under line, with no gap between them.
            QString style = QStringLiteral("margin-top:0px;margin-bottom:0px;");
            AddColor(style, "background-color", tag.Attributes, QStringLiteral("bgcolor"));
            QString align;
            // Only the four known alignment words pass; any other value is dropped.
            const QString value = tag.Attributes.value(QStringLiteral("align")).toLower();
            if (value == QLatin1String("left") || value == QLatin1String("center") || value == QLatin1String("right") ||
                value == QLatin1String("justify"))
                align = QStringLiteral(" align=\"") + value + QLatin1Char('"');
            Out += QStringLiteral("<p") + align + QStringLiteral(" style=\"") + style + QStringLiteral("\">");
            Open.push_back({name, QStringLiteral("</p>")});
        } else {
            Out += QLatin1Char('<') + name + QLatin1Char('>');
            Open.push_back({name, QStringLiteral("</") + name + QLatin1Char('>')});
        }
    }

    // Closes the innermost open element of that name and every element opened inside it; a
    // closing tag with nothing open of its name drops out.
    void Close(const QString& name) {
        // Example: Open holds font, b and i when "</b>" arrives. It finds b with rend - it == 2,
        // so keep is 1, and i and then b are closed, leaving font open.
        for (auto it = Open.rbegin(); it != Open.rend(); ++it) {
            if (it->first != name) continue;
            const size_t keep = static_cast<size_t>(Open.rend() - it) - 1;
            while (Open.size() > keep) CloseTop();
            return;
        }
    }

    void CloseTop() {
        Out += Open.back().second;
        Open.pop_back();
    }

    QString Out;
    std::vector<std::pair<QString, QString>> Open;  // element name, its closing text
};

}  // namespace

QString ToRichText(const QString& markup) {
    return Converter().Run(markup);
}

// Names starting with "cl" go only to the table, so an unknown one such as "clFoo" gives an
// invalid colour. Other text goes to QColor::fromString, for example "#ff0000" or "red", and blank
// text gives an invalid colour.
QColor NamedColor(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    if (trimmed.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) return NamedColors().value(trimmed.toLower());
    return QColor::fromString(trimmed);
}

void SetUpDocument(QTextDocument& doc, const QString& markup, const QFont& font, Qt::Alignment alignment, int width) {
    doc.setDefaultFont(font);
    doc.setDocumentMargin(1);
    // Lines break where the markup breaks them, never at the width; the width only places them.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    doc.setHtml(ToRichText(markup));
    // A negative width only loads the markup, with no text width and no alignment applied.
    if (width < 0) return;
    doc.setTextWidth(width);
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Left alignment is the document's default, so there is nothing to apply.
    if (!horizontal || horizontal == Qt::AlignLeft) return;
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // A paragraph with its own align attribute keeps it; only the other blocks take the
        // caller's alignment.
        if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment)) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(horizontal);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

QSizeF Size(const QString& markup, const QFont& font) {
    QTextDocument doc;
    SetUpDocument(doc, markup, font);
    // Since lines never wrap, idealWidth is the widest line. Both sizes are rounded up to whole
    // pixels so the measured box does not cut off a partial pixel.
    return {std::ceil(doc.idealWidth()), std::ceil(doc.size().height())};
}

void Paint(QPainter* painter, const QRect& rect, const QString& markup, const QFont& font, const QColor& textColor,
           Qt::Alignment alignment) {
    if (!painter || rect.isEmpty()) return;
    QTextDocument doc;
    SetUpDocument(doc, markup, font, alignment, rect.width());
    const int height = static_cast<int>(std::ceil(doc.size().height()));
    int top = rect.top();
    // Example: with a rect top of 10 and height 40, and a document 20 high, AlignVCenter gives a
    // top of 20. A document taller than the rect stays at the top and is clipped.
    if (alignment & Qt::AlignVCenter) top += std::max(0, (rect.height() - height) / 2);
    if (alignment & Qt::AlignBottom) top += std::max(0, rect.height() - height);
    painter->save();
    painter->translate(rect.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own is drawn in textColor.
    context.palette.setColor(QPalette::Text, textColor);
    // This is rect expressed in the translated coordinates; in the example, y is -10 and the
    // height is 40. IntersectClip keeps any clip the caller already set.
    context.clip = QRectF(0, rect.top() - top, rect.width(), rect.height());
    painter->setClipRect(context.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

}  // namespace MiniHtml
