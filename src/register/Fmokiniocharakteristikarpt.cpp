/*
 * Runs a dialog in which a class teacher picks a class, optionally one of its students and a
 * discipline, and asks the report server for a characteristic per student. The constructor builds
 * fixed-geometry widgets, wires the combos, then fills them in dependency order: classes before
 * the student list, discipline groups before disciplines. A class change reloads the student list
 * through the shared LoadClassStudents, which keeps Students aligned item for item with
 * CbKlasesMokiniai and updates ListedClassId. A group change reloads the disciplines. The print
 * button reads these choices and calls GenerateCharacteristic once, or once per listed student.
 */
#include "register/Fmokiniocharakteristikarpt.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Dialogkeys.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/FormLayout.h"
#include "register/Studentreportsql.h"

namespace {

constexpr int ReportFailed = 85;
constexpr int ChooseClass = 686;
constexpr int WholeClassQuestion = 795;
constexpr int SomeFailed = 798;
constexpr int ClassWithoutStudents = 940;

using FormLayout::Named;

// Editable with NoInsert, so typed text never becomes a new item. A class or student can therefore
// only be one already listed, which ChosenId finds from the text.
QComboBox* EditableCombo(QWidget* parent, const char* name, const QRect& geometry) {
    auto* combo = Named<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(geometry);
    return combo;
}

}  // namespace

TMokinioCharakteristikaRpt::TMokinioCharakteristikaRpt(QWidget* owner, TAbsDBQuery* query, int teacherId,
                                                       int semesterId)
    : QDialog(owner), Query(query), TeacherId(teacherId), SemesterId(semesterId) {
    setObjectName(QStringLiteral("MokinioCharakteristikaRpt"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(577, 200);

    GrpKlasesIrMokiniai = Named<QGroupBox>(this, "GrpKlasesIrMokiniai");
    GrpKlasesIrMokiniai->setGeometry(8, 8, 561, 104);
    LbKlases = Named<QLabel>(GrpKlasesIrMokiniai, "LbKlases");
    LbKlases->setGeometry(12, 24, 130, 17);
    CbKlases = EditableCombo(GrpKlasesIrMokiniai, "CbKlases", QRect(144, 22, 200, 21));
    LbKlasesMokiniai = Named<QLabel>(GrpKlasesIrMokiniai, "LbKlasesMokiniai");
    LbKlasesMokiniai->setGeometry(12, 52, 130, 17);
    CbKlasesMokiniai = EditableCombo(GrpKlasesIrMokiniai, "CbKlasesMokiniai", QRect(144, 50, 300, 21));
    LbPastaba = Named<QLabel>(GrpKlasesIrMokiniai, "LbPastaba");
    LbPastaba->setGeometry(12, 78, 540, 20);
    LbPastaba->setWordWrap(true);

    LbDisciplina = Named<QLabel>(this, "LbDisciplina");
    LbDisciplina->setGeometry(20, 126, 130, 17);
    CbDiscGrupes = EditableCombo(this, "CbDiscGrupes", QRect(152, 124, 180, 21));
    CbDisciplinos = EditableCombo(this, "CbDisciplinos", QRect(340, 124, 229, 21));
    BtSpausdinti = Named<QPushButton>(this, "BtSpausdinti");
    BtSpausdinti->setGeometry(449, 163, 120, 27);
    Memo1 = Named<QPlainTextEdit>(this, "Memo1");
    Memo1->setGeometry(8, 163, 100, 27);
    Memo1->hide();

    // A class is whatever the combo names, however it came there. The other combos' text
    // changes both with a pick from their list and with typing.
    FollowChoice(CbKlases, this, [this] { CbKlasesChange(); });
    // The student and discipline handlers are empty: those choices are read only when the print
    // button runs.
    connect(CbKlasesMokiniai, &QComboBox::currentTextChanged, this,
            &TMokinioCharakteristikaRpt::CbKlasesMokiniaiChange);
    connect(CbDiscGrupes, &QComboBox::currentTextChanged, this, &TMokinioCharakteristikaRpt::CbDiscGrupesChange);
    connect(CbDisciplinos, &QComboBox::currentTextChanged, this, &TMokinioCharakteristikaRpt::CbDisciplinosChange);
    connect(BtSpausdinti, &QPushButton::clicked, this, &TMokinioCharakteristikaRpt::BtSpausdintiClick);

    // The order matters because CbKlasesChange and CbDiscGrupesChange read the combos these loads
    // fill. On the first call nothing is chosen, so ChosenId gives 0, which differs from the
    // initial ListedClassId of -1. The student list is therefore loaded for 0 and stays empty
    // until a class is named.
    LoadClasses();
    CbKlasesChange();
    LoadDisciplineGroups();
    CbDiscGrupesChange();
    ApplyCharacteristicCaptions();
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TMokinioCharakteristikaRpt::~TMokinioCharakteristikaRpt() {
    // combo->disconnect(this) drops every connection of each combo to this dialog, the plain
    // connects as well as FollowChoice's.
    StopFollowing(this);
}

void TMokinioCharakteristikaRpt::LoadClasses() {
    Global::LoadComboBox(CbKlases, StudentReportSql::TeacherClasses(SemesterId, TeacherId), -1, QString());
}

void TMokinioCharakteristikaRpt::LoadStudents(int classId) {
    // ListedClassId moves only on success. After a failed load it still names the old class, so
    // naming the new class again retries instead of being taken as already listed.
    if (LoadClassStudents(Query, CbKlasesMokiniai, Students, SemesterId, TeacherId, classId)) ListedClassId = classId;
}

void TMokinioCharakteristikaRpt::LoadDisciplineGroups() {
    Global::LoadComboBox(CbDiscGrupes, StudentReportSql::DisciplineGroups(), -1, QString());
}

void TMokinioCharakteristikaRpt::LoadDisciplines(int groupId) {
    Global::LoadComboBox(CbDisciplinos, StudentReportSql::Disciplines(groupId), -1, QString());
}

int TMokinioCharakteristikaRpt::SelectedClassId() {
    return ChosenId(CbKlases);
}

int TMokinioCharakteristikaRpt::SelectedDisciplineGroupId() {
    return ChosenId(CbDiscGrupes);
}

int TMokinioCharakteristikaRpt::SelectedDisciplineId() {
    return ChosenId(CbDisciplinos);
}

// Runs on every keystroke in the class combo. Typing "9a" first gives "9", which names no item, so
// the list is loaded for 0 and emptied; then "9a" names its item and that class's students are
// loaded.
void TMokinioCharakteristikaRpt::CbKlasesChange() {
    // The class named again (a typed name matched to its item as the focus leaves) keeps the
    // list and the student chosen in it.
    if (const int classId = SelectedClassId(); classId != ListedClassId) LoadStudents(classId);
}

// Every group change reloads the disciplines, so a discipline chosen before is dropped; group 0
// lists the disciplines of no group.
void TMokinioCharakteristikaRpt::CbDiscGrupesChange() {
    LoadDisciplines(SelectedDisciplineGroupId());
}

// The discipline is 0 when none is chosen. The file name is built from the logged-in user, the
// semester and the student's ID, so in a whole-class run each document's name carries its own
// student.
bool TMokinioCharakteristikaRpt::GenerateCharacteristic(int studentId) {
    return GetReport(
        "MOKINIO_CHARAKTERISTIKA", StudentReportFormat().toLatin1(),
        StudentReportSql::CharacteristicParameters(SemesterId, studentId, SelectedDisciplineId()),
        StudentReportSql::CharacteristicFileName(App().LoggedUserID, SemesterId, studentId, StudentReportExtension()),
        StudentReportClientGroup(), true);
}

void TMokinioCharakteristikaRpt::BtSpausdintiClick() {
    // SelectedClassId is 0 both with nothing typed and with a text that names no class or several.
    if (SelectedClassId() == 0) {
        Global::RodytiZinute(this, Lng(ChooseClass), Zinute::Information);
        return;
    }
    if (Students.empty()) {
        // Nobody to print: said so, not asked about zero students.
        Global::RodytiZinute(this, Lng(ClassWithoutStudents), Zinute::Information);
        return;
    }
    // The button stays disabled while documents are requested. Every path past this point
    // re-enables it below.
    BtSpausdinti->setEnabled(false);
    if (const KlasesMokinioInfo* chosen = ChosenStudent(CbKlasesMokiniai, Students)) {
        // A student whose ID is not positive gets no document and no message.
        if (chosen->MokinioID > 0 && !GenerateCharacteristic(chosen->MokinioID))
            Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
    } else {
        // The count is that of the combo's items, which LoadClassStudents fills together with
        // Students; with 25 students the question ends in " 25.".
        const QString question =
            Lng(WholeClassQuestion) + QLatin1Char(' ') + QString::number(CbKlasesMokiniai->count()) + QLatin1Char('.');
        if (Global::RodytiZinute(this, question, Zinute::Question) == Zinute::Yes) {
            // A failure does not stop the loop: the remaining students are still requested, and
            // one message follows at the end.
            bool anyFailed = false;
            for (const KlasesMokinioInfo& student : Students)
                if (student.MokinioID > 0 && !GenerateCharacteristic(student.MokinioID)) anyFailed = true;
            if (anyFailed) Global::RodytiZinute(this, Lng(SomeFailed), Zinute::Error);
        }
    }
    BtSpausdinti->setEnabled(true);
}

void TMokinioCharakteristikaRpt::ApplyCharacteristicCaptions() {
    setWindowTitle(Lng(791));
    GrpKlasesIrMokiniai->setTitle(Lng(792));
    LbKlases->setText(Lng(688));
    LbKlasesMokiniai->setText(Lng(689));
    LbPastaba->setText(Lng(794));
    LbDisciplina->setText(Lng(28));
    BtSpausdinti->setText(Lng(701));
}
