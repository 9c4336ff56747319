/*
 * Maps a colour to the short name the calendar tests compare it under, and falls back to Qt's hex
 * form for any other colour. Expected strings can then read "silver/lime/blue/blue" instead of raw
 * hex values.
 */
#pragma once

#include <QColor>
#include <string>
#include <utility>
#include <vector>

#include "timetable/Calendaritems.h"

namespace calendartest {

// The calendar's colours by the names the tests compare them under; any other as "#rrggbb".
inline std::string ColourName(const QColor& c) {
    // The table is built once, on the first call, so InfoBackground() is read at that moment and
    // kept for the rest of the run.
    static const std::vector<std::pair<QColor, const char*>> names = {{QColor(0xC0, 0xC0, 0xC0), "silver"},
                                                                      {CalendarItems::InfoBackground(), "info"},
                                                                      {QColor(0xA6, 0xCA, 0xF0), "sky"},
                                                                      {QColor(Qt::white), "white"},
                                                                      {QColor(255, 255, 0), "yellow"},
                                                                      {QColor(0, 255, 0), "lime"},
                                                                      {QColor(0xC0, 0xDC, 0xC0), "money"},
                                                                      {QColor(0, 0, 255), "blue"},
                                                                      {QColor(255, 0, 0), "red"}};
    // Entries are tried in table order and the first equal one gives the name, so an earlier entry
    // shadows any later equal colour.
    for (const auto& [colour, text] : names)
        if (colour == c) return std::string(text);
    // QColor::name() gives lowercase "#rrggbb" without alpha; for example, QColor(1, 2, 3) comes
    // out as "#010203".
    return c.name().toStdString();
}

}  // namespace calendartest
