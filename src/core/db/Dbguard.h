#pragma once
// The rule of the data layer: nothing thrown inside an operation leaves it. Guarded runs the
// body, and on an exception tells LogError where it happened and returns the failure value.
#include <QString>
#include <exception>

#include "core/LogError.h"

template <typename Result, typename Body>
Result Guarded(const char* location, Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(location), QString::fromUtf8(e.what()));
    } catch (...) {
        LogError(QString::fromUtf8(location), QStringLiteral("unknown error"));
    }
    return failure;
}

template <typename Body>
void GuardedVoid(const char* location, const char* note, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(location), note ? QString::fromUtf8(note) : QString::fromUtf8(e.what()));
    } catch (...) {
        LogError(QString::fromUtf8(location), note ? QString::fromUtf8(note) : QStringLiteral("unknown error"));
    }
}
