/*
 * Builds the user-settings dialog, loads its controls from App().Settings and writes them back on
 * OK. The constructor lays out the widgets, opens Query on the main connection and calls Load.
 * Load re-reads both settings files and selects each drop-down's choice by matching its stored
 * string. It lets only administrators edit the participation group, then LoadTargetClasses puts
 * one check box per class in use on PanelTK, tagged with the class ID. btOkClick copies the
 * controls back, the class list only when it was read, and done and the destructor both release
 * Query through FormClose.
 */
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

#include "core/App.h"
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
    // The exact string compared with the settings field in FillChoices and written back by
    // SelectedStored; for report formats it is the file extension.
    const char* Stored;
};
// Choices for DefaultDienynasTabSheet.
constexpr Choice RegisterTabs[] = {{313, nullptr, "Vertinimai"},
                                   {314, nullptr, "Skelbimai"},
                                   {315, nullptr, "Asmeniniai_pranesimai"},
                                   {413, nullptr, "Pamoku_kalendorius"}};
// Choices for DefaultVesmarTabSheet.
constexpr Choice LessonTabs[] = {
    {114, nullptr, "Dienos_Lankomumas"}, {117, nullptr, "Dienos_Vertinimai"}, {102, nullptr, "Galutiniai_Vertinimai"}};
// Literal is both the shown text and, through currentText in btOkClick, the value of
// DefaultReportFormat, so "PDF" goes with ".pdf".
constexpr Choice ReportFormats[] = {
    {0, "PDF", ".pdf"}, {0, "EXCEL", ".xls"}, {0, "RTF", ".rtf"}, {0, "WORD", ".doc"}, {0, "HTML", ".html"}};

// Fills box with choices and selects the one whose stored value is exactly stored (none when
// no choice has it).
template <size_t N>
void FillChoices(QComboBox* box, const Choice (&choices)[N], const QString& stored) {
    // Cleared first so a second Load does not append the items again.
    box->clear();
    for (size_t i = 0; i < N; ++i)
        box->addItem(choices[i].Text ? Lng(choices[i].Text) : QString::fromLatin1(choices[i].Literal), int(i));
    // Adding items to an empty QComboBox selects the first one, so without this a stored value
    // matching no choice would show, and on OK save, the first choice.
    box->setCurrentIndex(-1);
    for (size_t i = 0; i < N; ++i)
        if (stored == QLatin1String(choices[i].Stored)) box->setCurrentIndex(int(i));
}

// The stored value of the selected choice; false when nothing is selected.
template <size_t N>
bool SelectedStored(const QComboBox* box, const Choice (&choices)[N], QString& stored) {
    if (box->currentIndex() < 0) return false;
    // The data is the position FillChoices gave the item: picking "RTF" gives 2, so stored becomes
    // ".rtf".
    const int position = box->currentData().toInt();
    // Guards against item data not set by FillChoices.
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

// Target-class box geometry: boxes 50 by 17 pixels, 3 apart, wrapped before x 470. Lefts run 3,
// 56, 109 and on to 374, since the next, 427, plus 50 passes 470, which gives eight boxes a row.
constexpr int BoxWidth = 50;
constexpr int BoxHeight = 17;
constexpr int BoxGap = 3;
constexpr int PanelRight = 470;

}  // namespace

TFormVartotojoNustatymai::TFormVartotojoNustatymai(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormVartotojoNustatymai"));
    setWindowTitle(CodePage::ThroughWin1257(Lng(703)));
    // Keeps the minimize button and drops maximize on a dialog that is not meant to be resized.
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
    // 473 by 2*(17+3)+3 = 43 pixels, room for two rows of boxes, at tops 3 and 23.
    PanelTK->setFixedSize(PanelRight + BoxGap, 2 * (BoxHeight + BoxGap) + BoxGap);
    RdStartFromAukletojas = new QRadioButton(Lng(741), GrpParticipation);
    RdStartFromAukletojas->setObjectName(QStringLiteral("RdStartFromAukletojas"));
    RdStartFromAny = new QRadioButton(Lng(742), GrpParticipation);
    RdStartFromAny->setObjectName(QStringLiteral("RdStartFromAny"));

    // Each label is paired with its drop-down in one form row.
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

    // An invalid query is deleted and left null, so LoadTargetClasses skips the class list and
    // TargetClassesLoaded stays false, and OK then keeps the stored list.
    Query = new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().MainConnection));
    if (!Query->IsValid()) {
        DeleteQuery(Query);
        Query = nullptr;
    }
    Load();
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormVartotojoNustatymai::~TFormVartotojoNustatymai() {
    // Covers a dialog destroyed without passing through done.
    FormClose();
}

void TFormVartotojoNustatymai::Load() {
    Nustatymai* settings = App().Settings;
    // Without settings the drop-downs stay empty and the participation controls keep their
    // defaults.
    if (!settings) return;
    // Both files are read before any control is filled, so the dialog shows what is on disk.
    settings->ReadConfig();
    settings->ReadParticipation();
    chShowMsgReceivedMessage->setChecked(settings->ShowMsgAboutReceivedMessages);
    FillChoices(EdActiveTabSheet, RegisterTabs, settings->DefaultDienynasTabSheet);
    FillChoices(EdActiveLessonsTabSheet, LessonTabs, settings->DefaultVesmarTabSheet);
    FillChoices(EdReports, ReportFormats, settings->DefaultReportFormatExtension);

    // Non-administrators see the participation options but cannot change them, and btOkClick
    // checks the flag again before writing them.
    const bool admin = App().LoggedUserIsAdmin;
    for (QWidget* w :
         std::initializer_list<QWidget*>{GrpParticipation, ChIsOn, PanelTK, RdStartFromAukletojas, RdStartFromAny})
        w->setEnabled(admin);
    ChIsOn->setChecked(settings->ParticipateFunctionUsed);
    (settings->ParticipateStartFromEducator ? RdStartFromAukletojas : RdStartFromAny)->setChecked(true);
    // The flag is passed on so the class boxes share the group's enabled state.
    LoadTargetClasses(admin);
}

void TFormVartotojoNustatymai::LoadTargetClasses(bool admin) {
    // Old boxes are deleted so a repeated load does not stack them. The flag stays false until the
    // whole list is read, so a failed Open leaves an empty panel and a stored list that OK will
    // not overwrite.
    qDeleteAll(PanelTK->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    TargetClassesLoaded = false;
    if (!Query || !Query->Open(UserSettingsSql::TargetClasses())) return;
    int left = BoxGap;
    int top = BoxGap;
    for (; !Query->Eof(); Query->Next()) {
        // A class without Used = 1 gets no box, so it drops out of ParticipateTkList when an
        // administrator presses OK.
        if (Query->AsInteger("Used") != 1) continue;
        const int id = Query->AsInteger("ID");
        auto* box = new QCheckBox(Query->AsWideString("Name"), PanelTK);
        box->setObjectName(QStringLiteral("TK_") + QString::number(id));
        // btOkClick reads the class ID back from this property.
        box->setProperty("tag", id);
        box->setGeometry(left, top, BoxWidth, BoxHeight);
        box->setEnabled(admin);
        // Settings is non-null here, because this is called only from Load after its null check.
        box->setChecked(App().Settings->ParticipateInTk(id));
        // Children placed by geometry, with no layout, on an already visible panel stay hidden
        // without show().
        box->show();
        left += BoxWidth + BoxGap;
        // With the numbers above, the ninth box starts the second row at left 3, top 23.
        if (left + BoxWidth > PanelRight) {
            top += BoxHeight + BoxGap;
            left = BoxGap;
        }
    }
    // Query is kept open for reuse, so each listing closes its result.
    Query->Close();
    TargetClassesLoaded = true;
}

QList<QCheckBox*> TFormVartotojoNustatymai::TargetClassBoxes() const {
    // Direct children only, in creation order, which is the order the rows arrived in.
    return PanelTK->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFormVartotojoNustatymai::btOkClick() {
    if (Nustatymai* settings = App().Settings) {
        settings->ShowMsgAboutReceivedMessages = chShowMsgReceivedMessage->isChecked();
        QString stored;
        // A drop-down with nothing selected leaves its stored value unchanged.
        if (SelectedStored(EdActiveTabSheet, RegisterTabs, stored)) settings->DefaultDienynasTabSheet = stored;
        if (SelectedStored(EdActiveLessonsTabSheet, LessonTabs, stored)) settings->DefaultVesmarTabSheet = stored;
        if (SelectedStored(EdReports, ReportFormats, stored)) {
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
                // Checked boxes tagged 4 and 9 give "4,9", and none checked gives an empty string.
                settings->ParticipateTkList = checked.join(QLatin1Char(','));
            }
            settings->ParticipateStartFromEducator = RdStartFromAukletojas->isChecked();
            settings->ParticipateFunctionUsed = ChIsOn->isChecked();
        }
        // The general file is written for everyone, the participation file only for
        // administrators.
        settings->WriteConfig();
        if (admin) settings->WriteParticipation();
    }
    // Accepted even when there were no settings to write.
    accept();
}

void TFormVartotojoNustatymai::btCancelClick() {
    // Nothing is written on cancel.
    reject();
}

void TFormVartotojoNustatymai::FormClose() {
    DeleteQuery(Query);
    // Nulled because a normal close runs FormClose twice, first from done and then from the
    // destructor.
    Query = nullptr;
}

void TFormVartotojoNustatymai::done(int result) {
    // Query is released on every way the dialog ends, OK or cancel alike, before QDialog closes
    // it.
    FormClose();
    QDialog::done(result);
}
