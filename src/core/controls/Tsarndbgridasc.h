#pragma once
// The program's database grid: a row-select, multi-select table of a query's DataSource that
// lets the user hide and show columns from a right-click menu and keeps its column layout in
// a file between runs.
//
//   GridPamokos = new TSarnDBGridC(this);
//   GridPamokos->setObjectName("GridPamokos");
//   GridPamokos->SaugotiKataloge = "Config";      // layout in Config/GridPamokos.txt
//   GridPamokos->Loaded();                        // reads the layout (AutoDuomenys)
//   Global::SetGridColumnTitle(GridPamokos, "Data", Lng(30));   // titles from texts win
//   query->DataSource->BindGrid(GridPamokos);
//
// Columns are the model's columns, known by their field names (the model's horizontal header
// text). Titles, order, widths and visibility are kept by field name, so they hold across
// reopened results, and titles and the stored layout may be given before the first result is
// shown. The layout file is written when the grid is destroyed (AutoDuomenys).
//
// Several rows may be highlighted; a command on one record takes the chosen row (ChosenRow): the
// current row while it is highlighted, else none (ItemChoice.h). The current row is drawn framed,
// so the teacher sees which of the highlighted rows that is. A query's DataSource bound to the
// grid keeps the query on the current row, so the query's readers give the chosen row's fields.
//
//   const int row = GridPamokos->ChosenRow();     // -1: Ctrl+Up left the focus on another row
//   if (row >= 0) DeleteLesson(query->AsInteger("ID"));
#include <QHash>
#include <QList>
#include <QString>
#include <QTableView>

class QMenu;

class TSarnDBGridC : public QTableView {
    Q_OBJECT
public:
    explicit TSarnDBGridC(QWidget* parent = nullptr);
    ~TSarnDBGridC() override;

    bool NaudotiPopUp = true;  // right click opens the column-visibility menu
    bool AutoDuomenys = true;  // Loaded() reads the layout, the destructor writes it
    QString SaugotiKataloge;   // folder of the layout file below the program folder

    // Call once the grid has its object name and folder: reads the layout when AutoDuomenys.
    void Loaded();
    bool SaugotiDuomenis();    // writes the layout file; false when it cannot
    bool AtstatytiDuomenis();  // reads the layout file; false when it is missing or unreadable
    QString LayoutFilePath() const;

    // Columns by model index.
    int ColumnCount() const;
    QString ColumnFieldName(int column) const;
    // The title set for its field when it is the first column of that field, else the field name.
    QString ColumnTitle(int column) const;
    // Gives the first column bound to fieldName this title, now and in results shown later.
    void SetFieldTitle(const QString& fieldName, const QString& title);
    // The title set for fieldName, shown or not; empty when none is set.
    QString FieldTitle(const QString& fieldName) const { return FTitles.value(fieldName); }

    // Menu item handler: the item's name is "_" and the column's position; the column's
    // visibility follows the item's check mark.
    void PaspauskMane(QObject* sender);
    QMenu* ColumnsMenu() const { return FColumnsMenu; }

    void setModel(QAbstractItemModel* model) override;

    // The model row a command on one record acts on: the current row while it is highlighted;
    // -1 when there is no current row or it is not highlighted.
    int ChosenRow() const;

signals:
    void DblClick();              // a double click on a data cell, both presses on one row (never a title)
    void TitleClick(int column);  // a click on a column title
    void CellClick(int column);   // a click on a data cell

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The current row is framed whole instead of its one cell.
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct ColumnLayout {
        QString FieldName;
        QString Title;
        int Width = -1;
        bool Visible = true;
    };

    void ShowColumnsMenu(const QPoint& globalPos);
    void CaptureLayout();                     // the shown columns' state into FLayout
    void ApplyLayout();                       // FLayout onto the shown columns
    int DisplayedColumn(int position) const;  // model column at a display position

    bool FTitleClicked = false;
    int FPressedRow = -1;  // the row under the last press of the left button
    QMenu* FColumnsMenu = nullptr;
    QList<ColumnLayout> FLayout;      // in display order; also columns not shown now
    QHash<QString, QString> FTitles;  // field name -> title
    bool FApplying = false;
};
