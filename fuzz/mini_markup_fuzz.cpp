// The mini-markup the grids, the grade book and the calendar draw their cells with: markup the
// program builds around texts read from the database (escaped) and colour values read from
// settings and rows. Whatever arrives, the converter ends and gives rich text; an escaped text
// keeps its letters as text, never as markup of its own.
#include "FuzzSupport.h"
#include "platform/MiniHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzzsupport::Bytes(data, size));
    MiniHtml::ToRichText(text);
    MiniHtml::NamedColor(text);

    const QString escaped = MiniHtml::ToRichText(QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"));
    fuzzsupport::Check(!escaped.contains(QLatin1String("<img"), Qt::CaseInsensitive) ||
                           text.toHtmlEscaped().contains(QLatin1String("<img"), Qt::CaseInsensitive),
                       "an escaped text adds no image");
    return 0;
}
