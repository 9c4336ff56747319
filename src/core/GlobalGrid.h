#pragma once
// Two accessors of the program's grids.
#include <QString>

class QAbstractItemView;
class TSarnDBGridC;

namespace Global {

// An edge of the grid's selected cell rectangle: 1 left column, 2 top row, 3 right column,
// 4 bottom row; -1 for another value, without a grid or without a highlighted cell (a current
// cell that is not highlighted is no selection). Rows count as the grid counts them: in a
// TAdvStringGrid row 0 is the title row, so its first data row is 1.
int GridSelection(QAbstractItemView* grid, int which);

// Gives the columns bound to fieldName (exact, with case) the title, passed through the 8-bit
// code page; also columns of results shown later. Nothing without a grid.
void SetGridColumnTitle(TSarnDBGridC* grid, const QString& fieldName, const QString& title);

}  // namespace Global
