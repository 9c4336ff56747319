// Texts the register, the lesson card and the calendar read back from the database and take
// apart before they use them: merged register IDs (a GROUP_CONCAT list that may come cut), a
// register's first class or group entry ("K12,G5"), a slot caption's times, a row's group code
// and the calendar's minutes field. Each parser gets the same bytes; whatever they are, what
// comes out is what the callers rely on.
#include <QTime>
#include <array>
#include <optional>

#include "FuzzSupport.h"
#include "lessoncard/Vesmarsheetsql.h"
#include "lessoncard/Vesmarsql.h"
#include "register/Dienynasreports.h"
#include "register/Gradebooksql.h"
#include "register/Kontrolinissql.h"
#include "timetable/Calendaraxis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzzsupport::Bytes(data, size));

    // Only positive numbers, and the list they make reads back as the same numbers.
    const std::vector<int> ids = GradeBookSql::ParseIdList(text);
    for (const int id : ids) fuzzsupport::Check(id >= 1, "a merged register ID is positive");
    if (!ids.empty())
        fuzzsupport::Check(GradeBookSql::ParseIdList(GradeBookSql::IdList(ids)) == ids, "an ID list reads back");

    int isClass = -1;
    int id = -1;
    if (TestCalendarSql::ParseClassGroup(text, isClass, id)) {
        fuzzsupport::Check(isClass == 0 || isClass == 1, "a class or a group");
        fuzzsupport::Check(id >= 0, "a class or group ID is a number of its own");
    }

    if (const std::optional<DienynasReports::ListEntry> entry = DienynasReports::FirstListEntry(text);
        entry && entry->Found)
        fuzzsupport::Check(entry->IsClass == text.startsWith(u'K'), "a class entry begins with K");

    QTime start;
    QTime end;
    if (VesmarSql::SlotTimes(text, start, end))
        fuzzsupport::Check(start.isValid() && end.isValid() && start <= end, "a slot's times in order");

    static const std::array<QString, 13> classNames = {"I",    "II", "III", "IV", "V",   "VI",  "VII",
                                                       "VIII", "IX", "X",   "XI", "XII", "XIII"};
    QString group;
    VesmarSheetSql::RowGroupName(text, classNames, QStringLiteral("singly"), group);

    const int minutes = CalendarAxis::ClampMinutes(text);
    fuzzsupport::Check(minutes >= 1 && minutes <= 99, "the calendar's minutes stay within 1..99");
    return 0;
}
