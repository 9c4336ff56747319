#pragma once
// The timetable editor of the registers the register window lists, in its least form: it takes
// the register window's semester, registers, queries, teacher and mode and shows them in a
// plain modal window; the editor itself (the register list, the timetable grid, creating and
// deleting entries, the teacher and pupils views) comes with the editor unit that replaces this
// one under the same name, constructor and factory.
//
//   TTvarkarasciai editor(registerWindow, CbSemestrai2->currentText(), semesterId);
//   editor.SetParams(registerIds, MainQuery.get(), SecondQuery.get(), TeacherId, ClassTeacherMode);
//   editor.exec();
//
// The register window makes it through DienynasServices().TimetableEditor, which
// RegisterTimetableEditorForRegisterWindow fills at start-up.
#include <QDialog>
#include <QString>
#include <vector>

#include "register/Dienynasservices.h"

class QLabel;
class QPushButton;
class TAbsDBQuery;

class TTvarkarasciai : public QDialog, public TAbsTimetableEditor {
    Q_OBJECT
public:
    // semesterCaption and semesterId: the semester chosen in the register window (0 when none).
    TTvarkarasciai(QWidget* owner, const QString& semesterCaption, int semesterId);
    ~TTvarkarasciai() override;

    void SetParams(const std::vector<int>& registerIds, TAbsDBQuery* firstQuery, TAbsDBQuery* secondQuery,
                   int teacherId, bool classTeacherMode) override;
    int ShowModal() override;

    QString SemesterCaption;
    int SemesterId = 0;
    std::vector<int> RegisterIds;        // in the register window's list order
    TAbsDBQuery* FirstQuery = nullptr;   // the register window's; not owned
    TAbsDBQuery* SecondQuery = nullptr;  // the register window's; not owned
    int TeacherId = 0;
    bool ClassTeacherMode = false;

    QLabel* LbSemestras = nullptr;
    QPushButton* BtClose = nullptr;
};

// Makes the register window's timetable factory build TTvarkarasciai (start-up calls it once).
void RegisterTimetableEditorForRegisterWindow();
