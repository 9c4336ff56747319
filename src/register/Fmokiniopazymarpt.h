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
// class. A field the dialog fills takes a new default only while it still holds the last one the
// dialog wrote there, so a teacher's own wording is never overwritten: a class or student change
// rewrites such a main sentence, the language rewrites such fields of all five.
//
// A class and a student are what their combo names, however it came there: picked from the list,
// chosen by keys, or a whole name typed ("9a", in any case).
//
// The texts typed in the dialog go only into the certificate: its close box asks before it drops
// a text typed since the dialog opened or since the last certificate made (the one shared
// question); Taip makes the certificate with the print button's rules and closes once it is made.
// Esc keeps the dialog open.
//
// The student characteristic dialog (Fmokiniocharakteristikarpt) lists classes and students
// the same way, through the two functions below the class.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/controls/Unsavedtext.h"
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
    // The sample or chosen student's wording in the chosen language; fillAll writes those of the
    // five default fields the teacher has not written over, otherwise only an unedited main
    // sentence follows. Enables printing exactly when a student is chosen.
    void FillCertificateDefaults(bool fillAll);
    // True when the report server made the document (it is saved and opened).
    bool GenerateCertificate(int studentId);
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

protected:
    // The close box comes here (Esc keeps the dialog open): asks first while a typed text would go.
    void reject() override;

private:
    TAbsDBQuery* Query = nullptr;
    int TeacherId = 0;
    int SemesterId = 0;
    std::vector<KlasesMokinioInfo> Students;  // CbKlasesMokiniai's items, in order
    int ListedClassId = -1;                   // the class whose students CbKlasesMokiniai lists
    // The five fields the dialog fills, against the defaults it last wrote in them: a field
    // showing other than that holds the teacher's own text.
    UnsavedText::Boxes Defaults;
    // The eight texts against what the dialog wrote in them or the last certificate made took:
    // a text typed since then goes with the close box only after the question.
    UnsavedText::Boxes Typing;
    // Taip runs the print button; without a student chosen it says what is missing.
    UnsavedText::Keeper Unsaved;
};

// Refills the student combo (items and text, silently, nothing chosen) and records with the
// students of the class; on a failing statement both keep what they held (false). The query is
// closed.
bool LoadClassStudents(TAbsDBQuery* query, QComboBox* combo, std::vector<KlasesMokinioInfo>& students, int semesterId,
                       int teacherId, int classId);
// The chosen student's record; null without a choice.
const KlasesMokinioInfo* ChosenStudent(QComboBox* combo, const std::vector<KlasesMokinioInfo>& students);
// The ID carried by the item the combo's text names (Global::SelectedComboId: the chosen item, or
// the one item a typed text names, in any case); 0 when it names none or several.
int ChosenId(QComboBox* combo);
// Runs changed whenever what the editable combo names may have changed: its text (a pick, keys,
// typing) or its item alone (a typed name matched to its item as the focus leaves).
void FollowChoice(QComboBox* combo, QObject* receiver, const std::function<void()>& changed);
// Takes the dialog's combos off the dialog. Its destructor calls it first: as the dialog goes, the
// focus leaves a combo's edit, which settles the combo's item, and the dialog must not answer that.
void StopFollowing(QWidget* dialog);
// The report format and file extension of the teacher's settings ("PDF", ".pdf" unless chosen
// otherwise), and the settings' client group.
QString StudentReportFormat();
QString StudentReportExtension();
QString StudentReportClientGroup();
