#pragma once
// The filter panel above a lesson list: the labelled combos (and date pickers) a TPamokosFilter
// drives, named as windows and tests look them up. A window places the panel and makes the filter:
//
//   auto* panel = new TPamokosFilterPanel(TPamokosFilterPanel::Kind::LessonList, PanelTop);
//   Filter = panel->CreateFilter(this, -1);   // this: a TPamokosFilterOnFilterChanged
//
// Kind::LessonList (the main window): CbTikslinesKlases, CbMetai, CbSemestrai, CbKlasesGrupes,
// CbDiscGrupes, CbDisciplinos, CbLygiai, CbMokytojai, CbPamokosTipai, the pickers EdPamokosNuo
// and EdPamokosIki, and the labels LbSemestras, LbTikslineKlase, LbMokytojas, LbDisciplina,
// LbAddKlaseGrupe, LbLygis, LbPamokosTipas, LbLaikotarpis.
// Kind::Register (the register window): the same names with "2" appended, without the teacher
// combo, the pickers and their labels.
// The combos are editable (typing a name chooses its row; nothing typed is added as a row) and
// widen their drop-down list to the longest row.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "core/selectors/Tpamokosfilter.h"

class TPamokosFilterPanel : public QWidget {
    Q_OBJECT

public:
    enum class Kind { LessonList, Register };

    explicit TPamokosFilterPanel(Kind kind, QWidget* parent = nullptr);

    // Captions of the labels (texts 25 to 32).
    void ApplyLanguage();

    // A filter over the panel's controls; semesterId above 0 gives the semester of the
    // class-and-group list (see TPamokosFilter). The panel must outlive the filter.
    std::unique_ptr<TPamokosFilter> CreateFilter(TPamokosFilterOnFilterChanged* listener, int semesterId) const;

    QComboBox* CbTikslinesKlases = nullptr;
    QComboBox* CbMetai = nullptr;
    QComboBox* CbSemestrai = nullptr;
    QComboBox* CbKlasesGrupes = nullptr;
    QComboBox* CbDiscGrupes = nullptr;
    QComboBox* CbDisciplinos = nullptr;
    QComboBox* CbLygiai = nullptr;
    QComboBox* CbMokytojai = nullptr;  // null in the register kind
    QComboBox* CbPamokosTipai = nullptr;
    QDateEdit* EdPamokosNuo = nullptr;  // null in the register kind
    QDateEdit* EdPamokosIki = nullptr;  // null in the register kind

    QLabel* LbSemestras = nullptr;
    QLabel* LbTikslineKlase = nullptr;
    QLabel* LbMokytojas = nullptr;  // null in the register kind
    QLabel* LbDisciplina = nullptr;
    QLabel* LbAddKlaseGrupe = nullptr;
    QLabel* LbLygis = nullptr;
    QLabel* LbPamokosTipas = nullptr;
    QLabel* LbLaikotarpis = nullptr;  // null in the register kind
};
