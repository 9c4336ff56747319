#pragma once
// The rows, columns and preselected cells that the lesson card hands to the three lesson grid
// controllers (attendance, daily grades, term grades), and the arrays that carry them.
//
//   DynamicArray<TStudent*> students;          // the caller owns the records
//   students.append(new TStudent(false, 5, "5a", 12, "1. Jonaitis Jonas"));
//   students.last()->Tipas = "Mokinys";
//   DynamicArray<TSelectedElem> selected;
//   selected.append({12, 3});                  // student 12 has chosen element 3
//   grid.LoadGrid(students, elements, selected, showComments);   // the controller copies them
#include <QList>
#include <QString>

#include "platform/DateTime.h"

// A shared (copy-on-write) array; the controllers take it by value and only read it. A null
// pointer in it is skipped.
template <class T>
using DynamicArray = QList<T>;

// One student row of a lesson grid.
struct TStudent {
    bool ArGrupe = false;    // came into the lesson with a group (not a class or singly)
    int GrupeKlaseID = 0;    // the lesson's class-or-group link (pam_faktas_klasesgrupes.ID); 0 = singly
    QString GrupeKlaseName;  // the class or group; the grids group their rows by it
    unsigned int MokinioID = 0;
    QString MokinioName;            // display name (register number and ". " in front when known)
    int PazymioSistemaID = 0;       // grading system of the row's grade; 0 = no grade
    bool VertSistSkaitine = false;  // the grade is numeric
    int PazymysID = 0;              // value code: list value ID, or value * 100 (truncated) + 1000000
    QString Pazymys_Value;          // the grade as shown
    QString Pazymys_Info;           // the teacher's comment on the student for this lesson
    bool PazymysPatv = false;       // the grade is confirmed
    bool ArElgesys = false;         // a behaviour note on this lesson
    int PazymioTipasID = 0;         // grade type of a term or annual evaluation row (term grid only)
    QString Vidurkis;               // numeric average (term grid)
    int VidurkisZod = 0;            // verbal level of the average (term grid)
    int VidurkisSktAndZod = 0;      // verbal level of the numeric-and-verbal average (term grid)
    QString SumaVisi;               // sum of all grades (term grid)
    QString PazymiaiVisi;           // comma list of the period's grades (term grid)
    QString PazymiaiVisiSpalvos;    // comma list of their colours (term grid)
    QString Tipas;                  // "Mokinys" = an enrolled student
    TDateTime IsejimoData;          // left the school; 9999-12-31 when not (the loaders set it)
    QString Pastaba;                // planned-participation notes valid on the lesson date
    QString Kaupiamasis;            // cumulative evaluation (term grid)
    QString KaupiamasisSuma;        // cumulative sum (term grid)

    TStudent(bool arGrupe, int grupeKlaseID, const QString& grupeKlaseName, unsigned int mokinioID,
             const QString& mokinioName)
        : ArGrupe(arGrupe),
          GrupeKlaseID(grupeKlaseID),
          GrupeKlaseName(grupeKlaseName),
          MokinioID(mokinioID),
          MokinioName(mokinioName) {}

    // Assigns these ten and empties Pazymys_Info, Vidurkis and PazymiaiVisi; the rest stays.
    void Set(bool arGrupe, int grupeKlaseID, const QString& grupeKlaseName, unsigned int mokinioID,
             const QString& mokinioName, int pazymioSistemaID, int pazymysID, const QString& pazymysValue,
             bool pazymysPatv, int pazymioTipasID) {
        ArGrupe = arGrupe;
        GrupeKlaseID = grupeKlaseID;
        GrupeKlaseName = grupeKlaseName;
        MokinioID = mokinioID;
        MokinioName = mokinioName;
        PazymioSistemaID = pazymioSistemaID;
        PazymysID = pazymysID;
        Pazymys_Value = pazymysValue;
        PazymysPatv = pazymysPatv;
        PazymioTipasID = pazymioTipasID;
        Pazymys_Info.clear();
        Vidurkis.clear();
        PazymiaiVisi.clear();
    }

    void Clear() { Set(false, 0, QString(), 0, QString(), 0, 0, QString(), false, 0); }
};

// One value column: an attendance type, or a grade value (in typing mode the grading system).
struct TColElement {
    unsigned int ID = 0;       // attendance type ID or grade value code (see TStudent::PazymysID)
    QString Name;              // column caption
    int PazymioSistemaID = 0;  // 0 for attendance types
    bool VertSistSkaitine = false;

    TColElement(unsigned int id, const QString& name, int pazymioSistemaID, bool vertSistSkaitine)
        : ID(id), Name(name), PazymioSistemaID(pazymioSistemaID), VertSistSkaitine(vertSistSkaitine) {}
    TColElement(unsigned int id, const QString& name) : ID(id), Name(name) {}

    void Set(unsigned int id, const QString& name, int pazymioSistemaID, bool vertSistSkaitine) {
        ID = id;
        Name = name;
        PazymioSistemaID = pazymioSistemaID;
        VertSistSkaitine = vertSistSkaitine;
    }
    void Clear() { Set(0, QString(), 0, false); }
};

// A preselected cell: the student's current choice among the elements.
struct TSelectedElem {
    unsigned int MokinioID = 0;
    unsigned int ElementID = 0;
};
