// The lesson card's two reports: the final evaluations of the lesson's students for the chosen
// grade type (from the term-grades tab) and the grade changes made in the lesson (from the
// daily-grades tab). The report server renders them; the document is saved as
// "Reports/file.<user><extension>" and opened by the report client.
#include <QComboBox>
#include <QStringList>
#include <exception>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Zinute.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Vesmarsheetsql.h"

namespace {

// Indexes of CachedTexts (the card fetches them once).
constexpr int GroupWordIndex = 1;       // 22
constexpr int ClassWordIndex = 2;       // 23
constexpr int ReportFailedIndex = 32;   // 85
constexpr int NoGradeTypeIndex = 33;    // 86
constexpr int WhichStudentsIndex = 34;  // 710

const QString Separator = QStringLiteral("|||");

QString ClientGroup() {
    return App().Settings ? App().Settings->ClientGroup : QString();
}

QString ReportFileName(const QString& extension) {
    return QStringLiteral("file.") + QString::number(App().LoggedUserID) + extension;
}

// Runs a report request; a failed request is told with failedText.
template <typename Request>
void RunReport(QWidget* card, const QString& failedText, Request&& request) {
    if (!request()) Global::RodytiZinute(card, failedText, Zinute::Error);
}

}  // namespace

void TFormVesmar::BtPrintClick() {
    // An unsaved lesson has nothing to report.
    if (!LessonRecord || LessonRecord->GetID() == 0) return;
    const unsigned int lessonId = LessonRecord->GetID();
    RunReport(this, CachedTexts.value(ReportFailedIndex), [&] {
        const int gradeType = GradeTypeBinder ? GradeTypeBinder->SelectedId_1() : -1;
        if (gradeType <= 0) {
            Global::RodytiZinute(this, CachedTexts.value(NoGradeTypeIndex), Zinute::Information);
            if (CbPazymiuTipai->isVisible() && CbPazymiuTipai->isEnabled()) CbPazymiuTipai->setFocus();
            return true;  // nothing was asked for
        }
        // Always a PDF: the server renders this document in no other format.
        const QString parameters =
            QStringList{QString::number(lessonId), QString::number(gradeType), CachedTexts.value(GroupWordIndex),
                        CachedTexts.value(ClassWordIndex), VesmarSheetSql::DecimalSeparator()}
                .join(Separator);
        return GetReport("GALUTINIAI_IVERTINIMAI", "PDF", parameters, ReportFileName(QStringLiteral(".pdf")),
                         ClientGroup(), true);
    });
}

void TFormVesmar::BtMokiniuIvertinimuPasikeitimaiPamokojeReportClick() {
    if (!LessonRecord || LessonRecord->GetID() == 0) return;
    const unsigned int lessonId = LessonRecord->GetID();
    RunReport(this, CachedTexts.value(ReportFailedIndex), [&] {
        const int answer = Global::RodytiZinute(this, CachedTexts.value(WhichStudentsIndex), Zinute::Question);
        if (answer != Zinute::Yes && answer != Zinute::No) return true;  // cancelled: nothing asked for
        QString format = QStringLiteral("PDF");
        QString extension = QStringLiteral(".pdf");
        if (const Nustatymai* settings = App().Settings) {
            if (!settings->DefaultReportFormat.isEmpty()) format = settings->DefaultReportFormat;
            if (!settings->DefaultReportFormatExtension.isEmpty()) extension = settings->DefaultReportFormatExtension;
        }
        const QString parameters =
            QString::number(lessonId) + Separator + (answer == Zinute::Yes ? QStringLiteral("1") : QStringLiteral("0"));
        return GetReport("MOKINIU_IVERTINIMU_PASIKEITIMAI", format.toLatin1(), parameters, ReportFileName(extension),
                         ClientGroup(), true);
    });
}
