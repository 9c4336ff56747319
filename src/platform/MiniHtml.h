#pragma once
// The mini-markup that grid cells, planner captions and day titles are written in, turned into
// Qt rich text. The markup is a small HTML dialect that Qt's own rich text reads only in part:
//
//   <FONT color="clRed" bgcolor = "#FFF000" size="10pt" face="Tahoma">..</FONT>  a font run with
//        its own background
//   <p align = "center" bgcolor="#CCFFCC">..</p>                                  a paragraph
//   <b>, <i>, <u>, <br>                                                          as in HTML
//
// Tag and attribute names are case-insensitive, blanks may stand around "=", values may be
// quoted with " or ' or not at all. A colour is a named colour ("clInfoBk", "clRed", ...),
// "#RRGGBB" or an HTML colour name. A size is in points ("10pt" or "10") or pixels ("12px").
// Any other tag drops out and its text stays; entities pass through; a '<' that opens no tag is
// text. Paragraphs have no margins, so a cell holds exactly its lines.
//
// Usage:
//   QTextDocument doc;
//   MiniHtml::SetUpDocument(doc, R"(<font BGCOLOR = "#FFF000">9</font>)", cellFont);
//   MiniHtml::Paint(painter, cellRect, markup, cellFont, textColour, Qt::AlignLeft | Qt::AlignVCenter);
//
// Text from the database or from a user must be escaped (QString::toHtmlEscaped) before it is
// wrapped in markup; the converter does not tell markup from data.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>

class QPainter;
class QTextDocument;

namespace MiniHtml {

// Qt rich text (an HTML fragment) for the markup.
QString ToRichText(const QString& markup);

// The colour a markup colour value names; invalid when it names none.
QColor NamedColor(const QString& name);

// Lays the markup out in doc with the given default font and a one-pixel margin; lines break
// only where the markup breaks them. With a width, paragraphs are aligned within it: their own
// alignment, else the given horizontal alignment.
void SetUpDocument(QTextDocument& doc, const QString& markup, const QFont& font, Qt::Alignment alignment = {},
                   int width = -1);

// The size the markup needs without wrapping.
QSizeF Size(const QString& markup, const QFont& font);

// Draws the markup inside rect (clipped to it), with textColor where the markup sets none;
// alignment places it horizontally and vertically (top, centre or bottom).
void Paint(QPainter* painter, const QRect& rect, const QString& markup, const QFont& font, const QColor& textColor,
           Qt::Alignment alignment);

}  // namespace MiniHtml
