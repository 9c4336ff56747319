/*
 * Holds the helpers shared by the two student report dialogs, and the certificate dialog itself.
 * LoadClassStudents fills a student combo and its Students vector together, ChosenId and
 * ChosenStudent read back what an editable combo names, and FollowChoice and StopFollowing connect
 * and drop the handlers that react to it. In the certificate dialog a class change reloads the
 * students and, like a student or language change, runs FillCertificateDefaults. That method
 * writes the sample or chosen wording into fields the teacher has not written over; Defaults
 * records what the dialog wrote, Typing what the teacher typed, and Unsaved asks on close. The
 * print button packs the fields into CertificateValues for GetReport.
 */
#include "register/Fmokiniopazymarpt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <limits>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Selectorcontrols.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/FormLayout.h"
#include "register/Studentreportsql.h"

namespace {

constexpr int ReportFailed = 85;
constexpr int ChooseClassAndStudent = 686;

// The wording a certificate starts from until a class and a student are chosen.
constexpr const char* SampleClass = "X";
constexpr const char* SampleStudent = "Pavardaitis Vardaitis";

// Label and field columns of the form below the class and student choice.
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 140;
// Labels end at 148 and fields start at 152. A field of FieldWidth ends at 569, the right edge of
// both the group box (8 + 561) and the print button (449 + 120).
constexpr int FieldLeft = 152;
constexpr int FieldWidth = 417;
constexpr int RowHeight = 21;

using FormLayout::Named;

QComboBox* EditableCombo(QWidget* parent, const char* name) {
    auto* combo = Named<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// One labelled row of the form at y; the field is given its width.
template <class W>
W* Row(QWidget* parent, QLabel*& label, const char* labelName, const char* fieldName, int y, int width = FieldWidth,
       int height = RowHeight) {
    label = Named<QLabel>(parent, labelName);
    // The label is RowHeight - 4 = 17 high and starts 2 below the field. With y = 104 it spans 106
    // to 123, inside the field's 104 to 125.
    label->setGeometry(LabelLeft, y + 2, LabelWidth, RowHeight - 4);
    auto* field = Named<W>(parent, fieldName);
    field->setGeometry(FieldLeft, y, width, height);
    return field;
}

}  // namespace

// --- Shared with the characteristic dialog ---

bool LoadClassStudents(TAbsDBQuery* query, QComboBox* combo, std::vector<KlasesMokinioInfo>& students, int semesterId,
                       int teacherId, int classId) {
    // Without a query or a combo nothing is touched, and the list is reported as not loaded.
    if (!query || !combo) return false;
    const bool listed = Guarded(false, [&] {
        // A failing statement returns before the combo and students are touched, so both keep the
        // previous class's list.
        if (!query->Open(StudentReportSql::ClassStudents(semesterId, teacherId, classId))) {
            query->Close();
            return false;
        }
        // Rows go into a local vector first, so the combo and Students change only once the whole
        // result is read. The columns are ID, name and birth date.
        std::vector<KlasesMokinioInfo> loaded;
        for (; !query->Eof(); query->Next())
            loaded.push_back({query->AsInteger(0), query->AsWideString(1), query->AsDateTime(2)});
        query->Close();
        // Blocked signals keep the dialogs' handlers from running on a half-filled list. The
        // caller follows up itself, as the certificate dialog's CbKlasesChange does with
        // FillCertificateDefaults.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->clearEditText();
        for (const KlasesMokinioInfo& student : loaded) combo->addItem(student.Mokinys, student.MokinioID);
        // Adding the first item to an empty combo makes it current, so the choice and the text are
        // cleared again after the items go in.
        combo->setCurrentIndex(-1);
        combo->clearEditText();
        // Moved only after the items are added, so item i and students[i] describe the same
        // student.
        students = std::move(loaded);
        return true;
    });
    // On any false result the query is closed here as well, so it ends closed however the loading
    // stops.
    if (!listed) query->Close();
    return listed;
}

const KlasesMokinioInfo* ChosenStudent(QComboBox* combo, const std::vector<KlasesMokinioInfo>& students) {
    const int id = ChosenId(combo);
    // The search is by the item's ID rather than its index. The pointer stays valid until the next
    // reload replaces Students.
    if (id <= 0) return nullptr;
    for (const KlasesMokinioInfo& student : students)
        if (student.MokinioID == id) return &student;
    return nullptr;
}

int ChosenId(QComboBox* combo) {
    // Any negative result becomes 0, so callers need only tell 0 from a positive ID.
    return std::max(Global::SelectedComboId(combo, false), 0);
}

// Both signals can fire for one pick, so changed may run twice in a row; each handler gives the
// same result on a repeat.
void FollowChoice(QComboBox* combo, QObject* receiver, const std::function<void()>& changed) {
    QObject::connect(combo, &QComboBox::editTextChanged, receiver, changed);
    QObject::connect(combo, &QComboBox::currentIndexChanged, receiver, changed);
}

void StopFollowing(QWidget* dialog) {
    // findChildren searches recursively, so the combos inside the group box are included.
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) combo->disconnect(dialog);
}

QString StudentReportFormat() {
    // Without loaded settings the application's own format is used. The extension follows the same
    // rule, and the client group falls back to an empty string.
    return App().Settings ? App().Settings->DefaultReportFormat : App().ReportFormat;
}

QString StudentReportExtension() {
    return App().Settings ? App().Settings->DefaultReportFormatExtension : App().ReportExtension;
}

QString StudentReportClientGroup() {
    return App().Settings ? App().Settings->ClientGroup : QString();
}

// --- The certificate ---

TMokinioPazymaRpt::TMokinioPazymaRpt(QWidget* owner, TAbsDBQuery* query, int teacherId, int semesterId)
    : QDialog(owner),
      Query(query),
      TeacherId(teacherId),
      SemesterId(semesterId),
      Unsaved(this, {
                        .Typed = [this] { return Typing.Typed(); },
                        .Unstorable = [this] { return BtSpausdinti->isEnabled() ? 0 : ChooseClassAndStudent; },
                        .Save =
                            [this] {
                                // Save takes the print button's path and returns true only when
                                // nothing typed remains, which happens once a certificate was made
                                // and Typing settled. A missing student or a failed report leaves
                                // the dialog open.
                                BtSpausdintiClick();
                                return !Typing.Typed();
                            },
                    }) {
    setObjectName(QStringLiteral("MokinioPazymaRpt"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(577, 594);

    GrpKlasesIrMokiniai = Named<QGroupBox>(this, "GrpKlasesIrMokiniai");
    GrpKlasesIrMokiniai->setGeometry(8, 8, 561, 84);
    LbKlases = Named<QLabel>(GrpKlasesIrMokiniai, "LbKlases");
    LbKlases->setGeometry(12, 24, 130, 17);
    CbKlases = EditableCombo(GrpKlasesIrMokiniai, "CbKlases");
    CbKlases->setGeometry(144, 22, 200, RowHeight);
    LbKlasesMokiniai = Named<QLabel>(GrpKlasesIrMokiniai, "LbKlasesMokiniai");
    LbKlasesMokiniai->setGeometry(12, 52, 130, 17);
    CbKlasesMokiniai = EditableCombo(GrpKlasesIrMokiniai, "CbKlasesMokiniai");
    CbKlasesMokiniai->setGeometry(144, 50, 300, RowHeight);
    LbPastaba = Named<QLabel>(GrpKlasesIrMokiniai, "LbPastaba");
    LbPastaba->setGeometry(352, 24, 200, 17);
    LbPastaba->hide();

    // Rows sit 30 apart from 104 to 224. The 110-high remarks box at 254 ends at 364, the rows go
    // on at 374, 404 and 434, and the check boxes follow every 24 from 470.
    EdPazymosGavejas = Row<QLineEdit>(this, LbPazymosGavejas, "LbPazymosGavejas", "EdPazymosGavejas", 104);
    EdPazymosPavadinimas =
        Row<QLineEdit>(this, LbPazymosPavadinimas, "LbPazymosPavadinimas", "EdPazymosPavadinimas", 134);
    EdPazymosData = Row<QDateEdit>(this, LbPazymosData, "LbPazymosData", "EdPazymosData", 164, 120);
    EdPazymosData->setCalendarPopup(true);
    EdPazymosData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdPazymosEilNr = Row<QLineEdit>(this, LbPazymosEilNr, "LbPazymosEilNr", "EdPazymosEilNr", 194, 120);
    EdPazymosTekstas = Row<QLineEdit>(this, LbPazymosTekstas, "LbPazymosTekstas", "EdPazymosTekstas", 224);
    EdPazymosPastabos =
        Row<QPlainTextEdit>(this, LbPazymosPastabos, "LbPazymosPastabos", "EdPazymosPastabos", 254, FieldWidth, 110);
    EdPazymosRengejas = Row<QLineEdit>(this, LbPazymosRengejas, "LbPazymosRengejas", "EdPazymosRengejas", 374);
    EdPareigos = Row<QLineEdit>(this, LbPareigos, "LbPareigos", "EdPareigos", 404);
    EdVardasPavarde = Row<QLineEdit>(this, LbVardasPavarde, "LbVardasPavarde", "EdVardasPavarde", 434);
    ChPazymaAngluKalba = Named<QCheckBox>(this, "ChPazymaAngluKalba");
    ChPazymaAngluKalba->setGeometry(FieldLeft, 470, FieldWidth, 19);
    ChTikMetiniai = Named<QCheckBox>(this, "ChTikMetiniai");
    ChTikMetiniai->setGeometry(FieldLeft, 494, FieldWidth, 19);
    ChNeisvestiPazymiai = Named<QCheckBox>(this, "ChNeisvestiPazymiai");
    ChNeisvestiPazymiai->setGeometry(FieldLeft, 518, FieldWidth, 19);
    BtSpausdinti = Named<QPushButton>(this, "BtSpausdinti");
    BtSpausdinti->setGeometry(449, 557, 120, 27);
    // Typed texts go to the report server only: no limit of the edit's own.
    for (QLineEdit* edit : {EdPazymosGavejas, EdPazymosPavadinimas, EdPazymosEilNr, EdPazymosTekstas, EdPazymosRengejas,
                            EdPareigos, EdVardasPavarde})
        edit->setMaxLength(std::numeric_limits<int>::max());
    Memo1 = Named<QPlainTextEdit>(this, "Memo1");
    Memo1->setGeometry(8, 557, 100, 27);
    Memo1->hide();

    // A class or a student is whatever the combo names, however it came there.
    FollowChoice(CbKlases, this, [this] { CbKlasesChange(); });
    FollowChoice(CbKlasesMokiniai, this, [this] { CbKlasesMokiniaiChange(); });
    connect(ChPazymaAngluKalba, &QCheckBox::toggled, this, &TMokinioPazymaRpt::ChPazymaAngluKalbaClick);
    connect(BtSpausdinti, &QPushButton::clicked, this, &TMokinioPazymaRpt::BtSpausdintiClick);

    // The date edit and the check boxes are in neither Defaults nor Typing. Changing them alone
    // therefore never rewrites wording or raises the close-box question.
    EdPazymosData->setDate(TDateTime::Today().Date());
    // Defaults tracks the five fields FillCertificateDefaults writes. Typing adds the number,
    // position and signer's name, which the dialog itself never writes.
    Defaults.Add({EdPazymosGavejas, EdPazymosPavadinimas, EdPazymosTekstas, EdPazymosPastabos, EdPazymosRengejas});
    Typing.Add({EdPazymosGavejas, EdPazymosPavadinimas, EdPazymosEilNr, EdPazymosTekstas, EdPazymosPastabos,
                EdPazymosRengejas, EdPareigos, EdVardasPavarde});
    // Classes load first. Then CbKlasesChange loads the empty list for class 0 and writes the
    // sentence, and the call with true fills the other four defaults.
    LoadCertificateClasses();
    CbKlasesChange();
    FillCertificateDefaults(true);
    ApplyCertificateCaptions();
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TMokinioPazymaRpt::~TMokinioPazymaRpt() {
    StopFollowing(this);
}

void TMokinioPazymaRpt::LoadCertificateClasses() {
    Global::LoadComboBox(CbKlases, StudentReportSql::TeacherClasses(SemesterId, TeacherId), -1, QString());
}

void TMokinioPazymaRpt::LoadCertificateStudents(int classId) {
    if (LoadClassStudents(Query, CbKlasesMokiniai, Students, SemesterId, TeacherId, classId)) ListedClassId = classId;
}

void TMokinioPazymaRpt::CbKlasesChange() {
    // The new class's students are listed before the wording follows the change, so the
    // sentence and the print button never go on with a student of the class left behind. The
    // class named again (a typed name matched to its item as the focus leaves) keeps the list
    // and the student chosen in it.
    const int classId = ChosenId(CbKlases);
    if (classId != ListedClassId) LoadCertificateStudents(classId);
    // Only the main sentence follows a class change; the other defaults do not depend on the
    // class.
    FillCertificateDefaults(false);
}

void TMokinioPazymaRpt::CbKlasesMokiniaiChange() {
    FillCertificateDefaults(false);
}

// The language changes all five defaults, still sparing fields the teacher has written over.
void TMokinioPazymaRpt::ChPazymaAngluKalbaClick() {
    FillCertificateDefaults(true);
}

void TMokinioPazymaRpt::FillCertificateDefaults(bool fillAll) {
    // Disabled first and enabled again below only when a student is found, so after each call the
    // button matches the current choice.
    BtSpausdinti->setEnabled(false);
    QString className = QString::fromLatin1(SampleClass);
    QString student = QString::fromLatin1(SampleStudent);
    QDate birthDate = TDateTime::Today().Date();
    // The class name is taken from the item, not from the edit text: "9A" typed and matched to the
    // item "9a" puts "9a" into the sentence.
    if (const int classId = ChosenId(CbKlases); classId > 0)
        className = CbKlases->itemText(selectors::IndexOfId(CbKlases, classId));
    const KlasesMokinioInfo* chosen = ChosenStudent(CbKlasesMokiniai, Students);
    if (chosen && chosen->MokinioID > 0) {
        student = chosen->Mokinys;
        birthDate = chosen->GimimoData.Date();
        BtSpausdinti->setEnabled(true);
    }
    const bool english = ChPazymaAngluKalba->isChecked();
    // The template is two Lng texts of the chosen language joined by a space, and the birth date
    // is formatted for that language too.
    const QString sentence = StudentReportSql::CertificateSentence(
        english ? Lng(679) + QLatin1Char(' ') + Lng(685) : Lng(678) + QLatin1Char(' ') + Lng(684), student,
        StudentReportSql::CertificateDate(birthDate, english), className);
    // A field takes the new default only while it holds the one the dialog wrote last: what the
    // teacher wrote stays through every choice and through the language and back.
    const auto fill = [this](QWidget* field, const auto& write) {
        if (Defaults.Typed({field})) return;
        write();
        // The value just written becomes the default that later calls compare with.
        Defaults.Settled({field});
        Typing.Settled({field});  // the dialog's own wording is nothing typed
    };
    fill(EdPazymosTekstas, [&] { EdPazymosTekstas->setText(sentence); });
    // With fillAll false the other four fields keep whatever they hold.
    if (!fillAll) return;
    fill(EdPazymosGavejas, [&] { EdPazymosGavejas->setText(Lng(english ? 675 : 674)); });
    fill(EdPazymosPavadinimas, [&] { EdPazymosPavadinimas->setText(Lng(english ? 677 : 676)); });
    fill(EdPazymosPastabos, [&] { EdPazymosPastabos->setPlainText(Lng(english ? 681 : 680)); });
    fill(EdPazymosRengejas, [&] { EdPazymosRengejas->setText(Lng(english ? 683 : 682)); });
}

void TMokinioPazymaRpt::BtSpausdintiClick() {
    const KlasesMokinioInfo* chosen = ChosenStudent(CbKlasesMokiniai, Students);
    // Checked here as well, since Unsaved's Save also runs this path without the button.
    if (ChosenId(CbKlases) <= 0 || !chosen || chosen->MokinioID <= 0) {
        Global::RodytiZinute(this, Lng(ChooseClassAndStudent), Zinute::Information);
        return;
    }
    // The button is disabled while the report is requested and enabled again on both outcomes.
    BtSpausdinti->setEnabled(false);
    // The texts typed went into the certificate made: the close box drops them unasked.
    if (GenerateCertificate(chosen->MokinioID)) Typing.Settled();
    BtSpausdinti->setEnabled(true);
}

void TMokinioPazymaRpt::reject() {
    // Unsaved decides, asking first when typed text would be dropped; otherwise the dialog stays
    // open.
    if (Unsaved.MayReject()) QDialog::reject();
}

bool TMokinioPazymaRpt::GenerateCertificate(int studentId) {
    const bool english = ChPazymaAngluKalba->isChecked();
    StudentReportSql::CertificateValues values;
    values.SemesterId = SemesterId;
    values.StudentId = studentId;
    values.Recipient = EdPazymosGavejas->text();
    values.Title = EdPazymosPavadinimas->text();
    // The date is formatted for the chosen language, as the sentence's birth date is.
    values.Date = StudentReportSql::CertificateDate(EdPazymosData->date(), english);
    values.Number = EdPazymosEilNr->text();
    values.Sentence = EdPazymosTekstas->text();
    // The memo's lines as the report server has always received them: CR LF between them.
    values.Remarks = EdPazymosPastabos->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    values.Position = EdPareigos->text();
    values.SignerName = EdVardasPavarde->text();
    values.GradesNotEntered = ChNeisvestiPazymiai->isChecked();
    values.English = english;
    values.AnnualOnly = ChTikMetiniai->isChecked();
    values.PreparedBy = EdPazymosRengejas->text();
    const bool ok =
        GetReport("MOKINIU_PAZYMOS", StudentReportFormat().toLatin1(), StudentReportSql::CertificateParameters(values),
                  StudentReportSql::CertificateFileName(App().LoggedUserID, StudentReportExtension()),
                  StudentReportClientGroup(), true);
    // The failure message is shown here, so neither BtSpausdintiClick nor the close box's Save
    // adds another.
    if (!ok) Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
    return ok;
}

void TMokinioPazymaRpt::ApplyCertificateCaptions() {
    setWindowTitle(Lng(702));
    GrpKlasesIrMokiniai->setTitle(Lng(687));
    LbKlases->setText(Lng(688));
    LbKlasesMokiniai->setText(Lng(689));
    LbPazymosGavejas->setText(Lng(690));
    LbPazymosPavadinimas->setText(Lng(691));
    LbPazymosData->setText(Lng(692));
    LbPazymosEilNr->setText(Lng(693));
    LbPazymosTekstas->setText(Lng(694));
    LbPazymosPastabos->setText(Lng(695));
    LbPazymosRengejas->setText(Lng(696));
    LbPareigos->setText(Lng(697));
    LbVardasPavarde->setText(Lng(698));
    ChPazymaAngluKalba->setText(Lng(699));
    ChTikMetiniai->setText(Lng(700));
    ChNeisvestiPazymiai->setText(Lng(708));
    BtSpausdinti->setText(Lng(701));
}
