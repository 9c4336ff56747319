#pragma once
// The model of one lesson: its pam_faktas row with topic, homework and first class-or-group
// link, plus the operations that fill it with defaults, load, validate and save it, change who
// takes part and how, apply the day's automatic planned participation after an attendance mark,
// and offer the lesson for integration with lessons taught alongside it.
//
//   TVesmar lesson(lessonId);          // 0: a new lesson with the defaults of now
//   lesson.Tema = topic;
//   int code = 0;
//   switch (lesson.SaveToDB(code)) { case TVesmar::Stored: ...; case TVesmar::NotValid: /* show code's text */ ... }
//
// Every statement runs on App().MainConnection: result sets and plain statements through the
// record's own query object, single values and new IDs through the connection. The record
// shows nothing to the user except the integration question after a save.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "core/GlobalLoaders.h"
#include "core/db/Unansweredchange.h"
#include "platform/DateTime.h"

// The decimal text of a byte value as 8-bit text ("0" and "1" for flags).
QByteArray ByteToStr(unsigned char value);

class TVesmar {
public:
    // lessonId 0, or the ID of a lesson that no longer exists, gives a new lesson with defaults.
    explicit TVesmar(unsigned int lessonId);
    ~TVesmar();
    TVesmar(const TVesmar&) = delete;
    TVesmar& operator=(const TVesmar&) = delete;

    QueryPtr Query;       // null when it could not be made; every operation then fails
    unsigned int ID = 0;  // pam_faktas.ID; 0 = not stored yet
    int MetaiID = 0;      // school year of the semester
    int GrupesID = 0;     // discipline group (0 none; 999999999 for a new lesson)
    unsigned int SemestrasID = 0;
    unsigned int EilesNr = 0;  // ID of the slot row (am_sem_pamokulaikas.ID)
    unsigned int MokytojoID = 0;
    unsigned int TikslineKlase = 0;  // target class, valid 1..13
    unsigned int DisciplinaID = 0;
    unsigned int LygisID = 0;
    unsigned int UzsiemimoTipasID = 0;  // lesson type
    bool Klase = true;                  // the first class-or-group link is a class
    int RecID = 0;                      // its class or group ID; 0 = no link
    TDateTime Data;                     // lesson date
    TDateTime Pradzia;                  // start, time of day
    TDateTime Pabaiga;                  // end, time of day
    QString Tema;                       // topic
    QString Uzduotis;                   // homework
    int TemosID = 0;                    // pam_faktas_temos.ID; 0 = none
    int UzduotisID = 0;                 // pam_faktas_temos_uzd.ID; 0 = none
    // False when the last SaveToDB stored the lesson row but not its topic or homework (its
    // result is still 0): the lesson card tells the teacher.
    bool TemaAndUzduotisSaved = true;
    // The rows a save makes when the lesson has none yet, for files waiting to be stored under them
    // (a homework's row needs its topic's), with the text stored now (none: empty).
    bool TemaRowWanted = false;
    bool UzduotisRowWanted = false;

    // The fields a save of a stored lesson writes, as bits: those the teacher changed. The others
    // stay as they are stored now, also when another copy of the program changed them since the
    // record was read, and the record takes them back as the save finds them stored. A new lesson's
    // insert writes every field.
    enum WrittenField : unsigned int {
        WriteData = 1u << 0,
        // The slot and its times, one thing: written together, and only while the lesson is still
        // in the slot and times the record read (StoredSlot), so that two saves never leave a
        // lesson that ends before it starts.
        WriteSlot = 1u << 1,
        WriteMokytojoID = 1u << 2,
        WriteTikslineKlase = 1u << 3,
        WriteDisciplinaID = 1u << 4,
        WriteLygisID = 1u << 5,
        WriteUzsiemimoTipasID = 1u << 6,
        WriteTema = 1u << 7,
        WriteUzduotis = 1u << 8,
        WriteAll = (1u << 9) - 1,
    };
    unsigned int WrittenFields = WriteAll;

    // The slot and times as the record last read or stored them.
    struct SlotAndTimes {
        unsigned int EilesNr = 0;
        QTime Pradzia;
        QTime Pabaiga;
    };
    SlotAndTimes StoredSlot;
    // False when the last SaveToDB of a stored lesson left its slot and times as they were stored:
    // another copy of the program had moved the lesson since the record read them. The rest is
    // stored, and the record holds the slot and times as stored now.
    bool SlotSaved = true;
    // What the last SaveToDB of a stored lesson found on a new session when its commit's answer was
    // lost (Stored: the lesson is stored as saved, and SaveToDB answered Stored; NotStored:
    // WriteFailed; Unknown: it could not be told, WriteFailed); nothing when the commit was answered
    // or never sent, and for a new lesson. The card tells the teacher (UnansweredChange::Tell).
    std::optional<UnansweredChange::Outcome> LostCommit;
    // When the last SaveToDB inserted a new lesson and its commit's answer was lost: the ID the
    // insert answered, under which the lesson is stored if the commit went through; 0 otherwise.
    // SaveToDB answered WriteFailed and the record is still a new lesson (ID 0), holding what it
    // sent: its window looks the lesson up by this ID and holds the create meanwhile
    // (core/db/Unansweredcreate.h), taking the lesson as the record's when it is stored and saving
    // again only when it is not.
    unsigned int LostCreateId = 0;

    // An attendance mark the save stores with the lesson's date: the planned participation of a
    // new date, which the teacher chose to mark while the date was not stored yet.
    struct PlannedMark {
        unsigned int MokinioID = 0;
        unsigned int DalyvavimoTipasID = 0;
    };
    // The marks planned for PlannedDate. A save of a stored lesson whose date is PlannedDate stores
    // them in its transaction, as the attendance sheet stores a click (then the day's automatic
    // planned participation, once committed), and empties the list; a save on another date, or
    // none, leaves the attendance as it is stored.
    QList<PlannedMark> PlannedMarks;
    QDate PlannedDate;

    unsigned int GetID() const { return ID; }

    void SetDefault();
    bool ReadFromDB();  // true when the lesson row was found and loaded
    void LoadTemaAndUzduotis();

    // Why Validate refuses a lesson (the first reason it finds, in the order it checks them).
    enum Validity : int {
        Valid = 0,
        NoSemester = 1,  // no semester, or a locked one
        NoSlot = 2,
        NoTeacher = 3,
        TargetClassOutOfRange = 4,  // outside 1..13
        NoDiscipline = 5,
        NoLessonType = 7,
        NoDate = 8,
        EndNotAfterStart = 9,
    };
    // What SaveToDB answers.
    enum SaveResult : int {
        SaveError = -1,   // no query object, or an error
        Stored = 0,       // the row, with its topic and homework (see TemaAndUzduotisSaved); the
                          // integration check ran
        WriteFailed = 1,  // the statement failed, or was refused to a teacher switched off or removed
        LessonGone = 2,   // the lesson no longer exists (ID becomes 0)
        NoNewId = 3,      // a row went in but its ID did not come back (ID becomes 0)
        NotValid = 4,     // code tells why
    };

    // code: a Validity. Cuts both times to whole minutes once the date check has passed.
    bool Validate(int& code);
    // The read of Validate's locked-semester check.
    static QString LockedSemesterSql(unsigned int semesterId);
    // code: the Validity when the lesson is not valid.
    SaveResult SaveToDB(int& code);
    // Writes the topic and the homework that WrittenFields names (both with bothWritten: a lesson
    // just inserted), makes a row TemaRowWanted or UzduotisRowWanted asks for, and takes a text not
    // written back as it is stored now; true when what it meant to write was written.
    bool SaveTemaAndUzduotis(bool bothWritten = false);
    // Topic and homework of the latest earlier lesson of the same class or group, target class,
    // discipline, level and type; empty when there is none; "Error" when it could not be read.
    QString AnkstesnesPamokosUzduotis();

    // The reads above, for a window that hands them over before they run (Global::PrefetchScope):
    // the lesson row and its topic and homework (ReadFromDB); a new lesson's current semester and
    // main lesson type (SetDefault: the slot and the fallback semester follow from answers); the
    // earlier lesson, then that lesson's topic and homework (AnkstesnesPamokosUzduotis; empty
    // while the lesson is not stored).
    static QString RecordSql(unsigned int lessonId);
    static QString TemaAndUzduotisReadSql(unsigned int lessonId);
    static QStringList DefaultReadsSql();
    QString PreviousLessonSql() const;
    static QString PreviousLessonTextsSql(unsigned int previousLessonId);

    // Membership and attendance, each through a server routine that answers exactly 1 on success;
    // each stores nothing once the signed-in teacher is switched off or removed.
    bool AddKlaseGrupe(bool Klase, unsigned int ID);
    bool AddMokinysByKodas(const QString& kodas);
    bool SetLankomumas(unsigned int MokinioID, unsigned int DalyvavimoTipasID);  // type 0 = none

    // After an accepted attendance mark: creates, joins or replaces the student's one-day planned
    // participation entry when this is the student's first lesson of the day and the
    // participation settings ask for it. Never lets an error out.
    void ApplyDefaultParticipation(unsigned int MokinioID, unsigned int DalyvavimoTipasID);
    // Helpers of ApplyDefaultParticipation. teacher 0 = any teacher.
    bool IsFirstLessonOfDay(TDateTime date, unsigned int MokinioID, unsigned int MokytojoID);
    void CreateNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID, unsigned int DalyvavimoTipasID);
    void DeleteOtherAutoNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID, unsigned int DalyvavimoTipasID);
    // The ID of a one-day entry of the type without disciplines (0 none); foundStudent is the
    // student when already in it, nonMainType the type when it is not a main type (else 0).
    int FindNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID, unsigned int DalyvavimoTipasID,
                                 unsigned int& foundStudent, unsigned int& nonMainType);

    // After a save: dissolves an integration group that no longer matches, asks the teacher about
    // each candidate lesson and joins the accepted ones with the saved lesson.
    void IntegrationAvailabilityToPamFaktas(unsigned int pamId);
    // The question about one candidate: 1 Yes, 2 No, 3 cancelled; 0 when nothing was asked.
    int IntegrationToVesmarQuestion(unsigned int pamId);

private:
    // Whether the stored lesson holds what the last save of it wrote: the lesson row's Dummy as that
    // save's transaction read it back (savedMark), and the fields and texts it wrote; nothing when
    // it cannot be read. A new session's look after the commit's answer was lost.
    std::optional<bool> StoredAsSaved(int savedMark);
    // Dummy of the lesson row as the save's transaction read it after its update; -1 unread.
    int SavedMark = -1;
};
