// The lesson card's additional teachers: members of TFormVesmar (Fvesmar.h).
//
// A lesson has one main teacher and may have additional teachers who teach it with them, for the
// whole lesson (their times NULL: the lesson's main time) or for part of it. Each change is
// written at once, apart from the card's save. "+" adds the teacher the teacher combo shows (never
// the lesson's own teacher) and proposes that teacher's own times from the timetable; the times are
// confirmed in TChooseTime. All of it works on the saved lesson (SavedLessonId): a new lesson's
// card has none until its first save, and the new lesson's from then on.
#include <QComboBox>
#include <QListWidget>
#include <QTimeEdit>
#include <exception>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fchoosetime.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Vesmarsql.h"
#include "platform/ItemChoice.h"

namespace {

constexpr int OwnTeacherRefusedText = 873;

PapildomasMokytojas TeacherOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).value<PapildomasMokytojas>() : PapildomasMokytojas{};
}

QListWidgetItem* SelectedEntry(QListWidget* list) {
    if (!list) return nullptr;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

}  // namespace

QStringList TFormVesmar::AdditionalTeacherReads() const {
    if (!ListPapildomiMokytojai || SavedLessonId() == 0 || !MainQuery) return {};
    return {VesmarSql::AdditionalTeachers(SavedLessonId())};
}

void TFormVesmar::LoadAdditionalTeachers() {
    Guarded([&] {
        if (!ListPapildomiMokytojai) return;
        ListPapildomiMokytojai->clear();
        const unsigned int lesson = SavedLessonId();
        if (lesson == 0 || !MainQuery) return;
        if (MainQuery->Open(VesmarSql::AdditionalTeachers(lesson))) {
            for (; !MainQuery->Eof(); MainQuery->Next()) {
                PapildomasMokytojas teacher;
                teacher.MokytojoID = MainQuery->AsInteger("MokytojoID");
                teacher.Pradzia = MainQuery->AsDateTime("Pradzia");
                teacher.Pabaiga = MainQuery->AsDateTime("Pabaiga");
                teacher.Pagrindinis = MainQuery->AsInteger("Pagrindinis") == 1;
                const QString text = VesmarSql::AdditionalTeacherEntry(
                    MainQuery->AsWideString("Pavarde"), MainQuery->AsWideString("Vardas"),
                    MainQuery->AsWideString("Trumpinys"), teacher.Pradzia, teacher.Pabaiga);
                if (!IsTeacherNotInList(teacher.MokytojoID)) continue;
                auto* entry = new QListWidgetItem(text, ListPapildomiMokytojai);
                entry->setData(Qt::UserRole, QVariant::fromValue(teacher));
            }
        }
        MainQuery->Close();
    });
}

bool TFormVesmar::IsTeacherNotInList(int teacherId) {
    if (!ListPapildomiMokytojai) return true;
    for (int i = 0; i < ListPapildomiMokytojai->count(); ++i)
        if (TeacherOf(ListPapildomiMokytojai->item(i)).MokytojoID == teacherId) return false;
    return true;
}

void TFormVesmar::SaveAdditionalTeacher(bool update, int teacherId, bool useMainTime, TDateTime from, TDateTime to) {
    const unsigned int lesson = SavedLessonId();
    if (lesson == 0 || teacherId <= 0) return;
    // A failure to ask or to write is told as a refused write.
    const bool ran = Guarded(false, [&] {
        bool confirmed = false;
        TDateTime ownFrom;
        TDateTime ownTo;
        {
            TChooseTime dialog(this);
            dialog.SetTimeLimits(TDateTime::FromTime(EdLaikasNuo->time()), TDateTime::FromTime(EdLaikasIki->time()));
            dialog.SetTimes(useMainTime, from, to);
            dialog.exec();
            confirmed = dialog.IsConfirmed();
            ownFrom = dialog.GetTimeFrom();
            ownTo = dialog.GetTimeTo();
        }
        if (!confirmed) return true;
        // New times for a teacher taken off the lesson meanwhile change no row and store nothing;
        // neither does a write refused to a signed-in teacher switched off or removed (a teacher
        // added with the times she has already changes none either, and is there).
        const bool ran = MainQuery && MainQuery->ExecSQL(
                                          VesmarSql::SaveAdditionalTeacher(update, lesson, teacherId, ownFrom, ownTo));
        const bool written = ran && WroteExistingRow(*MainQuery, MainQuery->RowsAffected(),
                                                     VesmarSql::AdditionalTeacherExists(lesson, teacherId));
        if (!written) Global::TellWriteRefused(this, App().MainConnection, Lng(289));
        return true;
    });
    if (!ran) Global::RodytiZinute(this, Lng(289), Zinute::Error);
    LoadAdditionalTeachers();
}

void TFormVesmar::BtAddAdditionalTeatcherClick() {
    Guarded([&] {
        const unsigned int lesson = SavedLessonId();
        if (lesson != 0 && CbMokytojai) {
            const int candidate = CbMokytojai->currentIndex() < 0 ? -1 : CbMokytojai->currentData().toInt();
            // The combo opens on the lesson's own teacher: "+" as it stands would make her an
            // additional teacher of her own lesson.
            if (candidate > 0 && LessonRecord && candidate == static_cast<int>(LessonRecord->MokytojoID)) {
                Global::RodytiZinute(this, Lng(OwnTeacherRefusedText), Zinute::Information);
            } else if (candidate > 0 && IsTeacherNotInList(candidate)) {
                // The lesson's time, unless the teacher's timetable entry for this lesson has
                // times of its own.
                TDateTime from = TDateTime::FromTime(EdLaikasNuo->time());
                TDateTime to = TDateTime::FromTime(EdLaikasIki->time());
                bool useMainTime = true;
                if (MainQuery) {
                    if (MainQuery->Open(VesmarSql::TimetableTimes(lesson, candidate)) && !MainQuery->IsEmpty()) {
                        from = MainQuery->AsDateTime("DetaliPradzia");
                        to = MainQuery->AsDateTime("DetaliPabaiga");
                        useMainTime = false;
                    }
                    MainQuery->Close();
                }
                SaveAdditionalTeacher(false, candidate, useMainTime, from, to);
            }
        }
        // The combo goes back to the lesson's own teacher.
        if (CbMokytojai && LessonRecord && CbMokytojai->currentIndex() >= 0) {
            const int main = CbMokytojai->findData(static_cast<int>(LessonRecord->MokytojoID));
            if (main >= 0) CbMokytojai->setCurrentIndex(main);
        }
    });
}

void TFormVesmar::ListPapildomiMokytojaiDblClick() {
    if (SavedLessonId() == 0) return;
    const QListWidgetItem* entry = SelectedEntry(ListPapildomiMokytojai);
    if (!entry) return;
    const PapildomasMokytojas teacher = TeacherOf(entry);
    if (teacher.MokytojoID > 0)
        SaveAdditionalTeacher(true, teacher.MokytojoID, teacher.Pagrindinis, teacher.Pradzia, teacher.Pabaiga);
}

void TFormVesmar::BtDelAdditionalTeatcherClick() {
    Guarded([&] {
        const unsigned int lesson = SavedLessonId();
        if (lesson == 0) return;
        QListWidgetItem* entry = ItemChoice::ChosenItem(ListPapildomiMokytojai);
        if (!entry) return;
        const PapildomasMokytojas teacher = TeacherOf(entry);
        if (teacher.MokytojoID < 1) return;
        // A delete that changes no row found the teacher taken off already, or was refused to a
        // signed-in teacher switched off or removed: she is told so, and the list keeps the row.
        const bool ran =
            MainQuery && MainQuery->ExecSQL(VesmarSql::DeleteAdditionalTeacher(lesson, teacher.MokytojoID));
        if (ran && MainQuery->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection))
            return;
        if (ran) {
            delete entry;  // removed from the list
            // The list highlights the next teacher by itself: nothing is chosen after a delete that
            // asks nothing, so a second click of "-" deletes no one else.
            ItemChoice::ChooseNothing(ListPapildomiMokytojai);
        } else {
            Global::RodytiZinute(this, Lng(256), Zinute::Error);
        }
    });
}
