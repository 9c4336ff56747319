#include "timetable/Ftvarkarasciai.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts/Lng.h"

TTvarkarasciai::TTvarkarasciai(QWidget* owner, const QString& semesterCaption, int semesterId)
    : QDialog(owner), SemesterCaption(semesterCaption), SemesterId(semesterId) {
    setObjectName(QStringLiteral("Tvarkarasciai"));
    setWindowTitle(Lng(261));
    LbSemestras = new QLabel(semesterCaption, this);
    LbSemestras->setObjectName(QStringLiteral("LbSemestras"));
    BtClose = new QPushButton(Lng(16), this);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    connect(BtClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbSemestras);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(480, 240);
}

TTvarkarasciai::~TTvarkarasciai() = default;

void TTvarkarasciai::SetParams(const std::vector<int>& registerIds, TAbsDBQuery* firstQuery, TAbsDBQuery* secondQuery,
                               int teacherId, bool classTeacherMode) {
    RegisterIds = registerIds;
    FirstQuery = firstQuery;
    SecondQuery = secondQuery;
    TeacherId = teacherId;
    ClassTeacherMode = classTeacherMode;
}

int TTvarkarasciai::ShowModal() {
    return exec();
}

void RegisterTimetableEditorForRegisterWindow() {
    DienynasServices().TimetableEditor = [](QWidget* owner, const QString& semesterCaption, int semesterId) {
        return std::make_unique<TTvarkarasciai>(owner, semesterCaption, semesterId);
    };
}
