#include "lessoncard/Fvesmar.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/GlobalFormats.h"
#include "core/texts/Lng.h"
#include "lesson/Tvesmar.h"

TFormVesmar::TFormVesmar(QWidget* owner, unsigned int lessonId, LessonFilterValues values, int reserved1, int reserved2,
                         bool startOnFinalGrades, bool compactHeader, bool showYearAndSemester)
    : QDialog(owner),
      LessonId(lessonId),
      FilterValues(values),
      Reserved1(reserved1),
      Reserved2(reserved2),
      StartOnFinalGrades(startOnFinalGrades),
      CompactHeader(compactHeader),
      ShowYearAndSemester(showYearAndSemester) {
    setObjectName(QStringLiteral("FormVesmar"));
    setWindowTitle(lessonId == 0 ? Lng(33) : Lng(57));  // a new lesson, or a lesson

    LbData = new QLabel(this);
    LbData->setObjectName(QStringLiteral("LbData"));
    LbLaikas = new QLabel(this);
    LbLaikas->setObjectName(QStringLiteral("LbLaikas"));
    EdTema = new QPlainTextEdit(this);
    EdTema->setObjectName(QStringLiteral("EdTema"));
    EdTema->setReadOnly(true);
    EdUzduotis = new QPlainTextEdit(this);
    EdUzduotis->setObjectName(QStringLiteral("EdUzduotis"));
    EdUzduotis->setReadOnly(true);
    BtClose = new QPushButton(Lng(16), this);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    connect(BtClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(Lng(56), LbData);
    form->addRow(Lng(57), LbLaikas);
    form->addRow(Lng(65), EdTema);
    form->addRow(QString(), EdUzduotis);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(BtClose, 0, Qt::AlignRight);
    resize(640, 420);

    Vesmar = std::make_unique<TVesmar>(lessonId);
    ShowLesson();
}

TFormVesmar::~TFormVesmar() = default;

void TFormVesmar::ShowLesson() {
    if (LessonId == 0) {
        Vesmar->SetDefault();
        return;
    }
    if (!Vesmar->ReadFromDB()) return;
    Vesmar->LoadTemaAndUzduotis();
    LbData->setText(Global::SqlDate(Vesmar->Data));
    LbLaikas->setText(Global::SqlTime(Vesmar->Pradzia).left(5) + QStringLiteral(" - ") +
                      Global::SqlTime(Vesmar->Pabaiga).left(5));
    EdTema->setPlainText(Vesmar->Tema);
    EdUzduotis->setPlainText(Vesmar->Uzduotis);
}
