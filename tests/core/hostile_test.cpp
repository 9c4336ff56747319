// Hostile text typed into the lesson-list filter's teacher combo, against the demo school: the
// typed name picks exactly the teacher who holds it (LIKE wildcards and quotes are plain letters)
// and no statement of the filter changes anything.
#include <QSet>

#include "core/selectors/Tpamokosfilterpanel.h"
#include "selectors_fixture.h"
#include "support/HostileStrings.h"

namespace {

struct LastNotice : TPamokosFilterOnFilterChanged {
    int Count = 0;
    LessonFilterValues Values;
    void OnFilterChanged(const QString&, LessonFilterValues values) override {
        ++Count;
        Values = values;
    }
};

class HostileFilter : public selectorstest::SchoolTest {};

TEST_F(HostileFilter, ATypedTeacherNameMatchesTheTeacherHoldingItLiterally) {
    testenv::AdminSession admin(Db());
    ASSERT_TRUE(admin.Ok());
    // A teacher named by every text a name column holds, shown by the combo as it is stored.
    QMap<QString, int> holders;
    for (const auto& [name, text] : testenv::HostileTexts()) {
        if (!testenv::FitsUtf8mb3(text) || text.size() > 100) continue;
        ASSERT_TRUE(admin.Exec("INSERT INTO mokytojai SET Pavarde = " + admin.Literal(text) +
                               ", Vardas = '', Trumpinys = '', Aktyvus = 1"));
        holders.insert(text, admin.Value("SELECT LAST_INSERT_ID()").toInt());
    }
    testenv::DbCanary canary(admin);
    TPamokosFilterPanel panel(TPamokosFilterPanel::Kind::LessonList);
    panel.show();
    LastNotice listener;
    const auto filter = panel.CreateFilter(&listener, -1);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        const int before = listener.Count;
        panel.CbMokytojai->setEditText(text);
        if (holders.contains(text)) {
            EXPECT_GT(listener.Count, before);
            EXPECT_EQ(listener.Values.MokytojoID, static_cast<unsigned int>(holders.value(text)));
        } else {
            EXPECT_EQ(listener.Count, before) << "a name that matches nobody waits";
        }
        selectorstest::EraseText(panel.CbMokytojai);
        EXPECT_EQ(listener.Values.MokytojoID, 0u);
    }
    EXPECT_EQ(canary.Changed(), QStringList());
}

}  // namespace
