#pragma once
// The timetable chooser: a small modal dialog that lists the timetables of one semester and gives
// back the chosen one's ID and validity. A semester with exactly one timetable needs no choice:
// AcceptIfSingle accepts it without the dialog being shown.
//
//   TSelectTvark chooser(this, query, semesterId);      // query: the caller's, not owned
//   chooser.Place(x(), y());
//   if (!chooser.AcceptIfSingle()) chooser.exec();
//   TDateTime from = TDateTime::Today(), to = from;
//   if (chooser.ModalResult() == ModalResultOk) {
//       const int id = chooser.SelectedTimetable(from, to);   // 0: none chosen
//       ...
//   }
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "lesson/Cardservices.h"
#include "platform/DateTime.h"

class QComboBox;
class QPushButton;
class TAbsDBQuery;

// One timetable of a semester (a row of am_sem_tvark).
struct TvarkarastisClass {
    int ID = 0;
    int SemestrasID = 0;
    TDateTime GaliojaNuo;
    TDateTime GaliojaIki;
    QString Pavadinimas;
    bool ArUzrakintas = false;
    bool ArAktyvus = false;
};

class TSelectTvark : public QDialog, public TAbsTimetableChooser {
    Q_OBJECT
public:
    TSelectTvark(QWidget* owner, TAbsDBQuery* query, int semesterId);
    ~TSelectTvark() override;

    // Fills the combo with the semester's timetables in the database's order, the first one chosen.
    void SetDataToCombo(int semesterId);
    int SelectedId() const;  // 0 when no line is chosen

    void Place(int left, int top) override;
    bool AcceptIfSingle() override;
    int ShowModal() override;
    int ModalResult() const override;
    int SelectedTimetable(TDateTime& validFrom, TDateTime& validTo) override;

    void ComboTvarkChange();

    QComboBox* ComboTvark = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    TAbsDBQuery* Query = nullptr;  // the caller's; not owned

private:
    const TvarkarastisClass* Selected() const;

    std::vector<std::unique_ptr<TvarkarastisClass>> Records;  // one per combo line, in line order
};

// Registers the chooser and the report options dialog as the windows the student card opens.
void RegisterTimetableDialogsForStudentCard();
