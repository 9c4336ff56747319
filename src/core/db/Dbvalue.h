#pragma once
// Conversions of one stored value (the server's text form) into the program's types.
#include <QString>
#include <QVariant>

#include "core/db/Dbresult.h"
#include "platform/DateTime.h"

namespace DbValue {

QString Text(const DbField& field, const DbCell& cell);  // UTF-8 decoded; NULL: empty

// Each gives false when the value cannot be converted; a NULL converts to 0.
bool ToInteger(const DbField& field, const DbCell& cell, int& value);
bool ToFloat(const DbField& field, const DbCell& cell, long double& value);
bool ToDateTime(const DbField& field, const DbCell& cell, TDateTime& value);

// Integer, double, text, date, date-time, time or bytes by column type; NULL: a null variant.
QVariant ToVariant(const DbField& field, const DbCell& cell);

bool IsNumeric(const DbField& field);

// The integer of a whole-number text ("12", "-3", "12.000"); false for anything else or
// a value outside int.
bool ParseWholeNumber(const QByteArray& text, int& value);

}  // namespace DbValue
