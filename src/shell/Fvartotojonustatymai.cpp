#include "shell/Fvartotojonustatymai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/App.h"
#include "core/LogError.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "platform/CodePage.h"
#include "shell/Vartotojonustatymaisql.h"

namespace {

// The choices of a drop-down list and the value each stores in the settings. An item's data
// is its position here.
struct Choice {
    int Text;  // language text; 0: the literal below is the text
    const char* Literal;
    const char* Stored;
};
constexpr Choice kRegisterTabs[] = {{313, nullptr, "Vertinimai"},
                                    {314, nullptr, "Skelbimai"},
                                    {315, nullptr, "Asmeniniai_pranesimai"},
                                    {413, nullptr, "Pamoku_kalendorius"}};
constexpr Choice kLessonTabs[] = {
    {114, nullptr, "Dienos_Lankomumas"}, {117, nullptr, "Dienos_Vertinimai"}, {102, nullptr, "Galutiniai_Vertinimai"}};
constexpr Choice kReportFormats[] = {
    {0, "PDF", ".pdf"}, {0, "EXCEL", ".xls"}, {0, "RTF", ".rtf"}, {0, "WORD", ".doc"}, {0, "HTML", ".html"}};

// Fills box with choices and selects the one whose stored value is exactly stored (none when
// no choice has it).
template <size_t N>
void FillChoices(QComboBox* box, const Choice (&choices)[N], const QString& stored) {
    box->clear();
    for (size_t i = 0; i < N; ++i)
        box->addItem(choices[i].Text ? Lng(choices[i].Text) : QString::fromLatin1(choices[i].Literal), int(i));
    box->setCurrentIndex(-1);
    for (size_t i = 0; i < N; ++i)
        if (stored == QLatin1String(choices[i].Stored)) box->setCurrentIndex(int(i));
}

// The stored value of the selected choice; false when nothing is selected.
template <size_t N>
bool SelectedStored(const QComboBox* box, const Choice (&choices)[N], QString& stored) {
    if (box->currentIndex() < 0) return false;
    const int position = box->currentData().toInt();
    if (position < 0 || position >= int(N)) return false;
    stored = QString::fromLatin1(choices[position].Stored);
    return true;
}

QComboBox* NewDropDown(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* NewLabel(QWidget* parent, const char* name, int text) {
    auto* label = new QLabel(Lng(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

constexpr int kBoxWidth = 50;
constexpr int kBoxHeight = 17;
constexpr int kBoxGap = 3;
constexpr int kPanelRight = 470;

}  // namespace

TFormVartotojoNustatymai::TFormVartotojoNustatymai(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormVartotojoNustatymai"));
    setWindowTitle(CodePage::ThroughWin1257(Lng(703)));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint) &
                   ~Qt::WindowMaximizeButtonHint);

    chShowMsgReceivedMessage = new QCheckBox(Lng(704), this);
    chShowMsgReceivedMessage->setObjectName(QStringLiteral("chShowMsgReceivedMessage"));
    btOk = new QPushButton(Lng(51), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(Lng(54), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    LbActiveTabSheet = NewLabel(this, "LbActiveTabSheet", 736);
    EdActiveTabSheet = NewDropDown(this, "EdActiveTabSheet");
    LbActiveLessonsTabSheet = NewLabel(this, "LbActiveLessonsTabSheet", 737);
    EdActiveLessonsTabSheet = NewDropDown(this, "EdActiveLessonsTabSheet");
    LbReports = NewLabel(this, "LbReports", 738);
    EdReports = NewDropDown(this, "EdReports");
    GrpParticipation = new QGroupBox(Lng(739), this);
    GrpParticipation->setObjectName(QStringLiteral("GrpParticipation"));
    ChIsOn = new QCheckBox(Lng(740), GrpParticipation);
    ChIsOn->setObjectName(QStringLiteral("ChIsOn"));
    PanelTK = new QWidget(GrpParticipation);
    PanelTK->setObjectName(QStringLiteral("PanelTK"));
    PanelTK->setFixedSize(kPanelRight + kBoxGap, 2 * (kBoxHeight + kBoxGap) + kBoxGap);
    RdStartFromAukletojas = new QRadioButton(Lng(741), GrpParticipation);
    RdStartFromAukletojas->setObjectName(QStringLiteral("RdStartFromAukletojas"));
    RdStartFromAny = new QRadioButton(Lng(742), GrpParticipation);
    RdStartFromAny->setObjectName(QStringLiteral("RdStartFromAny"));

    auto* choices = new QFormLayout;
    choices->addRow(LbActiveTabSheet, EdActiveTabSheet);
    choices->addRow(LbActiveLessonsTabSheet, EdActiveLessonsTabSheet);
    choices->addRow(LbReports, EdReports);
    auto* participation = new QVBoxLayout(GrpParticipation);
    participation->addWidget(ChIsOn);
    participation->addWidget(PanelTK);
    participation->addWidget(RdStartFromAukletojas);
    participation->addWidget(RdStartFromAny);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chShowMsgReceivedMessage);
    layout->addLayout(choices);
    layout->addWidget(GrpParticipation);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(506, 375);

    connect(btOk, &QPushButton::clicked, this, &TFormVartotojoNustatymai::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &TFormVartotojoNustatymai::btCancelClick);

    try {
        Query = new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().MainConnection));
        if (!Query->IsValid()) {
            DeleteQuery(Query);
            Query = nullptr;
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormVartotojoNustatymai::TFormVartotojoNustatymai(TComponent* Owner)"),
                 QString::fromUtf8(e.what()));
        Query = nullptr;
    }
    Load();
    DialogKeys::OnlyDefaultButton(this);
}

TFormVartotojoNustatymai::~TFormVartotojoNustatymai() { FormClose(); }

void TFormVartotojoNustatymai::Load() {
    Nustatymai* settings = App().Settings;
    if (!settings) return;
    try {
        settings->ReadConfig();
        settings->ReadParticipation();
        chShowMsgReceivedMessage->setChecked(settings->ShowMsgAboutReceivedMessages);
        FillChoices(EdActiveTabSheet, kRegisterTabs, settings->DefaultDienynasTabSheet);
        FillChoices(EdActiveLessonsTabSheet, kLessonTabs, settings->DefaultVesmarTabSheet);
        FillChoices(EdReports, kReportFormats, settings->DefaultReportFormatExtension);

        const bool admin = App().LoggedUserIsAdmin;
        for (QWidget* w :
             std::initializer_list<QWidget*>{GrpParticipation, ChIsOn, PanelTK, RdStartFromAukletojas, RdStartFromAny})
            w->setEnabled(admin);
        ChIsOn->setChecked(settings->ParticipateFunctionUsed);
        (settings->ParticipateStartFromEducator ? RdStartFromAukletojas : RdStartFromAny)->setChecked(true);
        LoadTargetClasses(admin);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormVartotojoNustatymai::Load()"), QString::fromUtf8(e.what()));
    }
}

void TFormVartotojoNustatymai::LoadTargetClasses(bool admin) {
    qDeleteAll(PanelTK->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    TargetClassesLoaded = false;
    if (!Query || !Query->Open(UserSettingsSql::TargetClasses())) return;
    int left = kBoxGap;
    int top = kBoxGap;
    for (; !Query->Eof(); Query->Next()) {
        if (Query->AsInteger("Used") != 1) continue;
        const int id = Query->AsInteger("ID");
        auto* box = new QCheckBox(Query->AsWideString("Name"), PanelTK);
        box->setObjectName(QStringLiteral("TK_") + QString::number(id));
        box->setProperty("tag", id);
        box->setGeometry(left, top, kBoxWidth, kBoxHeight);
        box->setEnabled(admin);
        box->setChecked(App().Settings->ParticipateInTk(id));
        box->show();
        left += kBoxWidth + kBoxGap;
        if (left + kBoxWidth > kPanelRight) {
            top += kBoxHeight + kBoxGap;
            left = kBoxGap;
        }
    }
    Query->Close();
    TargetClassesLoaded = true;
}

QList<QCheckBox*> TFormVartotojoNustatymai::TargetClassBoxes() const {
    return PanelTK->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFormVartotojoNustatymai::btOkClick() {
    try {
        if (Nustatymai* settings = App().Settings) {
            settings->ShowMsgAboutReceivedMessages = chShowMsgReceivedMessage->isChecked();
            QString stored;
            if (SelectedStored(EdActiveTabSheet, kRegisterTabs, stored)) settings->DefaultDienynasTabSheet = stored;
            if (SelectedStored(EdActiveLessonsTabSheet, kLessonTabs, stored)) settings->DefaultVesmarTabSheet = stored;
            if (SelectedStored(EdReports, kReportFormats, stored)) {
                settings->DefaultReportFormatExtension = stored;
                settings->DefaultReportFormat = EdReports->currentText();
            }
            // The participation options are the administrators' alone; a class list that could
            // not be read keeps the stored one.
            const bool admin = App().LoggedUserIsAdmin;
            if (admin) {
                if (TargetClassesLoaded) {
                    QStringList checked;
                    for (const QCheckBox* box : TargetClassBoxes())
                        if (box->isChecked()) checked << QString::number(box->property("tag").toInt());
                    settings->ParticipateTkList = checked.join(QLatin1Char(','));
                }
                settings->ParticipateStartFromEducator = RdStartFromAukletojas->isChecked();
                settings->ParticipateFunctionUsed = ChIsOn->isChecked();
            }
            settings->WriteConfig();
            if (admin) settings->WriteParticipation();
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormVartotojoNustatymai::btOkClick(TObject* Sender)"), QString::fromUtf8(e.what()));
    }
    accept();
}

void TFormVartotojoNustatymai::btCancelClick() { reject(); }

void TFormVartotojoNustatymai::FormClose() {
    DeleteQuery(Query);
    Query = nullptr;
}

void TFormVartotojoNustatymai::done(int result) {
    FormClose();
    QDialog::done(result);
}
