// The certificate's main sentence and the two reports' parameter texts and file names, without
// a window.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "register/Studentreportsql.h"

namespace {

using namespace StudentReportSql;

// Each {0}, {1} and {2} marker is filled with the name, birth date and class respectively, and the
// "a marker twice" case shows that repeated markers are all replaced, not just the first.
TEST(CertificateSentence, EveryMarkerIsReplacedWhereverItStands) {
    const struct {
        const char* What;
        const char* Sentence;
        const char* Expected;
    } cases[] = {
        {"each once", "{0}, gimęs {1}, mokosi {2} klasėje", "Ona Onaitė, gimęs 2009-04-17, mokosi 9a klasėje"},
        {"a marker twice", "{0} ({2}) - {2}; {0}", "Ona Onaitė (9a) - 9a; Ona Onaitė"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(CertificateSentence(QString::fromUtf8(c.Sentence), QString::fromUtf8("Ona Onaitė"),
                                      QStringLiteral("2009-04-17"), QStringLiteral("9a")),
                  QString::fromUtf8(c.Expected));
    }
    // The flag picks the layout: true gives zero-padded day/month/year with slashes, so 7 April
    // 2009 reads "07/04/2009"; false gives the ISO form.
    EXPECT_EQ(CertificateDate(QDate(2009, 4, 7), true), "07/04/2009");
    EXPECT_EQ(CertificateDate(QDate(2009, 4, 7), false), "2009-04-07");
}

TEST(StudentReportParameters, ValuesKeepTheirPlacesWhateverIsTyped) {
    CertificateValues values;
    values.SemesterId = 3;
    values.StudentId = 405;
    values.Recipient = "a||";
    values.Title = "|b";
    values.Date = "2024-03-05";
    values.Sentence = "x|||y";
    values.English = true;
    // A bar inside a value becomes ReportParameterText("|"), so "a||" stays one field and the
    // split still gives 14. English puts "en" in field 12.
    const QStringList sent = CertificateParameters(values).split("|||");
    ASSERT_EQ(sent.size(), 14);
    const QString bar = ReportParameterText("|");
    EXPECT_EQ(sent, (QStringList{"3", "405", "a" + bar + bar, bar + "b", "2024-03-05", "", "x" + bar + bar + bar + "y",
                                 "", "", "", "0", "en", "False", ""}));
    EXPECT_EQ(CertificateFileName(301, ".pdf"), "file.301.pdf");

    // A zero discipline is left off, giving two fields; 6 adds a third.
    EXPECT_EQ(CharacteristicParameters(3, 405, 0), "3|||405");
    EXPECT_EQ(CharacteristicParameters(3, 405, 6), "3|||405|||6");
    EXPECT_EQ(CharacteristicFileName(301, 3, 405, ".rtf"), "file_301_3_405.rtf");
}

}  // namespace
