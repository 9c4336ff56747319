#pragma once
// The substitution wizard: a small modal window in which a teacher standing in for an absent
// colleague makes the substitute lesson. Four filter combos (teacher, discipline, target class,
// level) narrow the registers of the register window's semester; a click on a register lists
// today's free slots of its timetable (by the server's date); Create has a server routine make
// the lesson, with the creating teacher as its teacher and the register's teacher as the one
// replaced, and opens it in the lesson card over the register window.
//
//   TFormPavadavimoWizard wizard(registerWindow, SemesterId, MainQuery.get(), App().LoggedUserID,
//                                FilterValues);
//   wizard.exec();   // returns at once, unshown, for a semester below 1
//
// The register window makes it through DienynasServices().SubstitutionWizard, which
// RegisterSubstitutionWizardForRegisterWindow fills at start-up. Every statement but the class and
// group names runs on the lent query; the names use a query of their own, since they are read
// while the register list's result is being walked.
//
// A lesson is made only where its maker may open it: the new-lesson check (the edit window around
// the server's today) runs before the routine, and a refusal leaves the wizard open. A slot listed
// as free is made only while it is still free when the routine runs: a colleague's wizard that
// took it meanwhile leaves this one nothing to make, and the wizard says there is no free slot.
#include <QDialog>
#include <QMetaType>
#include <QString>

#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tpamokosfilter.h"
#include "timetable/Pavadavimowizardsql.h"

class QComboBox;
class QListWidget;
class QPushButton;
class TAbsDBQuery;

// The record a slot line carries.
using PamokosItems = PavadavimoWizardSql::Slot;
Q_DECLARE_METATYPE(PavadavimoWizardSql::Slot)

class TFormPavadavimoWizard : public QDialog {
    Q_OBJECT
public:
    // owner: the register window, which is also the calling window of the lesson card; query: its
    // MainQuery (lent); userId: the signed-in teacher; filterValues: the register window's last
    // lesson-filter values, handed on to the lesson card unchanged.
    TFormPavadavimoWizard(QWidget* owner, int semesterId, TAbsDBQuery* query, int userId,
                          const LessonFilterValues& filterValues);
    ~TFormPavadavimoWizard() override;

    // Shows the wizard modally; for a semester below 1 it closes at once, never shown (Rejected).
    int exec() override;

    // The constructor's work: the arguments, the filters, the combos and the texts.
    void FillFilterCombos(int semesterId, TAbsDBQuery* query, int userId, const LessonFilterValues& filterValues);
    // Refills the register list from the four filters; the slot list stays as it is.
    void LoadDiaries();
    // The names of a "K../G.." list, classes before groups, joined by ", "; "?" for a name that
    // cannot be read; empty when there is no query or the list is not of that form. classCase and
    // groupCase: the grade-name choice over k.Klase and k.TikslineKlase (names escaped).
    QString ClassGroupNames(const QString& list, const QString& classCase);
    // Opens the lesson in the card over the register window, when the access rule lets the user.
    void OpenCreatedLesson(int lessonId, bool finalGradesTab, bool showYearSemester);

    // --- handlers ---
    void TntComboBoxMokytojasChange();
    void TntComboBoxDiscChange();
    void TntComboBoxTkChange();
    void TntComboBoxKursasChange();
    void TntComboBoxMokytojasDropDown();
    void TntComboBoxDiscDropDown();
    void TntComboBoxTkDropDown();
    void TntComboBoxKursasDropDown();
    void TntListBoxDienynaiClick();
    void TntListBoxDienynaiMouseMove(int x, int y);
    void AdvGlowButtonCreateClick();
    void AdvGlowButtonCloseClick();

    // --- state ---
    int SemesterId = 0;
    int UserId = 0;
    TAbsDBQuery* Query = nullptr;  // the register window's; not owned
    int TeacherId = -1;            // the four filters; -1 = not chosen
    int DisciplineId = -1;
    int LevelId = -1;
    int TargetClass = -1;
    LessonFilterValues FilterValues;
    int LastHintIndex = -1;

    // --- controls ---
    QComboBox* TntComboBoxMokytojas = nullptr;
    QComboBox* TntComboBoxDisc = nullptr;
    QComboBox* TntComboBoxTk = nullptr;
    QComboBox* TntComboBoxKursas = nullptr;
    QListWidget* TntListBoxDienynai = nullptr;
    QListWidget* TntListBoxPamokos = nullptr;
    QPushButton* AdvGlowButtonCreate = nullptr;
    QPushButton* AdvGlowButtonClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // The rule of the four combos: the filter value, and whether the register list is reloaded.
    void FilterChanged(QComboBox* combo, int& filter, int firstChosen);
    // The routine made no lesson: says why, as far as it can be told (a teacher switched off or
    // removed, the slot taken meanwhile, else the lesson could not be made).
    void TellNoneMade(int registerId, const QDate& lessonDate, const PamokosItems* slot);
    // A Create whose COMMIT's answer was lost: looked up by the lesson's own ID, opened when
    // stored; held while the server cannot be asked, and the next Create asks first.
    UnansweredCreate Unanswered{this, UnansweredCreate::Lessons};

    bool ClosesAtOnce = false;  // the semester was below 1
};

// Makes the register window's substitution menu item open this wizard (start-up calls it once).
void RegisterSubstitutionWizardForRegisterWindow();
