#pragma once
// Where a file fetched from the file store goes: the teacher picks the place in the save dialog,
// which proposes the file's own name. Every download of the program asks through this function.
//
//   const QString target = Global::SaveDownloadAs(this, storedName);  // empty: cancelled
//   if (!target.isEmpty() && !store.DownloadFile(target, object, query, true)) ...
//
// A stored name is what some client wrote into the database: a full path of the computer it came
// from ("C:\docs\plan.docx", "/home/ona/plan.docx") or one that climbs out of a folder
// ("../../plan.docx"). Proposed whole it would open the dialog in that folder, or above the one
// the teacher is in. Only its last part is proposed (Global::FileNameFromPath: "plan.docx" for
// all three), and nothing for a last part "." or "..".
#include <QString>

class QWidget;

namespace Global {

QString SaveDownloadAs(QWidget* parent, const QString& storedName);

}  // namespace Global
