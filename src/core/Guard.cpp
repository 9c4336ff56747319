/*
 * Formats where a guarded call was made and logs the exception being handled, optionally showing
 * its text over a window; each step swallows its own failures so the noexcept guards never let one
 * escape.
 */
#include "core/Guard.h"

#include "core/texts/Zinute.h"

namespace guard_detail {

QString Location(const SourceLocation& where) {
    // The function's name without its return type and parameters ("bool TVesmar::Save(int)").
    QString name = QString::fromUtf8(where.function_name());
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open > 0) name.truncate(open);
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space >= 0) name = name.mid(space + 1);
    QString file = QString::fromUtf8(where.file_name());
    // With no slash lastIndexOf gives -1, so mid(0) keeps the whole name; "src/core/Guard.cpp"
    // becomes "Guard.cpp".
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    return name + QStringLiteral(" (") + file + QLatin1Char(':') + QString::number(where.line()) + QLatin1Char(')');
}

QString LogCurrent(const SourceLocation& where) noexcept {
    QString text = QStringLiteral("unknown error");
    try {
        try {
            // Rethrows the active exception to read it, so this may only run inside a catch
            // handler.
            throw;
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
        }
        LogError(Location(where), text);
    } catch (...) {
    }
    return text;
}

void Show(QWidget* parent, const QString& text) noexcept {
    try {
        Global::RodytiZinute(parent, text, Zinute::Error);
    } catch (...) {
    }
}

}  // namespace guard_detail

void LogFailure(const QString& message, const SourceLocation& where) {
    LogError(guard_detail::Location(where), message);
}
