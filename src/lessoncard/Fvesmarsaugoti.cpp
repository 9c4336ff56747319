// The lesson card's save, its finish dialog, and adding a group or a single student to the
// lesson: members of TFormVesmar (Fvesmar.h).
//
// The save writes the lesson row, its topic and its homework through the lesson record, after
// the card has decided what goes into the record: the header's choices (a teacher who is not an
// administrator always saves the lesson as their own), the times fitted to one of the semester's
// slots, and a date that lies in the semester and in the school's edit window. Attendance and
// grades are not part of it: the sheets store them click by click.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Fvesmarbaigti.h"
#include "lessoncard/Vesmarfailaisql.h"
#include "lessoncard/Vesmarsql.h"

namespace {

// Message kinds and the one answer the card asks for.

constexpr int MemoLimit = 512;
constexpr char EnterKey = 13;

// Where the texts of this part lie in CachedTexts.
constexpr int ValidationTextOffset = 2;    // code n (1 to 9) shows CachedTexts[n + 2]: texts 70 to 78
constexpr int NoLevelIndex = 8;            // 75
constexpr int SavedIndex = 13;             // 80
constexpr int SaveFailedIndex = 14;        // 81
constexpr int LessonGoneIndex = 15;        // 82
constexpr int AddedIndex = 16;             // 88
constexpr int AddFailedIndex = 17;         // 89
constexpr int ChooseClassGroupIndex = 18;  // 90
constexpr int SaveFirstIndex = 19;         // 141
constexpr int NoSuchStudentIndex = 20;     // 87

// The lesson row was stored, its topic or homework was not.
constexpr int TopicNotSavedText = 870;
// The slot and times were not written: another copy of the program had moved the lesson.
constexpr int SlotMovedText = 991;

unsigned int Positive(int value) {
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}

}  // namespace

void TFormVesmar::ConnectSaveAndTeachers() {
    // Enter in a box of the card (the student code, the date) presses no button: none of the
    // card's buttons becomes the window's default one.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    connect(BtSave, &QPushButton::clicked, this, &TFormVesmar::BtSaveClick);
    connect(BtAdd, &QPushButton::clicked, this, &TFormVesmar::BtAddClick);
    connect(BtEnd, &QPushButton::clicked, this, &TFormVesmar::BtEndClick);
    connect(EdAddMokByCode, &QLineEdit::returnPressed, this, [this] {
        char key = EnterKey;
        EdAddMokByCodeKeyPress(key);
    });
    connect(BtAddAdditionalTeatcher, &QPushButton::clicked, this, &TFormVesmar::BtAddAdditionalTeatcherClick);
    connect(BtDelAdditionalTeatcher, &QPushButton::clicked, this, &TFormVesmar::BtDelAdditionalTeatcherClick);
    connect(ListPapildomiMokytojai, &QListWidget::itemDoubleClicked, this,
            &TFormVesmar::ListPapildomiMokytojaiDblClick);
}

// ------------------------------------------------------------------------------------------------
// Save

void TFormVesmar::BtSaveClick() {
    Saved = false;
    if (!LessonRecord) return;
    // A grade typed in a sheet is stored before the save can say the lesson is.
    StoreTypedGrades();
    Guarded([this] { SaveLesson(); });
}

TFormVesmar::SavedFields TFormVesmar::ShownFields() {
    SavedFields fields;
    // A selector that is missing counts as nothing chosen.
    fields.Level = LevelBinder ? LevelBinder->SelectedId_1() : -1;
    fields.SemestrasID = Positive(AmSemBinder ? AmSemBinder->SelectedId_2() : -1);
    fields.EilesNr = Positive(SlotBinder ? SlotBinder->SelectedId_1() : -1);
    // Only an administrator gives a lesson to someone else: a teacher's new lesson is their own, and
    // a stored one keeps the teacher it has.
    fields.MokytojoID = App().LoggedUserIsAdmin ? Positive(TeacherBinder ? TeacherBinder->SelectedId_1() : -1)
                        : LessonRecord && LessonRecord->GetID() > 0 ? LessonRecord->MokytojoID
                                                                    : App().LoggedUserID;
    fields.TikslineKlase = Positive(Global::SelectedComboId(CbTikslinesKlases, false));
    fields.DisciplinaID = Positive(DiscBinder ? DiscBinder->SelectedId_2() : -1);
    fields.UzsiemimoTipasID = Positive(LessonTypeBinder ? LessonTypeBinder->SelectedId_1() : -1);
    fields.Data = EdData->date();
    fields.Pradzia = EdLaikasNuo->time();
    fields.Pabaiga = EdLaikasIki->time();
    // Unchanged, they go back with the bytes they were stored with (CR LF line breaks included).
    fields.Tema = Typing.ToStore(EdTema);
    fields.Uzduotis = Typing.ToStore(EdUzduotis);
    return fields;
}

void TFormVesmar::KeepTeacherBox() {
    // A teacher who is not an administrator gives no lesson to another: the box shows the lesson's
    // teacher and takes no other while the lesson is not stored; on a stored lesson another one
    // there is only whom "+" adds as an additional teacher, and a save shows the lesson's again.
    if (App().LoggedUserIsAdmin || !CbMokytojai || !LessonRecord) return;
    const int own = CbMokytojai->findData(static_cast<int>(LessonRecord->MokytojoID));
    if (own >= 0 && own != CbMokytojai->currentIndex()) CbMokytojai->setCurrentIndex(own);
    CbMokytojai->setEnabled(LessonRecord->GetID() > 0);
}

QList<QWidget*> TFormVesmar::SavedBoxes() const {
    QList<QWidget*> boxes{CbSemestrai, CbPamokuEile, CbTikslinesKlases, CbDisciplinos, CbLygiai,  CbPamokosTipai,
                          EdData,      EdLaikasNuo,  EdLaikasIki,       EdTema,        EdUzduotis};
    if (App().LoggedUserIsAdmin) boxes << CbMokytojai;
    return boxes;
}

void TFormVesmar::SavedFields::Into(TVesmar& record) const {
    record.LygisID = Level >= 0 ? static_cast<unsigned int>(Level) : 0u;
    record.SemestrasID = SemestrasID;
    record.EilesNr = EilesNr;
    record.MokytojoID = MokytojoID;
    record.TikslineKlase = TikslineKlase;
    record.DisciplinaID = DisciplinaID;
    record.UzsiemimoTipasID = UzsiemimoTipasID;
    record.Data = TDateTime::FromDate(Data);
    record.Pradzia = TDateTime::FromTime(Pradzia);
    record.Pabaiga = TDateTime::FromTime(Pabaiga);
    record.Tema = Tema;
    record.Uzduotis = Uzduotis;
}

unsigned int TFormVesmar::ChangedFields() const {
    // Each field whose boxes the teacher changed since the card last read or stored the lesson (the
    // teacher's box is one only for an administrator: SavedBoxes); the slot and its times are one.
    return Typing.TypedFields({
        {{EdData}, TVesmar::WriteData},
        {{CbPamokuEile, EdLaikasNuo, EdLaikasIki}, TVesmar::WriteSlot},
        {{CbMokytojai}, TVesmar::WriteMokytojoID},
        {{CbTikslinesKlases}, TVesmar::WriteTikslineKlase},
        {{CbDisciplinos}, TVesmar::WriteDisciplinaID},
        {{CbLygiai}, TVesmar::WriteLygisID},
        {{CbPamokosTipai}, TVesmar::WriteUzsiemimoTipasID},
        {{EdTema}, TVesmar::WriteTema},
        {{EdUzduotis}, TVesmar::WriteUzduotis},
    });
}

void TFormVesmar::SaveLesson() {
    // A new lesson whose save's commit got no answer is looked up first: taken as the card's lesson
    // when stored, never inserted twice.
    if (!Unanswered.MayCreate()) return;
    TVesmar& record = *LessonRecord;
    const bool admin = App().LoggedUserIsAdmin;

    // Collect the header, the topic and the homework, and what of them the teacher changed: a
    // stored lesson's save writes only that.
    const SavedFields fields = ShownFields();
    fields.Into(record);
    const int level = fields.Level;
    record.WrittenFields = ChangedFields();

    // The checks' reads travel in one exchange; the record's own two checks of the semester's
    // lock take theirs from it as well.
    const Global::PrefetchScope checks(CheckReads());

    // The slot and times, when the teacher changed one of them (or the lesson is new): kept when
    // unchanged, else fitted to a slot (in the record; the card shows them as stored after the
    // save). The three are written together, as fitted.
    if (FitsSlot() && !KeepsChosenSlot() && !FitLessonToSlot()) return;

    // The date: in the semester (an administrator is only told, and then skips the edit
    // window), and in the edit window (likewise).
    bool checkEditWindow = true;
    if (!CheckDateInSemester(record.Data, static_cast<int>(record.SemestrasID))) {
        if (!admin) {
            Global::RodytiZinute(this, Lng(145), Zinute::Error);
            return;
        }
        Global::RodytiZinute(this, Lng(144), Zinute::Information);
        checkEditWindow = false;
    }
    if (checkEditWindow && !CheckEditWindow(record.Data)) {
        Global::RodytiZinute(this, Lng(666), admin ? Zinute::Information : Zinute::Error);
        if (!admin) return;
    }

    // A lesson that is valid but has no level chosen; an invalid one goes on to the write, which
    // tells what is missing.
    int code = 0;
    if (record.Validate(code) && level < 0) {
        Global::RodytiZinute(this, CachedTexts.value(NoLevelIndex), Zinute::Information);
        return;
    }

    const auto previousTopic = static_cast<unsigned int>(std::max(record.TemosID, 0));
    const auto previousHomework = static_cast<unsigned int>(std::max(record.UzduotisID, 0));
    code = 0;
    const bool hadPlannedMarks = !record.PlannedMarks.isEmpty();
    // A file waiting in a pane gets the row it belongs to, made by the save when there is none.
    record.TemaRowWanted = FilesPicked(false);
    record.UzduotisRowWanted = FilesPicked(true);
    const TVesmar::SaveResult result = record.SaveToDB(code);
    // What follows a stored lesson reads in one exchange.
    const Global::PrefetchScope follow(result == TVesmar::Stored ? SavedLessonReads() : QStringList());
    switch (result) {
        case TVesmar::Stored:
            ShowStoredLesson(previousTopic, previousHomework, hadPlannedMarks, [this, &record] {
                // Found stored on a new session after the commit's answer was lost: said so.
                if (record.LostCommit)
                    UnansweredChange::Tell(this, *record.LostCommit);
                else
                    Global::RodytiZinute(this, CachedTexts.value(SavedIndex), Zinute::Success);
            });
            return;
        case TVesmar::WriteFailed:
            // A new lesson whose commit's answer was lost may be stored: looked up by its ID, and
            // held with what the save sent while that cannot be told.
            if (record.LostCreateId > 0) {
                Unanswered.KeepWhileHeld(NewLessonBoxes());
                Unanswered.Failed(
                    true,
                    UnansweredCreate::RecordLookUp(MainQuery.get(), "pam_faktas",
                                                   static_cast<int>(record.LostCreateId)),
                    [this](int lesson) { TakeMadeLesson(lesson); },
                    [this] { Global::RodytiZinute(this, CachedTexts.value(SaveFailedIndex), Zinute::Error); });
                return;
            }
            // A commit whose answer was lost and whose fate a new session could not tell is no
            // failure: not known. One found not stored is the save's failure.
            if (record.LostCommit == UnansweredChange::Outcome::Unknown)
                UnansweredChange::Tell(this, *record.LostCommit);
            else
                Global::TellWriteRefused(this, App().MainConnection, CachedTexts.value(SaveFailedIndex));
            return;
        case TVesmar::LessonGone:
            Global::RodytiZinute(this, CachedTexts.value(LessonGoneIndex), Zinute::Error);
            done(QDialog::Rejected);
            return;
        case TVesmar::NoNewId:
            // The record no longer knows the lesson: files stored now would belong to lesson 0 and
            // the teacher must not be told it was saved. The card closes, as it cannot go on.
            Global::RodytiZinute(this, CachedTexts.value(SaveFailedIndex), Zinute::Error);
            done(QDialog::Rejected);
            return;
        case TVesmar::NotValid:
            ShowValidationCode(code);
            return;
        case TVesmar::SaveError:
            break;
    }
    // Anything else: the record had no query or failed inside; it logged why.
}

void TFormVesmar::ShowStoredLesson(unsigned int previousTopic, unsigned int previousHomework, bool hadPlannedMarks,
                                   const std::function<void()>& tell) {
    TVesmar& record = *LessonRecord;
    // The header as it is stored now: what the save wrote, and what another copy of the program
    // changed meanwhile where the teacher changed nothing.
    ShowStoredHeader();
    SetLessonDate(record.Data);
    KeepTeacherBox();
    // A topic or homework the teacher did not change shows as it is stored now.
    if (!(record.WrittenFields & TVesmar::WriteTema)) Typing.ShowStored(EdTema, record.Tema);
    if (!(record.WrittenFields & TVesmar::WriteUzduotis)) Typing.ShowStored(EdUzduotis, record.Uzduotis);
    // The planned participation stored with the date shows in the attendance sheet.
    if (hadPlannedMarks && record.PlannedMarks.isEmpty() && PageControl->currentWidget() == TabLankomumas)
        BtLoadClick();
    // The row is stored under its ID from now on, whatever happens to the files: the sheets must
    // write the marks of this lesson, not of lesson 0.
    FollowSavedLesson();
    // Moved by another copy meanwhile: the slot and times stay as stored, which the card shows now,
    // and the teacher is told that they were not saved.
    if (!record.SlotSaved) Global::RodytiZinute(this, Lng(SlotMovedText), Zinute::Warning);
    if (!record.TemaAndUzduotisSaved) {
        // The row (date, slot, times) is stored, its topic or homework is not: the teacher is told
        // exactly that and saves again, with the typed texts and the picked files still in the card.
        Global::RodytiZinute(this, Lng(TopicNotSavedText), Zinute::Error);
        return;
    }
    if (!SaveAttachedFiles(previousTopic, previousHomework)) {
        LoadAttachmentLists();  // the attachments showed their own message
        return;
    }
    LoadAttachmentLists();
    // Stored: what the card shows now is what its close box compares with.
    KeepStoredValues();
    if (!record.SlotSaved) return;  // not everything the teacher changed: said above
    Saved = true;
    if (tell) tell();
}

QList<QWidget*> TFormVesmar::NewLessonBoxes() const {
    // The year and the discipline group choose what the semester and discipline boxes offer.
    return SavedBoxes() << CbMetai << CbDiscGrupes;
}

void TFormVesmar::TakeMadeLesson(int lessonId) {
    TVesmar& record = *LessonRecord;
    // What the create stored is what the record sent, which the kept boxes still show: the lesson
    // under its ID, its slot and times as stored, its topic and homework rows read.
    record.ID = static_cast<unsigned int>(lessonId);
    record.StoredSlot = {record.EilesNr, record.Pradzia.Time(), record.Pabaiga.Time()};
    record.LoadTemaAndUzduotis();
    record.IntegrationAvailabilityToPamFaktas(record.ID);
    const Global::PrefetchScope follow(SavedLessonReads());
    // Found stored, and told so (971): nothing more to say.
    ShowStoredLesson(0, 0, false, {});
}

bool TFormVesmar::FitsSlot() const {
    return LessonRecord && (LessonRecord->GetID() == 0 || Typing.Typed({CbPamokuEile, EdLaikasNuo, EdLaikasIki}));
}

QStringList TFormVesmar::CheckReads() const {
    const TVesmar& record = *LessonRecord;
    QStringList reads;
    if (MainQuery) {
        if (FitsSlot())
            reads << VesmarSql::UnchangedSlot(record.GetID(), record.EilesNr, VesmarSql::MinuteText(record.Pradzia),
                                              VesmarSql::MinuteText(record.Pabaiga));
        // A new lesson has no slot to keep: its times are always fitted.
        if (record.GetID() == 0) reads << VesmarSql::SemesterSlots(record.SemestrasID);
        reads << VesmarSql::DateInSemester(record.Data, record.SemestrasID) << VesmarSql::EditWindow(record.Data);
    }
    // Checked before the level and again by the save itself.
    if (record.SemestrasID != 0 && record.Query)
        reads << TVesmar::LockedSemesterSql(record.SemestrasID) << TVesmar::LockedSemesterSql(record.SemestrasID);
    return reads;
}

QStringList TFormVesmar::SavedLessonReads() {
    const TVesmar& record = *LessonRecord;
    const unsigned int lesson = record.GetID();
    QStringList reads;
    if (lesson == 0) return reads;
    if (record.Query) reads << record.PreviousLessonSql();
    if (MainQuery) reads << VesmarSql::CountDuplicates(lesson);
    if (GradeTypeAdapter && GradeTypeBinder) {
        GradeTypeAdapter->PamokosID = static_cast<int>(lesson);
        reads << GradeTypeAdapter->GetSql_1();
    }
    if (!record.TemaAndUzduotisSaved || !MainQuery) return reads;
    reads << VesmarFailaiSql::CurrentTopicAndHomework(lesson);
    // The lists are read after the picked files went up: then they are not known before.
    if (FilesPicked()) return reads;
    for (const bool homework : {false, true}) {
        const Attachment kind = homework ? Attachment::Homework : Attachment::Topic;
        QTreeWidget* tree = FilesTree(homework);
        const int owner = homework ? record.UzduotisID : record.TemosID;
        if (tree && tree->topLevelItemCount() > 1 && owner > 0)
            reads << VesmarFailaiSql::StoredFiles(kind, static_cast<unsigned int>(owner));
        if (LinksRoot(tree)) reads << VesmarFailaiSql::LinkNames(lesson, VesmarFailaiSql::LinkKind(kind));
    }
    return reads;
}

bool TFormVesmar::KeepsChosenSlot() {
    if (!MainQuery) return false;
    const TVesmar& record = *LessonRecord;
    const bool kept =
        MainQuery->Open(VesmarSql::UnchangedSlot(record.GetID(), record.EilesNr, VesmarSql::MinuteText(record.Pradzia),
                                                 VesmarSql::MinuteText(record.Pabaiga))) &&
        !MainQuery->IsEmpty();
    MainQuery->Close();
    return kept;
}

bool TFormVesmar::FitLessonToSlot() {
    TVesmar& record = *LessonRecord;
    QList<VesmarSql::LessonSlot> slotRows;
    if (MainQuery) {
        if (MainQuery->Open(VesmarSql::SemesterSlots(record.SemestrasID))) {
            for (; !MainQuery->Eof(); MainQuery->Next())
                slotRows << VesmarSql::LessonSlot{MainQuery->AsInteger(0), MainQuery->AsDateTime(1).Time(),
                                                  MainQuery->AsDateTime(2).Time()};
        }
        MainQuery->Close();
    }
    const VesmarSql::SlotFitting fitting = VesmarSql::FitToSlot(slotRows, record.Pradzia.Time());
    const auto slotId = static_cast<unsigned int>(std::max(fitting.Slot.Id, 0));
    switch (fitting.Fit) {
        case VesmarSql::SlotFit::Inside:
            record.EilesNr = slotId;
            return true;
        case VesmarSql::SlotFit::Next:
            record.Pradzia = TDateTime::FromTime(fitting.Slot.Start);
            record.EilesNr = slotId;
            return true;
        case VesmarSql::SlotFit::AfterLast:
            if (Global::RodytiZinute(this, Lng(476), Zinute::Question) != Zinute::Yes) return false;
            record.Pradzia = TDateTime::FromTime(fitting.Slot.Start);
            record.Pabaiga = TDateTime::FromTime(fitting.Slot.End);
            record.EilesNr = slotId;
            return true;
        case VesmarSql::SlotFit::NoSlots:
            // Nothing to fit to (or the slots could not be read): no lesson time can be right.
            Global::RodytiZinute(this, Lng(457), Zinute::Error);
            return false;
    }
    return false;
}

void TFormVesmar::ShowValidationCode(int code) {
    Global::RodytiZinute(this, CachedTexts.value(code + ValidationTextOffset), Zinute::Information);
    QWidget* control = nullptr;
    switch (code) {
        case TVesmar::NoSemester:
            control = CbSemestrai;
            break;
        case TVesmar::NoSlot:
            control = CbPamokuEile;
            break;
        case TVesmar::NoTeacher:
            control = CbMokytojai;
            break;
        case TVesmar::TargetClassOutOfRange:
            control = CbTikslinesKlases;
            break;
        case TVesmar::NoDiscipline:
            control = CbDisciplinos;
            break;
        case TVesmar::NoLessonType:
            control = CbPamokosTipai;
            break;
        case TVesmar::NoDate:
            control = EdData;
            break;
        case TVesmar::EndNotAfterStart:
            control = EdLaikasIki;
            break;
        default:
            break;
    }
    if (!control || !control->isVisible() || !control->isEnabled()) return;
    control->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

void TFormVesmar::ShowStoredHeader() {
    const TVesmar& record = *LessonRecord;
    // Each control is set only where it shows otherwise: an unchanged header sends nothing. A
    // selector's choice is its first level's, or its second's under group (the discipline's).
    const auto choose = [](const std::unique_ptr<TDataNuoIki>& binder, unsigned int stored, int group = -1) {
        if (!binder || (group < 0 ? binder->SelectedId_1() : binder->SelectedId_2()) == static_cast<int>(stored))
            return;
        if (group < 0)
            binder->ShowThisAndNotify(static_cast<int>(stored), -1, -1);
        else
            binder->ShowThisAndNotify(group, static_cast<int>(stored), -1);
    };
    if (EdData->date() != record.Data.Date()) {
        const QSignalBlocker block(EdData);
        EdData->setDate(record.Data.Date());
    }
    // A slot chosen shows its own times first; the lesson's follow.
    choose(SlotBinder, record.EilesNr);
    if (EdLaikasNuo->time() != record.Pradzia.Time()) EdLaikasNuo->setTime(record.Pradzia.Time());
    if (EdLaikasIki->time() != record.Pabaiga.Time()) EdLaikasIki->setTime(record.Pabaiga.Time());
    choose(TeacherBinder, record.MokytojoID);
    if (SelectedTargetClass() != static_cast<int>(record.TikslineKlase))
        CbTikslinesKlases->setCurrentIndex(CbTikslinesKlases->findData(static_cast<int>(record.TikslineKlase)));
    choose(DiscBinder, record.DisciplinaID, std::max(record.GrupesID, 0));
    choose(LevelBinder, record.LygisID);
    choose(LessonTypeBinder, record.UzsiemimoTipasID);
    // The header is stored as it shows now, whatever becomes of the topic and the files.
    QList<QWidget*> header = SavedBoxes();
    header.removeAll(EdTema);
    header.removeAll(EdUzduotis);
    Typing.Settled(header);
}

void TFormVesmar::FollowSavedLesson() {
    const unsigned int lesson = LessonRecord->GetID();
    if (DailyGradesGrid) DailyGradesGrid->LessonID = lesson;
    if (FinalGradesGrid) FinalGradesGrid->LessonID = lesson;
    CbMetai->setEnabled(false);
    CbSemestrai->setEnabled(false);
    EdLastUzduotis->setPlainText(LessonRecord->AnkstesnesPamokosUzduotis().left(MemoLimit));
    EdLastUzduotis->setToolTip(EdLastUzduotis->toPlainText());
    ShowDuplicates();
    if (GradeTypeAdapter) GradeTypeAdapter->PamokosID = static_cast<int>(lesson);
    if (GradeTypeBinder) GradeTypeBinder->Refresh_1();
}

bool TFormVesmar::CheckDateInSemester(TDateTime date, int semesterId) {
    return Guarded(false, [&] {
        if (!MainQuery) return false;
        const bool inside = MainQuery->Open(VesmarSql::DateInSemester(date, Positive(semesterId))) &&
                            !MainQuery->IsEmpty() && MainQuery->AsInteger(0) > 0;
        MainQuery->Close();
        return inside;
    });
}

bool TFormVesmar::CheckEditWindow(TDateTime date) {
    return Guarded(false, [&] {
        if (!MainQuery) return false;
        const bool inside =
            MainQuery->Open(VesmarSql::EditWindow(date)) && !MainQuery->IsEmpty() && MainQuery->AsInteger(0) > 0;
        MainQuery->Close();
        return inside;
    });
}

// ------------------------------------------------------------------------------------------------
// Adding a group or a student

void TFormVesmar::BtAddClick() {
    if (!LessonRecord) return;
    if (LessonRecord->GetID() < 1) {
        Global::RodytiZinute(this, CachedTexts.value(SaveFirstIndex), Zinute::Information);
        return;
    }
    // A class is coded -(ID + 1), a group ID + 1: -1, 0 and 1 name nothing real.
    const int code = Global::SelectedComboId(CbKlasesGrupes, true);
    if (code >= -1 && code <= 1) {
        Global::RodytiZinute(this, CachedTexts.value(ChooseClassGroupIndex), Zinute::Information);
        return;
    }
    if (LessonRecord->AddKlaseGrupe(code < 0, static_cast<unsigned int>(std::abs(code) - 1))) {
        Global::RodytiZinute(this, CachedTexts.value(AddedIndex), Zinute::Success);
        ReloadAll();
    } else {
        Global::TellWriteRefused(this, App().MainConnection, CachedTexts.value(AddFailedIndex));
    }
}

void TFormVesmar::EdAddMokByCodeKeyPress(char& key) {
    if (key != EnterKey || !LessonRecord || LessonRecord->GetID() < 1 || !EdAddMokByCode) return;
    const QString code = EdAddMokByCode->text();
    if (code.isEmpty()) return;
    // The code stays in the box either way.
    if (LessonRecord->AddMokinysByKodas(code))
        ReloadAll();
    else
        Global::TellWriteRefused(this, App().MainConnection, CachedTexts.value(NoSuchStudentIndex),
                                 Zinute::Information);
}

// ------------------------------------------------------------------------------------------------
// Finishing

void TFormVesmar::BtEndClick() {
    StoreTypedGrades();
    int choice = TTFVesmarBaigti::ChoiceClose;
    {
        TTFVesmarBaigti dialog(this);
        dialog.exec();
        choice = dialog.Choice;
    }
    if (choice == TTFVesmarBaigti::ChoiceSave) {
        if (!EdTema) return;
        if (Global::TrimBlanks(EdTema->toPlainText()).isEmpty() &&
            Global::RodytiZinute(this, Lng(781), Zinute::Question) != Zinute::Yes)
            return;
        BtSaveClick();
        if (Saved) done(QDialog::Accepted);
    } else if (choice == TTFVesmarBaigti::ChoiceDelete) {
        BtDeleteVesmarClick();
    }
}
