// Which stored names of students' work files are plain names within the folder, without a server.
#include <gtest/gtest.h>

#include "lessoncard/Mokinioikeltipamokosfailaisql.h"

namespace {

TEST(StudentWorkObjectNames, OnlyANameWithinTheFolderItselfIsPlain) {
    const std::pair<const char*, bool> cases[] = {
        {"9004_1_darbas.docx", true},
        {"Darbas (2).pdf", true},
        {"ąčę ūž.txt", true},
        {"", false},
        {"../a.txt", false},
        {"..", false},
        {"a/b.txt", false},
        {"/etc/passwd", false},
        {"a\\b.txt", false},
        {"a\nb", false},
        {"a\x7f", false},
        {".", false},
        {"a..b", true},
        {"Darbas...docx", true},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(MokinioFailaiSql::IsPlainObjectName(QString::fromUtf8(name)), plain) << name;
}

}  // namespace
