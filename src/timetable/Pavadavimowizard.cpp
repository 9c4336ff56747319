#include "timetable/Pavadavimowizard.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "platform/DropDownCombo.h"
#include "platform/ItemChoice.h"
#include "register/Dienynasservices.h"
#include "register/Fformchoosedates.h"
#include "register/Registerlistsql.h"

namespace {

// The wizard closes without a lesson: there is no free slot on that day, or the lesson could not
// be made (the server refused or failed to make it).
constexpr int NoFreeSlot = 840;
constexpr int NotCreated = UnansweredCreate::LessonNotMadeText;
// Create without a register chosen in the list.
constexpr int ChooseRegister = 424;

// The one value of params.AllowPavadavimai that lets a lesson be made without a slot.
constexpr int AllowWithoutSlot = 2;

template <class W>
W* Named(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

DropDownCombo* FilterCombo(QWidget* parent, const char* name, int top, std::function<void()> onDropDown) {
    auto* combo = Named<DropDownCombo>(parent, name, QRect(8, top, 150, 24));
    combo->setEditable(true);
    // A typed text filters nothing until it names an item; it never becomes one.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->OnDropDown = std::move(onDropDown);
    return combo;
}

// The line's register ID, -1 when no line is selected.
int SelectedId(const QListWidget* list) {
    const QListWidgetItem* item = ItemChoice::ChosenItem(list);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace

TFormPavadavimoWizard::TFormPavadavimoWizard(QWidget* owner, int semesterId, TAbsDBQuery* query, int userId,
                                             const LessonFilterValues& filterValues)
    : QDialog(owner) {
    setObjectName(QStringLiteral("FormPavadavimoWizard"));
    BuildLayout();
    FillFilterCombos(semesterId, query, userId, filterValues);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormPavadavimoWizard::~TFormPavadavimoWizard() = default;

void TFormPavadavimoWizard::BuildLayout() {
    setFixedSize(650, 320);
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());

    TntComboBoxMokytojas = FilterCombo(this, "TntComboBoxMokytojas", 8, [this] { TntComboBoxMokytojasDropDown(); });
    TntComboBoxDisc = FilterCombo(this, "TntComboBoxDisc", 40, [this] { TntComboBoxDiscDropDown(); });
    TntComboBoxTk = FilterCombo(this, "TntComboBoxTk", 72, [this] { TntComboBoxTkDropDown(); });
    TntComboBoxKursas = FilterCombo(this, "TntComboBoxKursas", 104, [this] { TntComboBoxKursasDropDown(); });

    TntListBoxDienynai = Named<QListWidget>(this, "TntListBoxDienynai", QRect(166, 8, 476, 141));
    TntListBoxDienynai->viewport()->setMouseTracking(true);
    TntListBoxDienynai->viewport()->installEventFilter(this);
    TntListBoxPamokos = Named<QListWidget>(this, "TntListBoxPamokos", QRect(166, 157, 476, 54));

    // While a lesson's create is held (its fate not known), the choices it was made of stay as
    // they were sent: the filters (which list the registers anew), the register and the slot.
    Unanswered.KeepWhileHeld({TntComboBoxMokytojas, TntComboBoxDisc, TntComboBoxTk, TntComboBoxKursas,
                              TntListBoxDienynai, TntListBoxPamokos});

    AdvGlowButtonCreate = Named<QPushButton>(this, "AdvGlowButtonCreate", QRect(94, 255, 226, 53));
    AdvGlowButtonClose = Named<QPushButton>(this, "AdvGlowButtonClose", QRect(330, 255, 226, 53));
    QFont font = AdvGlowButtonCreate->font();
    font.setPixelSize(15);
    font.setBold(true);
    font.setUnderline(true);
    AdvGlowButtonCreate->setFont(font);
    AdvGlowButtonClose->setFont(font);

    connect(TntComboBoxMokytojas, &QComboBox::editTextChanged, this, [this] { TntComboBoxMokytojasChange(); });
    connect(TntComboBoxDisc, &QComboBox::editTextChanged, this, [this] { TntComboBoxDiscChange(); });
    connect(TntComboBoxTk, &QComboBox::editTextChanged, this, [this] { TntComboBoxTkChange(); });
    connect(TntComboBoxKursas, &QComboBox::editTextChanged, this, [this] { TntComboBoxKursasChange(); });
    // A register is clicked when the user's choice changes the selection (mouse or keys); a current
    // line the list takes on focus without selecting it is no click.
    connect(TntListBoxDienynai, &QListWidget::itemSelectionChanged, this, [this] { TntListBoxDienynaiClick(); });
    connect(AdvGlowButtonCreate, &QPushButton::clicked, this, [this] { AdvGlowButtonCreateClick(); });
    connect(AdvGlowButtonClose, &QPushButton::clicked, this, [this] { AdvGlowButtonCloseClick(); });
}

void TFormPavadavimoWizard::FillFilterCombos(int semesterId, TAbsDBQuery* query, int userId,
                                             const LessonFilterValues& filterValues) {
    SemesterId = semesterId;
    Query = query;
    UserId = userId;
    FilterValues = filterValues;
    LastHintIndex = -1;
    TeacherId = DisciplineId = LevelId = TargetClass = -1;

    setWindowTitle(Lng(340));
    AdvGlowButtonCreate->setText(Lng(241));
    AdvGlowButtonClose->setText(Lng(54));
    // Nothing to work on: the wizard closes before it is ever shown.
    if (semesterId < 1) {
        ClosesAtOnce = true;
        return;
    }
    for (QComboBox* combo : {TntComboBoxMokytojas, TntComboBoxDisc, TntComboBoxTk, TntComboBoxKursas})
        combo->blockSignals(true);
    Global::LoadComboBox(TntComboBoxMokytojas, PavadavimoWizardSql::Teachers(), -1, QString());
    Global::LoadComboBox(TntComboBoxDisc, PavadavimoWizardSql::Disciplines(), -1, QString());
    Global::LoadTikslinesKlases(TntComboBoxTk, 0);
    Global::LoadComboBox(TntComboBoxKursas, PavadavimoWizardSql::Levels(), -1, QString());
    // Each combo's own name shows while nothing is chosen.
    const std::pair<QComboBox*, int> names[] = {
        {TntComboBoxMokytojas, 27}, {TntComboBoxDisc, 28}, {TntComboBoxTk, 26}, {TntComboBoxKursas, 63}};
    for (const auto& [combo, text] : names) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        combo->lineEdit()->setPlaceholderText(Lng(text));
        combo->blockSignals(false);
    }
}

int TFormPavadavimoWizard::exec() {
    if (ClosesAtOnce) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool TFormPavadavimoWizard::eventFilter(QObject* watched, QEvent* event) {
    if (TntListBoxDienynai && watched == TntListBoxDienynai->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        TntListBoxDienynaiMouseMove(at.x(), at.y());
    }
    return QDialog::eventFilter(watched, event);
}

// --- the filters ---

void TFormPavadavimoWizard::FilterChanged(QComboBox* combo, int& filter, int firstChosen) {
    const QString text = combo->currentText();
    int value = -1;
    if (!text.isEmpty()) {
        // The chosen item, or an item whose whole name was typed.
        const int index = combo->currentIndex();
        value = index >= 0 && combo->itemText(index) == text ? combo->itemData(index).toInt()
                                                             : Global::SelectedComboId(combo, true);
    }
    filter = value;
    if (value >= firstChosen || text.isEmpty()) LoadDiaries();
}

void TFormPavadavimoWizard::TntComboBoxMokytojasChange() {
    FilterChanged(TntComboBoxMokytojas, TeacherId, 1);
}

void TFormPavadavimoWizard::TntComboBoxDiscChange() {
    FilterChanged(TntComboBoxDisc, DisciplineId, 1);
}

void TFormPavadavimoWizard::TntComboBoxTkChange() {
    FilterChanged(TntComboBoxTk, TargetClass, 1);
}

void TFormPavadavimoWizard::TntComboBoxKursasChange() {
    // Level 0 is a level of its own.
    FilterChanged(TntComboBoxKursas, LevelId, 0);
}

void TFormPavadavimoWizard::TntComboBoxMokytojasDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxMokytojas);
}

void TFormPavadavimoWizard::TntComboBoxDiscDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxDisc);
}

void TFormPavadavimoWizard::TntComboBoxTkDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxTk);
}

void TFormPavadavimoWizard::TntComboBoxKursasDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxKursas);
}

// --- the registers ---

void TFormPavadavimoWizard::LoadDiaries() {
    Guarded([&] {
        // The slot list keeps what the register clicked before gave it.
        Global::ClearListBox(TntListBoxDienynai);
        if (!Query) return;
        const CTTKlasesConfig config;
        const QString classCase = config.ClassNameCaseSql(QStringLiteral("k.Klase"), App().MainConnection);
        const PavadavimoWizardSql::Filters filters{TeacherId, DisciplineId, TargetClass, LevelId};
        if (!Query->Open(PavadavimoWizardSql::Registers(filters, SemesterId))) return;
        const QSignalBlocker blocker(TntListBoxDienynai);
        for (; !Query->Eof(); Query->Next()) {
            QString line = Query->AsWideString("UzsiemimoTipas") + Query->AsWideString(1);
            const QString names = ClassGroupNames(Query->AsWideString(2), classCase);
            if (!names.isEmpty())
                line += QStringLiteral(" [") + names + QStringLiteral("]") + QStringLiteral("    [") +
                        Query->AsWideString(3) + QStringLiteral("]");
            auto* item = new QListWidgetItem(line, TntListBoxDienynai);
            item->setData(Qt::UserRole, Query->AsInteger(0));
        }
        TntListBoxDienynai->setCurrentRow(-1);
    });
}

QString TFormPavadavimoWizard::ClassGroupNames(const QString& list, const QString& classCase) {
    return Guarded(QString(), [&]() -> QString {
        QList<int> classIds;
        QList<int> groupIds;
        if (!Query || !ParseClassGroupList(classIds, groupIds, list)) return QString();
        TAbsDBConnect* connection = App().MainConnection;
        QueryPtr query = Global::NewMainQuery();
        if (!connection || !query || !query->IsValid()) return QString();
        const auto nameOf = [&](const QString& sql) {
            const bool read = query->Open(sql) && !query->Eof();
            const QString name = read ? query->AsWideString(0) : QStringLiteral("?");
            query->Close();
            return name;
        };
        QString names;
        for (const int id : classIds)
            names += nameOf(RegisterListSql::ClassTitle(classCase, *connection, Lng(23), id)) + QStringLiteral(", ");
        for (const int id : groupIds)
            names += nameOf(RegisterListSql::GroupTitle(classCase, id)) + QStringLiteral(", ");
        names.chop(2);
        return names;
    });
}

void TFormPavadavimoWizard::TntListBoxDienynaiMouseMove(int x, int y) {
    Global::ListBoxItemHint(TntListBoxDienynai, x, y, &LastHintIndex);
}

// --- today's free slots ---

void TFormPavadavimoWizard::TntListBoxDienynaiClick() {
    Guarded([&] {
        TntListBoxPamokos->clear();
        const int registerId = SelectedId(TntListBoxDienynai);
        if (registerId < 1 || !Query) return;
        if (!Query->Open(PavadavimoWizardSql::FreeSlots(registerId))) return;
        for (; !Query->Eof(); Query->Next()) {
            PamokosItems slot;
            slot.KlasMoktID = Query->AsInteger("KlasMoktID");
            slot.EilesNrID = Query->AsInteger("EilesNrID");
            slot.EilesNr = Query->AsInteger("EilesNr");
            slot.Pradzia = Query->AsWideString("Pradzia");
            slot.Pabaiga = Query->AsWideString("Pabaiga");
            auto* item = new QListWidgetItem(QString::number(slot.EilesNr) + QStringLiteral(" [") + slot.Pradzia +
                                                 QStringLiteral(" - ") + slot.Pabaiga + QStringLiteral("]"),
                                             TntListBoxPamokos);
            item->setData(Qt::UserRole, QVariant::fromValue(slot));
        }
        Query->Close();
    });
}

// --- making the lesson ---

void TFormPavadavimoWizard::AdvGlowButtonCreateClick() {
    Guarded([&] {
        if (!Query) return;
        // A lesson whose create got no answer is looked up first: opened when stored (the wizard
        // closes), never made twice.
        if (!Unanswered.MayCreate()) return;
        // A lesson belongs to a register: without one chosen nothing is made, whatever the school
        // allows, and the teacher is told to choose one.
        const int registerId = SelectedId(TntListBoxDienynai);
        if (registerId < 1) {
            Global::RodytiZinute(this, Lng(ChooseRegister), Zinute::Information);
            return;
        }
        int allow = 0;
        if (Query->Open(PavadavimoWizardSql::AllowPavadavimai()) && !Query->Eof())
            allow = Query->AsInteger("AllowPavadavimai");
        Query->Close();

        // Inside the register's semester (up to the day after its end) the lesson is today's;
        // otherwise the teacher picks a day of the semester.
        if (!Query->Open(PavadavimoWizardSql::RegisterSemester(registerId)) || Query->Eof()) {
            Query->Close();
            Global::RodytiZinute(this, Lng(NotCreated), Zinute::Information);
            close();
            return;
        }
        const int inSemester = Query->AsInteger(0);
        const TDateTime firstDay = Query->AsDateTime(1);
        const TDateTime lastDay = Query->AsDateTime(2);
        Query->Close();
        QDate lessonDate;  // null: the server's today
        if (inSemester != 1) {
            TFormChooseDates dates(this, firstDay, lastDay);
            dates.setWindowTitle(Lng(783));
            dates.Label1->setText(Lng(784) + QStringLiteral(" ['") + Global::SqlDate(firstDay) +
                                  QStringLiteral("' - '") + Global::SqlDate(lastDay) + QStringLiteral("']"));
            dates.TntDateTimePicker2->hide();
            // The label names the semester's days: the dialog widens to show it whole.
            const int labelWidth = dates.Label1->sizeHint().width();
            if (labelWidth > dates.Label1->width()) {
                dates.setFixedWidth(dates.width() + labelWidth - dates.Label1->width());
                dates.Label1->resize(labelWidth, dates.Label1->height());
            }
            dates.exec();
            if (!dates.Accepted) return;
            lessonDate = dates.DateFrom().Date();
        }

        // One free slot is taken as it is; of several the teacher must pick one.
        PamokosItems slot;
        bool withSlot = false;
        if (TntListBoxPamokos->count() == 1) {
            slot = TntListBoxPamokos->item(0)->data(Qt::UserRole).value<PamokosItems>();
            withSlot = true;
        } else if (TntListBoxPamokos->count() > 1) {
            const QListWidgetItem* item = ItemChoice::ChosenItem(TntListBoxPamokos);
            if (!item) {
                Global::RodytiZinute(this, Lng(636), Zinute::Information);
                return;
            }
            slot = item->data(Qt::UserRole).value<PamokosItems>();
            withSlot = true;
        }

        if (withSlot || allow == AllowWithoutSlot) {
            // A lesson is made only where its maker may open it; a refusal has told him why.
            if (!Global::IsAllowedToCreateLesson(this, Query, static_cast<unsigned int>(std::max(UserId, 0)),
                                                 lessonDate))
                return;
            // The slot listed as free is checked again in the call itself, with the register's row
            // locked first, so that a colleague's wizard taking it meanwhile, or at the same moment,
            // leaves this one nothing to make.
            const PamokosItems* chosenSlot = withSlot ? &slot : nullptr;
            const LessonSql::MadeLesson made = LessonSql::CallInTransaction(
                Query, PavadavimoWizardSql::AddLesson(registerId, lessonDate, UserId, chosenSlot),
                withSlot ? PavadavimoWizardSql::LockRegister(registerId) : QString());
            const auto notCreated = [this] { Global::RodytiZinute(this, Lng(NotCreated), Zinute::Information); };
            switch (made.How) {
                case LessonSql::MadeLesson::Ended::Made:
                    OpenCreatedLesson(made.LessonId, false, true);
                    break;
                case LessonSql::MadeLesson::Ended::NoneMade:
                    TellNoneMade(registerId, lessonDate, chosenSlot);
                    break;
                case LessonSql::MadeLesson::Ended::Failed:
                    notCreated();
                    break;
                case LessonSql::MadeLesson::Ended::CommitAnswerLost:
                    // The lesson may be stored under its ID: looked up by it. While that cannot be
                    // told the wizard stays for another try, which opens the lesson if it is stored
                    // instead of making a second one.
                    if (Unanswered.Failed(
                            true, UnansweredCreate::RecordLookUp(Query, "pam_faktas", made.LessonId),
                            [this](int lesson) {
                                OpenCreatedLesson(lesson, false, true);
                                close();
                            },
                            notCreated) != UnansweredCreate::Outcome::NotStored)
                        return;
                    break;
            }
        } else {
            Global::RodytiZinute(this, Lng(NoFreeSlot), Zinute::Information);
        }
        close();
    });
}

void TFormPavadavimoWizard::TellNoneMade(int registerId, const QDate& lessonDate, const PamokosItems* slot) {
    TAbsDBConnect* connection = App().MainConnection;
    if (Global::TellWhenTeacherSwitchedOff(this, connection)) return;
    // Taken by a colleague since the list was read: told as a day without a free slot.
    const bool taken = slot && connection && Guarded(-1, [&] {
                                                 return connection->SelectInt(
                                                     PavadavimoWizardSql::SlotStillFree(registerId, lessonDate, *slot));
                                             }) == 0;
    Global::RodytiZinute(this, Lng(taken ? NoFreeSlot : NotCreated), Zinute::Information);
}

void TFormPavadavimoWizard::OpenCreatedLesson(int lessonId, bool finalGradesTab, bool showYearSemester) {
    if (lessonId < 0) return;
    // The wait window is the wizard's; the card comes up over the register window.
    OpenLessonIfAllowed(this, parentWidget(), Query, static_cast<unsigned int>(lessonId), FilterValues, finalGradesTab,
                        showYearSemester);
}

void TFormPavadavimoWizard::AdvGlowButtonCloseClick() {
    close();
}

void RegisterSubstitutionWizardForRegisterWindow() {
    DienynasServices().SubstitutionWizard = [](QWidget* owner, int semesterId, TAbsDBQuery* query,
                                               unsigned int loggedUserId,
                                               LessonFilterValues values) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormPavadavimoWizard>(owner, semesterId, query, static_cast<int>(loggedUserId),
                                                       values);
    };
}
