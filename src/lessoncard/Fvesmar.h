#pragma once
// The lesson card. For now a read-only view of the lesson (date, time, topic and homework);
// the wait window opens it exactly as it will open the full card.
//
//   TFormVesmar card(caller, lessonId, filterValues, 0, 0, false, lessonId > 0, false);
//   card.setWindowState(Qt::WindowMaximized);
//   card.exec();
#include <QDialog>
#include <memory>

#include "core/selectors/Tpamokosfilter.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVesmar;

class TFormVesmar : public QDialog {
    Q_OBJECT
public:
    // lessonId 0 asks for a new lesson, whose defaults come from values; for an existing
    // lesson values only carry the caller's filter on. reserved1 and reserved2 have no effect.
    TFormVesmar(QWidget* owner, unsigned int lessonId, LessonFilterValues values, int reserved1, int reserved2,
                bool startOnFinalGrades, bool compactHeader, bool showYearAndSemester);
    ~TFormVesmar() override;

    unsigned int LessonId = 0;
    LessonFilterValues FilterValues;
    int Reserved1 = 0;
    int Reserved2 = 0;
    bool StartOnFinalGrades = false;
    bool CompactHeader = false;
    bool ShowYearAndSemester = false;
    std::unique_ptr<TVesmar> Vesmar;  // the lesson record

    QLabel* LbData = nullptr;
    QLabel* LbLaikas = nullptr;
    QPlainTextEdit* EdTema = nullptr;
    QPlainTextEdit* EdUzduotis = nullptr;
    QPushButton* BtClose = nullptr;

private:
    void ShowLesson();
};
