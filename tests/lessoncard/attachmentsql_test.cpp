// The attachments' file names and object names, without a server.
#include <gtest/gtest.h>

#include "core/services/Storeobjects.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Vesmarfailaisql.h"

namespace {

// Backslash and slash both separate and empty pieces are skipped, so trailing separators still
// yield "dir", while a path of separators alone yields an empty name.
TEST(FileNameFromPath, TakesTheLastNonEmptyPieceBetweenEitherSeparator) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\docs\\plan.docx", "plan.docx"},
        {"/home/ona/plan.docx", "plan.docx"},
        {"plan.docx", "plan.docx"},
        {"", ""},
        {"\\\\server\\share\\dir\\\\", "dir"},
        {"/home/ona/a\\b.txt", "b.txt"},
        {"///", ""},
        {"O'Brien.txt", "O'Brien.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormVesmar::FileNameFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST(AttachmentObjectName, HomeworkCarriesItsIdAndARepeatedNameTakesTheNextFreeSecond) {
    // A topic's prefix drops the last id (91); only homework carries it.
    EXPECT_EQ(VesmarFailaiSql::ObjectPrefix(Attachment::Topic, 5120, 88, 91), "5120_88_");
    EXPECT_EQ(VesmarFailaiSql::ObjectPrefix(Attachment::Homework, 5120, 88, 91), "5120_88_91_");
    const QDateTime at(QDate(2013, 12, 31), QTime(23, 59, 59));
    QSet<QString> used{"5120_88_20140101000000_plan.docx"};
    const auto free = [&](const char* name) {
        return StoreObjects::FreeName(VesmarFailaiSql::ObjectForm("5120_88_", name), at, used);
    };
    // Each name taken joins used, so the repeat finds 23:59:59 taken and 00:00:00 stored and lands
    // on 00:00:01; kitas.pdf clashes with nothing and keeps 23:59:59.
    EXPECT_EQ(free("plan.docx"), "5120_88_20131231235959_plan.docx");
    // Over the year's end, past a name stored before.
    EXPECT_EQ(free("plan.docx"), "5120_88_20140101000001_plan.docx");
    EXPECT_EQ(free("kitas.pdf"), "5120_88_20131231235959_kitas.pdf");
}

}  // namespace
