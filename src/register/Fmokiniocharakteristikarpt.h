#pragma once
// The student characteristic: a class teacher picks one of the classes they lead in the
// register window's semester and either one of its students or none, optionally narrows the
// report to one discipline (chosen within a discipline group; without a group the disciplines
// in use that belong to none), and asks the report server for the document
// ("MOKINIO_CHARAKTERISTIKA"). Without a student, after a question naming their number, every
// student of the class gets a document of their own, one after another; a failure does not stop
// the rest and is reported once at the end. A class without students prints nothing and says so.
//
//   TMokinioCharakteristikaRpt characteristic(this, MainQuery.get(), TeacherId, SemesterId);
//   characteristic.exec();   // nothing is read back
#include <QDialog>
#include <vector>

#include "register/Fmokiniopazymarpt.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAbsDBQuery;

class TMokinioCharakteristikaRpt : public QDialog {
    Q_OBJECT
public:
    using KlasesMokinioInfo = ::KlasesMokinioInfo;

    // query: the register window's, not owned; the student list runs on it.
    TMokinioCharakteristikaRpt(QWidget* owner, TAbsDBQuery* query, int teacherId, int semesterId);
    ~TMokinioCharakteristikaRpt() override;

    void LoadClasses();
    void LoadStudents(int classId);  // 0: none (an empty list)
    void LoadDisciplineGroups();
    void LoadDisciplines(int groupId);  // 0: the disciplines in use of no group
    // One student's document; false when none came back.
    bool GenerateCharacteristic(int studentId);
    void ApplyCharacteristicCaptions();

    // The chosen item's ID, 0 without a choice.
    int SelectedClassId();
    int SelectedDisciplineGroupId();
    int SelectedDisciplineId();

    void CbKlasesChange();
    void CbKlasesMokiniaiChange() {}
    void CbDiscGrupesChange();
    void CbDisciplinosChange() {}
    void BtSpausdintiClick();

    QGroupBox* GrpKlasesIrMokiniai = nullptr;
    QLabel* LbKlases = nullptr;
    QComboBox* CbKlases = nullptr;
    QLabel* LbKlasesMokiniai = nullptr;
    QComboBox* CbKlasesMokiniai = nullptr;
    QLabel* LbPastaba = nullptr;
    QLabel* LbDisciplina = nullptr;
    QComboBox* CbDiscGrupes = nullptr;
    QComboBox* CbDisciplinos = nullptr;
    QPushButton* BtSpausdinti = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // hidden, unused

private:
    TAbsDBQuery* Query = nullptr;
    int TeacherId = 0;
    int SemesterId = 0;
    std::vector<KlasesMokinioInfo> Students;  // CbKlasesMokiniai's items, in order
    int ListedClassId = -1;                   // the class whose students CbKlasesMokiniai lists
};
