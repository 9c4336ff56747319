/*
 * Shows one announcement in a fixed-size dialog and lets its sender edit and save it. The
 * constructor builds the controls, fills the audience lists, makes the class and group selectors
 * from the record's semester and puts the record's values in, then registers the edited boxes so
 * unsaved changes and unanswered saves are tracked. BtSaveClick copies the controls into the
 * shared TSkelbimasData record, marking which fields changed, and hands it to the TSkelbimai
 * controller. ShowSaved then settles the boxes and, for a new announcement, reloads its creation
 * time and stored text. The file grid lists the announcement's attachments by name and store
 * object, and the download button fetches the highlighted one over FTP.
 */
#include "messaging/Fskelbimas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstdlib>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Minmodalc.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/services/Savedownload.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Skelbimaisql.h"
#include "messaging/Tskelbimai.h"
#include "platform/AdvGrid.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

// The data of the audience type combo's items: they equal the indices AudienceTypeIndex returns
// and AudienceTypeText reads, so a record's type text goes into the combo and comes back out
// unchanged.
constexpr int TeachersType = 0;
constexpr int ClassType = 1;
constexpr int GroupType = 2;

// A caption 16 pixels high at the given place, in the dialog's font made bold.
QLabel* BoldLabel(QWidget* parent, const char* name, int x, int y, int w) {
    auto* label = Make<QLabel>(parent, name, x, y, w, 16);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A sunken, centred label 19 pixels high for values the dialog shows but does not edit, such as
// the semester and the creation time.
QLabel* SunkenText(QWidget* parent, const char* name, int x, int y, int w) {
    auto* text = Make<QLabel>(parent, name, x, y, w, 19);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

// Picks the item carrying data, else the one carrying fallback; when neither is there, index -1
// leaves nothing selected. For example, the record's "Klase" maps to 1, which is the class item.
// The blocker keeps currentIndexChanged from firing, so no handler runs while the record is being
// shown.
void SelectByData(QComboBox* combo, int data, int fallback) {
    int index = combo->findData(data);
    if (index < 0) index = combo->findData(fallback);
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
}

// Gives -1 when nothing is selected, a value no item carries; otherwise the item's int data.
int SelectedData(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

}  // namespace

TTFSkelbimas::TTFSkelbimas(QWidget* owner, TAbsDBQuery* query, TSkelbimai* controller, TSkelbimasData* record)
    : QDialog(owner),
      RegisterWindow(owner),
      Query(query),
      Controller(controller),
      Record(record),
      Unsaved(this, {
                        .Typed = [this] { return Boxes.Typed(); },
                        // Only the sender saves: another teacher's typing has nowhere to go.
                        .Unstorable = [this] { return BtSave->isEnabled() ? 0 : 630; },
                        .Save =
                            [this] {
                                // BtSaveClick returns nothing. A save that went through reaches
                                // ShowSaved, which settles the boxes, so "nothing typed is left"
                                // means the save stored.
                                BtSaveClick();  // says how it went
                                return !Boxes.Typed();
                            },
                    }) {
    setObjectName(QStringLiteral("TFSkelbimas"));
    // A fixed frame with the system menu and the minimise box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Tahoma comes first, with the inherited family as the fallback where Tahoma is missing; 8
    // points fits the fixed 445 by 622 layout.
    QFont tahoma = font();
    tahoma.setFamilies({QStringLiteral("Tahoma"), tahoma.family()});
    tahoma.setPointSize(8);
    setFont(tahoma);
    setFixedSize(445, 622);
    // Every control below is made here, so this must run before anything touches them.
    BuildLayout();

    // Valid from today for a week until the record says otherwise; the audience controls stay
    // quiet while the record is shown.
    TDNuo->setDate(TDateTime::Today().Date());
    TDIki->setDate(TDateTime(TDateTime::Today() + 7).Date());
    // Keeps EdGavejoTipasChange inert until the record is shown; it is cleared only after the
    // boxes are registered.
    Loading = true;
    // Only the sender saves.
    const unsigned int user = App().LoggedUserID;
    // Save is enabled only when a user is logged in (ID not 0), a record exists and the user is
    // its sender. Unsaved's Unstorable reads this state.
    BtSave->setEnabled(user != 0 && Record && static_cast<int>(user) == Record->SiuntejasID);
    // Texts and captions.
    TextNotSender = Lng(630);
    TextSaveFailed = Lng(199);
    TextSaved = Lng(200);
    TextChooseClassOrGroup = Lng(201);
    setWindowTitle(Lng(7));
    LbGavejoTipas->setText(Lng(202));
    LbGavejas->setText(Lng(203));
    LbSukurimoData->setText(Lng(204));
    LbSemestras->setText(Lng(205));
    LbPavadinimas->setText(Lng(206));
    LbTekstas->setText(Lng(207));
    BtSave->setText(Lng(110));
    // The audience types and audiences, the record's chosen.
    {
        // Without the blockers, the first addItem would select index 0 and emit
        // currentIndexChanged.
        const QSignalBlocker quietType(EdGavejoTipas);
        const QSignalBlocker quietAudience(EdGavejas);
        EdGavejoTipas->addItem(Lng(196), TeachersType);
        EdGavejoTipas->addItem(Lng(194), ClassType);
        EdGavejoTipas->addItem(Lng(195), GroupType);
        // The data 0, 1 and 2 match AudienceIndex and AudienceText: "Mokinys", "Tevai" and "Visi".
        EdGavejas->addItem(Lng(191), 0);
        EdGavejas->addItem(Lng(193), 1);
        EdGavejas->addItem(Lng(192), 2);
    }
    if (Record) {
        // A type text that is not matched falls back to the teachers' item; an unmatched audience
        // falls back to 2, "Visi".
        SelectByData(EdGavejoTipas, AudienceTypeIndex(Record->GavejoTipas), TeachersType);
        SelectByData(EdGavejas, AudienceIndex(Record->Gavejas), 2);
    }
    // Needs the record for the semester and the stored class or group, and must come after the
    // combos exist.
    MakeSelectors();
    // The record's values.
    if (Record) {
        // A new record (ID 0) has no creation time to show.
        EdSukurimoData->setText(Record->ID != 0 ? Record->SukurimoDataText : QString());
        EdSemestras->setText(Record->SemestrasName);
        EdPavadinimas->setText(Record->Pavadinimas);
        // Shows the stored text and keeps it, so that BtSaveClick's Boxes.ToStore can hand back
        // the unchanged bytes.
        Boxes.ShowStored(EdTekstas, Record->Tekstas);
        TDNuo->setDate(Record->GaliojaNuo.Date());
        TDIki->setDate(Record->GaliojaIki.Date());
        CBAktyvumas->setChecked(Record->ArAktyvus);
    }
    // What the save stores: title, text, validity, whether it is active, and its audience.
    Boxes.Add({EdPavadinimas, EdTekstas, TDNuo, TDIki, CBAktyvumas});
    Boxes.Add(AudienceBoxes());
    Unanswered.KeepWhileHeld(QList<QWidget*>{EdPavadinimas, EdTekstas, TDNuo, TDIki, CBAktyvumas} + AudienceBoxes());
    // The audience's controls follow its type; the files are listed.
    Loading = false;
    // The signals were blocked while the record was shown, so one explicit call shows or hides the
    // audience controls for the selected type.
    EdGavejoTipasChange();
    LoadAnnouncementFiles();
    TntLabel1->setText(Lng(208));
    TntLabel2->setText(Lng(209));
    CBAktyvumas->setText(Lng(210));
    TntButtonDownload->setText(Lng(211));
    TntLabel3->setText(Lng(212));
    DialogKeys::OnlyDefaultButton(this, BtSave);
    // Tab leaves the window's multi-line boxes.
    DialogKeys::TabMovesFocus(this);
}

// Also empties Controller and Record, so nothing later reaches them.
TTFSkelbimas::~TTFSkelbimas() {
    ReleaseSelectors();
}

void TTFSkelbimas::BuildLayout() {
    LbSemestras = BoldLabel(this, "LbSemestras", 8, 10, 152);
    EdSemestras = SunkenText(this, "EdSemestras", 162, 8, 275);
    LbSukurimoData = BoldLabel(this, "LbSukurimoData", 8, 35, 152);
    EdSukurimoData = SunkenText(this, "EdSukurimoData", 162, 33, 275);
    LbPavadinimas = BoldLabel(this, "LbPavadinimas", 8, 61, 152);
    EdPavadinimas = Make<QLineEdit>(this, "EdPavadinimas", 162, 58, 275, 21);
    // TitleLimit caps the title as it is typed.
    EdPavadinimas->setMaxLength(TitleLimit);
    LbGavejoTipas = BoldLabel(this, "LbGavejoTipas", 8, 88, 152);
    EdGavejoTipas = Make<QComboBox>(this, "EdGavejoTipas", 162, 85, 275, 21);
    LbGavejas = BoldLabel(this, "LbGavejas", 8, 115, 152);
    EdGavejas = Make<QComboBox>(this, "EdGavejas", 162, 112, 275, 21);
    // The class and the group choice share one place; at most one is shown.
    EdKlases = Make<QComboBox>(this, "EdKlases", 162, 139, 275, 21);
    // EdGavejoTipasChange shows EdKlases only for the class type and EdGrupes only for the group
    // type.
    EdGrupes = Make<QComboBox>(this, "EdGrupes", 162, 139, 275, 21);
    TntLabel1 = BoldLabel(this, "TntLabel1", 8, 171, 152);
    TDNuo = Make<QDateEdit>(this, "TDNuo", 162, 168, 120, 21);
    TntLabel2 = BoldLabel(this, "TntLabel2", 8, 198, 152);
    TDIki = Make<QDateEdit>(this, "TDIki", 162, 195, 120, 21);
    for (QDateEdit* picker : {TDNuo, TDIki}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    CBAktyvumas = Make<QCheckBox>(this, "CBAktyvumas", 290, 168, 147, 21);
    CBAktyvumas->setChecked(true);
    TntLabel3 = BoldLabel(this, "TntLabel3", 8, 226, 300);
    // Column 0 holds the file's name and column 1 its store object; row 0 is the header row.
    GridSkelbimoFailai = Make<TAdvStringGrid>(this, "GridSkelbimoFailai", 8, 244, 429, 104);
    GridSkelbimoFailai->SetColCount(2);
    // Two rows, so an announcement without files still shows one empty row under the headers.
    GridSkelbimoFailai->SetRowCount(2);
    GridSkelbimoFailai->SetColWidths(0, 200);
    GridSkelbimoFailai->SetColWidths(1, 205);
    GridSkelbimoFailai->SetSelectMode(smRow);
    GridSkelbimoFailai->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TntButtonDownload = Make<QPushButton>(this, "TntButtonDownload", 317, 353, 120, 25);
    LbTekstas = BoldLabel(this, "LbTekstas", 8, 386, 300);
    EdTekstas = Make<QPlainTextEdit>(this, "EdTekstas", 8, 404, 429, 176);
    EdTekstas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtSave = Make<QPushButton>(this, "BtSave", 337, 588, 100, 25);
    MinModalC = new TMinModalC(this);
    MinModalC->setObjectName(QStringLiteral("MinModalC"));

    connect(BtSave, &QPushButton::clicked, this, &TTFSkelbimas::BtSaveClick);
    connect(EdGavejoTipas, &QComboBox::currentIndexChanged, this, &TTFSkelbimas::EdGavejoTipasChange);
    connect(TntButtonDownload, &QPushButton::clicked, this, &TTFSkelbimas::TntButtonDownloadClick);
    // Each selected row feeds SelectedName and SelectedObject, which the download reads.
    GridSkelbimoFailai->OnSelectCell = [this](int column, int row, bool& canSelect) {
        GridSkelbimoFailaiSelectCell(column, row, canSelect);
    };
}

// Semester 0 is used when there is no record or its semester is not positive. The stored class or
// group is chosen only when the type matches and the ID is positive.
void TTFSkelbimas::MakeSelectors() {
    const unsigned int semester =
        Record && Record->SemestrasID > 0 ? static_cast<unsigned int>(Record->SemestrasID) : 0;
    const bool isClass = Record && Record->GavejoTipas == QLatin1String("Klase") && Record->KlasesGrupesID > 0;
    const bool isGroup = Record && Record->GavejoTipas == QLatin1String("Grupe") && Record->KlasesGrupesID > 0;
    // Every class and group of the semester: no target class, discipline or level restriction.
    ClassAdapter = std::make_unique<TDataNuoIki_ForKlasesGrupes>(nullptr, 0, true);
    ClassAdapter->SemestrasID = semester;
    ClassAdapter->TikslineKlase = 0;
    ClassAdapter->DisciplinaID = 0;
    ClassAdapter->LygisID = -1;
    // The adapter is owned here and must outlive the selector; ReleaseSelectors keeps that order.
    ClassSelector = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), EdKlases, nullptr, nullptr,
                                                  nullptr, nullptr, ClassAdapter.get());
    if (isClass) {
        // A class is listed as -(ID + 1), so class 12 is looked up as -13. When it is not found,
        // the combo keeps whatever the selector chose.
        const int index = EdKlases->findData(-(Record->KlasesGrupesID + 1));
        if (index >= 0) {
            const QSignalBlocker quiet(EdKlases);
            EdKlases->setCurrentIndex(index);
        }
    }
    GroupAdapter = std::make_unique<TDataNuoIki_ForKlasesGrupes>(nullptr, 1, true);
    GroupAdapter->SemestrasID = semester;
    GroupAdapter->TikslineKlase = 0;
    GroupAdapter->DisciplinaID = 0;
    GroupAdapter->LygisID = -1;
    GroupSelector = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), EdGrupes, nullptr, nullptr,
                                                  nullptr, nullptr, GroupAdapter.get());
    if (isGroup) {
        // A group is listed as ID + 1, so group 12 is looked up as 13.
        const int index = EdGrupes->findData(Record->KlasesGrupesID + 1);
        if (index >= 0) {
            const QSignalBlocker quiet(EdGrupes);
            EdGrupes->setCurrentIndex(index);
        }
    }
}

// Runs from the destructor. With Controller and Record null, a later BtSaveClick shows only the
// failure message.
void TTFSkelbimas::ReleaseSelectors() {
    // A binder goes before its adapter, which it calls.
    ClassSelector.reset();
    ClassAdapter.reset();
    GroupSelector.reset();
    GroupAdapter.reset();
    Controller = nullptr;
    Record = nullptr;
}

void TTFSkelbimas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the dialog on the owner's window frame. For example, a frame centred at (800, 500)
    // puts the top-left corner at (578, 189), since 445/2 is 222 and 622/2 is 311.
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TTFSkelbimas::keyPressEvent(QKeyEvent* event) {
    // Escape goes through FormKeyPress instead of QDialog's own handling, so it always ends in
    // reject.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTFSkelbimas::FormKeyPress(int key) {
    if (key == 27) reject();
}

// QDialog's close event also calls reject, so Escape and the close box both pass
// Unsaved.MayReject; the dialog stays open when that answers false.
void TTFSkelbimas::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

// --- The fixed values ---

int TTFSkelbimas::AudienceTypeIndex(const QString& text) {
    // Maps the stored type text to the combo's data; any other text gives Unknown.
    if (text == QLatin1String("Mokytojas")) return 0;
    if (text == QLatin1String("Klase")) return 1;
    if (text == QLatin1String("Grupe")) return 2;
    return Unknown;
}

int TTFSkelbimas::AudienceIndex(const QString& text) {
    if (text == QLatin1String("Mokinys")) return 0;
    if (text == QLatin1String("Tevai")) return 1;
    if (text == QLatin1String("Visi")) return 2;
    return Unknown;
}

// The inverse of AudienceTypeIndex; any other index, including SelectedData's -1, gives "666".
QString TTFSkelbimas::AudienceTypeText(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("Mokytojas");
        case 1:
            return QStringLiteral("Klase");
        case 2:
            return QStringLiteral("Grupe");
        default:
            return QStringLiteral("666");
    }
}

QString TTFSkelbimas::AudienceText(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("Mokinys");
        case 1:
            return QStringLiteral("Tevai");
        case 2:
            return QStringLiteral("Visi");
        default:
            return QStringLiteral("666");
    }
}

// QPlainTextEdit separates lines with "\n", so "a\nb" is stored as "a\r\nb".
QString TTFSkelbimas::StoredText(const QString& memo) {
    QString text = memo;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// --- Handlers ---

void TTFSkelbimas::EdGavejoTipasChange() {
    // The constructor calls this once itself after Loading is cleared.
    if (Loading) return;
    const int type = SelectedData(EdGavejoTipas);
    // The teachers' type hides the audience, class and group controls; a class or group type shows
    // the audience and its own list.
    LbGavejas->setVisible(type == ClassType || type == GroupType);
    EdGavejas->setVisible(type == ClassType || type == GroupType);
    EdKlases->setVisible(type == ClassType);
    EdGrupes->setVisible(type == GroupType);
}

void TTFSkelbimas::BtSaveClick() {
    // Reached when the dialog was opened without a controller or record, or after
    // ReleaseSelectors.
    if (!Controller || !Record) {
        Global::RodytiZinute(this, TextSaveFailed, Zinute::Error);
        return;
    }
    // Only the sender saves.
    const unsigned int user = App().LoggedUserID;
    // Checked again here because Unsaved's Save also calls this method, not only the enabled
    // button.
    if (user == 0 || static_cast<int>(user) != Record->SiuntejasID) {
        Global::RodytiZinute(RegisterWindow, TextNotSender, Zinute::Information);
        return;
    }
    // A new announcement whose save got no answer is looked up first: shown as stored when it is,
    // never stored twice. The record still holds what that save sent.
    const bool isNew = Record->ID == 0;
    if (isNew && !Unanswered.MayCreate()) return;
    // The record takes what the controls show.
    Record->Pavadinimas = EdPavadinimas->text();
    // An unchanged text goes back with its stored bytes; a changed one with CR LF line breaks.
    Record->Tekstas = Boxes.Typed({EdTekstas}) ? StoredText(EdTekstas->toPlainText()) : Boxes.ToStore(EdTekstas);
    // Only the dates of the pickers are kept; the time part comes from TDateTime::FromDate.
    Record->GaliojaNuo = TDateTime::FromDate(TDNuo->date());
    Record->GaliojaIki = TDateTime::FromDate(TDIki->date());
    Record->ArAktyvus = CBAktyvumas->isChecked();
    // A stored announcement's save writes what the teacher changed here; the rest stays as stored
    // now. An audience whose controls are as they opened (or were last stored) is kept: the
    // controls show 'Mokytojas' for a type they cannot show, and all teachers for an announcement
    // to one teacher.
    Record->WrittenFields = Record->ID == 0 ? static_cast<unsigned int>(TSkelbimasData::WriteAll)
                                            : Boxes.TypedFields({
                                                  {{EdPavadinimas}, TSkelbimasData::WriteTitle},
                                                  {{EdTekstas}, TSkelbimasData::WriteText},
                                                  {{TDNuo}, TSkelbimasData::WriteFrom},
                                                  {{TDIki}, TSkelbimasData::WriteTo},
                                                  {{CBAktyvumas}, TSkelbimasData::WriteActive},
                                                  {AudienceBoxes(), TSkelbimasData::WriteAudience},
                                              });
    if (Record->WrittenFields & TSkelbimasData::WriteAudience) {
        Record->GavejoTipas = AudienceTypeText(SelectedData(EdGavejoTipas));
        Record->Gavejas = AudienceText(SelectedData(EdGavejas));
        // Cleared first, so a teachers' audience stores 0 and an unchosen class or group is caught
        // below.
        Record->KlasesGrupesID = 0;
        // A class is listed as -(ID + 1), a group as ID + 1.
        const bool isClass = Record->GavejoTipas == QLatin1String("Klase");
        const bool isGroup = Record->GavejoTipas == QLatin1String("Grupe");
        // The teachers' type leaves chosen at -1, which gives no ID.
        int chosen = -1;
        if (isClass) chosen = ClassSelector ? ClassSelector->SelectedId_1() : -1;
        if (isGroup) chosen = GroupSelector ? GroupSelector->SelectedId_1() : -1;
        // Class data -13 and group data 13 both give ID 12. Values from -1 to 1 carry no class or
        // group and leave the ID at 0.
        if (std::abs(chosen) >= 2) Record->KlasesGrupesID = std::abs(chosen) - 1;
        // The save stops with focus on the list, which is focused only when it can take it.
        if ((isClass || isGroup) && Record->KlasesGrupesID == 0) {
            Global::RodytiZinute(this, TextChooseClassOrGroup, Zinute::Information);
            QComboBox* combo = isClass ? EdKlases : EdGrupes;
            if (combo->isVisible() && combo->isEnabled()) combo->setFocus();
            return;
        }
    }
    int unanswered = 0;
    // On failure, unanswered carries the inserted ID when only the COMMIT's answer was lost, and 0
    // otherwise.
    if (!Controller->SaveAnnouncement(Record, unanswered)) {
        // A new announcement whose COMMIT answer was lost is looked up by the ID its insert
        // answered.
        if (unanswered > 0) {
            // When the lookup finds the announcement, it takes the looked-up ID and is shown as
            // created; otherwise the failure is shown.
            Unanswered.Failed(
                true, Controller->SavedLookUp(unanswered),
                [this](int id) {
                    Record->ID = id;
                    ShowSaved(true);
                },
                [this] { Global::RodytiZinute(this, TextSaveFailed, Zinute::Error); });
            return;
        }
        // Any other failure is reported with the login connection's reason for refusing the write.
        Global::TellWriteRefused(this, App().LoginConnection, TextSaveFailed);
        return;
    }
    Global::RodytiZinute(this, TextSaved, Zinute::Success);
    // A new announcement stays open, showing its creation time and its text as stored, and a
    // second save updates it.
    ShowSaved(isNew);
}

void TTFSkelbimas::ShowSaved(bool created) {
    // Whatever is shown now becomes the baseline, and the text's baseline is the CR LF form just
    // stored, so an untouched text does not count as typed.
    Boxes.Settled();
    Boxes.SettledAs(EdTekstas, Record->Tekstas);
    if (!created) return;
    // Reloaded for the creation time and the text as the database holds them; if the announcement
    // cannot be loaded, the dialog closes as accepted.
    std::unique_ptr<TSkelbimasData> stored = Controller->LoadAnnouncement(Record->ID);
    if (!stored) {
        accept();
        return;
    }
    Record->SukurimoData = stored->SukurimoData;
    Record->SukurimoDataText = stored->SukurimoDataText;
    Record->Tekstas = stored->Tekstas;
    EdSukurimoData->setText(Record->SukurimoDataText);
    Boxes.ShowStored(EdTekstas, Record->Tekstas);
    // Settled again because ShowStored has just replaced the text.
    Boxes.Settled();
}

// The four combos count as one group for the typed-field bit and for KeepWhileHeld.
QList<QWidget*> TTFSkelbimas::AudienceBoxes() const {
    return {EdGavejoTipas, EdGavejas, EdKlases, EdGrupes};
}

// --- Attachments ---

void TTFSkelbimas::LoadAnnouncementFiles() {
    // The headers are written even when there is no record or no file.
    GridSkelbimoFailai->SetCells(0, 0, Lng(216));
    GridSkelbimoFailai->SetCells(1, 0, Lng(217));
    if (!Query || !Record) return;
    if (Query->Open(SkelbimaiSql::AnnouncementFiles(Record->ID)) && !Query->IsEmpty()) {
        // One row per file plus the header row.
        GridSkelbimoFailai->SetRowCount(Query->RecordCount() + 1);
        int row = 1;
        for (Query->First(); !Query->Eof(); Query->Next(), ++row) {
            GridSkelbimoFailai->SetCells(0, row, Query->AsWideString(0));
            GridSkelbimoFailai->SetCells(1, row, Query->AsWideString(1));
        }
        // The first file is the current row, highlighted: the download takes it until another is
        // chosen.
        GridSkelbimoFailai->FocusCell(0, 1);
        // Runs the select handler itself, so SelectedName and SelectedObject hold the first file
        // before any click.
        bool allowed = true;
        GridSkelbimoFailaiSelectCell(0, 1, allowed);
    }
    // Closed whether or not the open succeeded.
    Query->Close();
}

void TTFSkelbimas::GridSkelbimoFailaiSelectCell(int /*column*/, int row, bool& canSelect) {
    // The column is ignored: any cell of a row picks that row's file, and selection is never
    // refused.
    SelectedName = GridSkelbimoFailai->Cells(0, row);
    SelectedObject = GridSkelbimoFailai->Cells(1, row);
    canSelect = true;
}

void TTFSkelbimas::TntButtonDownloadClick() {
    // Only the file the teacher sees highlighted (a Ctrl+click takes the highlight off).
    if (GridSkelbimoFailai->ChosenRow() < 1) return;
    // The object name was written by another client: one that could leave the store's login
    // folder ("../", a folder of its own) is not fetched.
    if (!Global::IsPlainObjectName(SelectedObject)) {
        Global::RodytiZinute(this, Lng(214), Zinute::Error);
        return;
    }
    const QString target = Global::SaveDownloadAs(this, SelectedName);
    // An empty path means the save dialog was cancelled.
    if (target.isEmpty()) return;
    try {
        TFTP store;
        store.Port = FtpPort;
        // The store object is fetched into the chosen path on FtpPort, using the dialog's query.
        if (store.DownloadFile(target, SelectedObject, Query, false))
            Global::RodytiZinute(this, Lng(213), Zinute::Success);
        else
            Global::RodytiZinute(this, Lng(214), Zinute::Error);
    } catch (const std::exception& e) {
        // The exception's text follows the error message.
        Global::RodytiZinute(this, Lng(215) + QString::fromUtf8(e.what()), Zinute::Error);
    }
}
