#pragma once
// The student certificate: a class teacher picks one of the classes they lead in the register
// window's semester, then one of its students, edits the certificate's wording (filled in
// Lithuanian, or in English with the check box) and asks the report server for the document
// ("MOKINIU_PAZYMOS"), which is saved under "Reports" and opened.
//
//   TMokinioPazymaRpt certificate(this, MainQuery.get(), TeacherId, SemesterId);
//   certificate.exec();   // nothing is read back
//
// The main sentence carries three markers: "{0}" the student, "{1}" the birth date, "{2}" the
// class. A class or student change writes the new sentence only while the edit still holds the
// last sentence the dialog wrote there, so a teacher's own wording is never overwritten by a
// choice; the other default fields change only with the language.
//
// The student characteristic dialog (Fmokiniocharakteristikarpt) lists classes and students
// the same way, through the two functions below the class.
#include <QDialog>
#include <QString>
#include <vector>

#include "platform/DateTime.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAbsDBQuery;

// One student of a class list, in list order beside the combo's items.
struct KlasesMokinioInfo {
    int MokinioID = 0;
    QString Mokinys;  // "surname first-name"
    TDateTime GimimoData;
};

class TMokinioPazymaRpt : public QDialog {
    Q_OBJECT
public:
    using KlasesMokinioInfo = ::KlasesMokinioInfo;

    // query: the register window's, not owned; the student list runs on it.
    TMokinioPazymaRpt(QWidget* owner, TAbsDBQuery* query, int teacherId, int semesterId);
    ~TMokinioPazymaRpt() override;

    void LoadCertificateClasses();
    void LoadCertificateStudents(int classId);  // 0: none (an empty list)
    // The sample or chosen student's wording in the chosen language; fillAll writes all five
    // default fields, otherwise only an unedited main sentence follows. Enables printing
    // exactly when a student is chosen.
    void FillCertificateDefaults(bool fillAll);
    void GenerateCertificate(int studentId);
    void ApplyCertificateCaptions();

    void CbKlasesChange();
    void CbKlasesMokiniaiChange();
    void ChPazymaAngluKalbaClick();
    void BtSpausdintiClick();

    QGroupBox* GrpKlasesIrMokiniai = nullptr;
    QLabel* LbKlases = nullptr;
    QComboBox* CbKlases = nullptr;
    QLabel* LbKlasesMokiniai = nullptr;
    QComboBox* CbKlasesMokiniai = nullptr;
    QLabel* LbPastaba = nullptr;  // hidden
    QLabel* LbPazymosGavejas = nullptr;
    QLineEdit* EdPazymosGavejas = nullptr;
    QLabel* LbPazymosPavadinimas = nullptr;
    QLineEdit* EdPazymosPavadinimas = nullptr;
    QLabel* LbPazymosData = nullptr;
    QDateEdit* EdPazymosData = nullptr;
    QLabel* LbPazymosEilNr = nullptr;
    QLineEdit* EdPazymosEilNr = nullptr;
    QLabel* LbPazymosTekstas = nullptr;
    QLineEdit* EdPazymosTekstas = nullptr;
    QLabel* LbPazymosPastabos = nullptr;
    QPlainTextEdit* EdPazymosPastabos = nullptr;
    QLabel* LbPazymosRengejas = nullptr;
    QLineEdit* EdPazymosRengejas = nullptr;
    QLabel* LbPareigos = nullptr;
    QLineEdit* EdPareigos = nullptr;
    QLabel* LbVardasPavarde = nullptr;
    QLineEdit* EdVardasPavarde = nullptr;
    QCheckBox* ChPazymaAngluKalba = nullptr;
    QCheckBox* ChTikMetiniai = nullptr;
    QCheckBox* ChNeisvestiPazymiai = nullptr;
    QPushButton* BtSpausdinti = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // hidden, unused

private:
    TAbsDBQuery* Query = nullptr;
    int TeacherId = 0;
    int SemesterId = 0;
    std::vector<KlasesMokinioInfo> Students;  // CbKlasesMokiniai's items, in order
    QString LastDefaultSentence;              // what the dialog last wrote into EdPazymosTekstas
};

// Refills the student combo (items and text, silently, nothing chosen) and records with the
// students of the class; on a failing statement both keep what they held. The query is closed.
void LoadClassStudents(TAbsDBQuery* query, QComboBox* combo, std::vector<KlasesMokinioInfo>& students, int semesterId,
                       int teacherId, int classId);
// The chosen student's record; null without a choice.
const KlasesMokinioInfo* ChosenStudent(QComboBox* combo, const std::vector<KlasesMokinioInfo>& students);
// The ID carried by the combo's chosen item; 0 without a choice.
int ChosenId(QComboBox* combo);
// The report format and file extension of the teacher's settings ("PDF", ".pdf" unless chosen
// otherwise), and the settings' client group.
QString StudentReportFormat();
QString StudentReportExtension();
QString StudentReportClientGroup();
