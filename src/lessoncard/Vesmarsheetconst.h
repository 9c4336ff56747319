#pragma once

#include <QString>

// What the lesson card's sheet tabs (attendance and daily grades, final evaluations) share.
namespace VesmarSheetConst {

// Indexes of CachedTexts (the card fetches them once) that more than one tab uses.
inline constexpr int SinglyIndex = 0;     // 83: the class of a student added singly
inline constexpr int GroupWordIndex = 1;  // 22
inline constexpr int ClassWordIndex = 2;  // 23

// The caption of the single column of typed grades or evaluations.
inline constexpr int EditColumnText = 143;

// How a grading system's values are entered: chosen from radio columns or typed.
inline const QString RadioInput = QStringLiteral("radio");
inline const QString EditInput = QStringLiteral("edit");

// More values than this make a numeric system's grades typed rather than chosen.
inline constexpr int MaxRadioValues = 200;

}  // namespace VesmarSheetConst
