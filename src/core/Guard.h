#pragma once
// The program's rule for failures: nothing thrown inside a method leaves it. Guarded runs the
// body; when it throws, LogError is told where (the calling function, taken from the call itself)
// and what, and the caller's failure value is returned.
//
//   bool TVesmar::Save() {
//       return Guarded(false, [&] { ... return query->ExecSQL(sql); });
//   }
//   void TFormX::LoadRows() {
//       Guarded([&] { ... });                       // nothing to return
//   }
//   void TFormMain::MenuClick() {
//       GuardedShown(this, [&] { ... });            // the error's text is also shown to the user
//   }
//   if (!reply.Ok) {
//       LogFailure(QStringLiteral("server error %1").arg(reply.ErrorNo));   // a failure that throws nothing
//       return -1;
//   }
//
// Only code that can throw needs a guard: the program's own classes catch inside and return
// their failure values, so a guard belongs around library calls, container access that checks
// its index, and the statement builder's binds. A failure a method knows about is returned, not
// thrown to reach the guard.
#include <QString>
#include <exception>
#include <utility>
#include <version>

#include "core/LogError.h"

class QWidget;

#if defined(__cpp_lib_source_location)
#include <source_location>
using SourceLocation = std::source_location;
#else
// std::source_location where the standard library offers it; clang 14 with Debian's libstdc++ 12
// has none, so the same from the compiler's builtins (the function's name unqualified there).
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept {
        return SourceLocation(file, line, function);
    }
    constexpr const char* file_name() const noexcept { return File; }
    constexpr unsigned line() const noexcept { return static_cast<unsigned>(Line); }
    constexpr const char* function_name() const noexcept { return Function; }

private:
    constexpr SourceLocation(const char* file, int line, const char* function)
        : File(file), Line(line), Function(function) {}
    const char* File;
    int Line;
    const char* Function;
};
#endif

namespace guard_detail {

// Where a call was made: the function's name as the compiler gives it (qualified where the
// standard library's source_location is used), then the file's name and the line.
QString Location(const SourceLocation& where);
// Tells LogError about the exception being handled; returns its text.
QString LogCurrent(const SourceLocation& where) noexcept;
// Shows text as an error message over parent.
void Show(QWidget* parent, const QString& text) noexcept;

}  // namespace guard_detail

template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body, const SourceLocation& where = SourceLocation::current()) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        guard_detail::LogCurrent(where);
    }
    return failure;
}

template <typename Body>
void Guarded(Body&& body, const SourceLocation& where = SourceLocation::current()) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        guard_detail::LogCurrent(where);
    }
}

// Guarded, and the error's text shown over parent in an error message: for a window's handler
// whose errors the user is told of.
template <typename Body>
void GuardedShown(QWidget* parent, Body&& body, const SourceLocation& where = SourceLocation::current()) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        guard_detail::Show(parent, guard_detail::LogCurrent(where));
    }
}

// LogError for a failure that throws nothing (a server's error number, a refused value), told
// where from the call itself, as the guards tell it.
void LogFailure(const QString& message, const SourceLocation& where = SourceLocation::current());
