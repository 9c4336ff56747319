#pragma once
// One item of the lesson calendar: a timetable entry on one day of the shown week, or a held
// lesson. The week's loaders fill lists of them (the calendar state, Tlessoncalendar.h); the
// planner's items carry only a key to a copy the calendar keeps until the next drawing. A field
// not filled for a kind keeps its initial value.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/DateTime.h"

struct LessonEventItem {
    TDateTime Data;                     // the day: an entry's day in the week, a lesson's date
    TDateTime Pradzia;                  // start, time of day
    TDateTime Pabaiga;                  // end, time of day
    bool YraKontrolinis = false;        // a test of the subject and class or group on this day
    bool PgrMokytojas = false;          // lesson: the shown teacher is its main teacher
    bool YraPapildomuMokytoju = false;  // lesson: it has additional teachers
    bool ArMatoPavaduotojas = false;    // 1 = this one substitutes another
    bool ArUzrakintasObj = false;       // entry: it or its timetable is locked
    QString VadavimasName;              // the substitution text
    QString NedalyvavimoPastaba;        // entry: the teacher's planned absence that day
    QString Pavadinimas;                // title
    QByteArray Tipas;                   // "TVARKARASTIS" for an entry, "FAKTAS" for a lesson
    QString PamokosTema;
    QString PamokosTemosFailai;
    QString PamokosUzduotis;
    QString PamokosUzduotiesFailai;
    QString DiscTipPavadinimas;   // activity type
    QString TvPavadinimas;        // entry: timetable name
    QString TvPtlpPavadinimas;    // entry: room name
    std::int32_t ID = 0;          // entry: its cell's ID; lesson: the lesson's ID
    std::int32_t KlasMoktID = 0;  // entry: its own ID
    std::int32_t SemesterID = 0;
    std::int32_t EilesNr = 0;        // the lesson slot's ID
    std::int32_t SavaitesDiena = 0;  // entry: the cell's cycle day 1..14
    std::int32_t TikslineKlase = 0;
    std::int32_t DisciplinaID = 0;
    std::int32_t LygisID = 0;
    std::int32_t UzsiemimoTipasID = 0;
    bool ArKlase = false;  // class (true) or group
    std::int32_t KlGrID = 0;
    std::int32_t PgrMokytojoID = 0;  // lesson: its main teacher
    QString PgrMokytojoName;         // lesson: the main teacher's short name
};
