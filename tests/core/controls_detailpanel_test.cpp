// The detail panel rule on each kind of list the program has: the database grid, the string grid
// with a record per row and with a record per column, Qt's list and tree. A small window per list:
// a one-line note beside it, its save, and the notes as stored.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "core/controls/Detailpanel.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Tdatasource.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/ItemChoice.h"
#include "support/PanelChoice.h"
#include "support/ProgramFolder.h"
#include "support/RowChoice.h"
#include "support/Typing.h"

namespace {

// The database grid twice: on a plain model, and on a query's DataSource, whose cursor follows the
// current row and from which the panel reads its record, as a window reads its query's fields.
enum class Kind { DatabaseGrid, QueryGrid, StringGridRows, StringGridColumns, List, Tree };

constexpr int Rows = 7;

// A list of records 101.. with a note each, and a panel that shows the chosen record's note.
class NoteWindow {
public:
    explicit NoteWindow(Kind kind) : TheKind(kind) {
        Dialog.resize(700, 420);
        auto* layout = new QHBoxLayout(&Dialog);
        for (int i = 0; i < Count(); ++i) Stored[101 + i] = QStringLiteral("pastaba %1").arg(101 + i);
        MakeList();
        layout->addWidget(ListView, 1);
        Note = new QLineEdit(&Dialog);
        Note->setObjectName(QStringLiteral("Note"));
        Save = new QPushButton(QStringLiteral("Save"), &Dialog);
        Save->setObjectName(QStringLiteral("Save"));
        layout->addWidget(Note);
        layout->addWidget(Save);
        Boxes.Add({Note});
        Fill(Order());
        QObject::connect(Save, &QPushButton::clicked, &Dialog, [this] { SaveNote(); });
        Panel = std::make_unique<DetailPanel>(ListView, Unsaved, UnsavedText::BeforeAnotherLesson,
                                              DetailPanel::Hooks{
                                                  .IdOf = [this](const QModelIndex& item) { return RecordOf(item); },
                                                  .Show = [this](int record) { ShowNote(record); },
                                              });
        ShowNote(0);
        Dialog.show();
    }

    int Count() const { return TheKind == Kind::StringGridColumns ? 5 : Rows; }
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (int i = 0; i < Count(); ++i) ids.push_back(101 + i);
        return ids;
    }

    // The list drawn anew with these records in this order.
    void Fill(const std::vector<int>& ids) {
        switch (TheKind) {
            case Kind::DatabaseGrid: {
                Model.clear();
                Model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("More")});
                for (int id : ids)
                    Model.appendRow({new QStandardItem(QString::number(id)), new QStandardItem(QStringLiteral("n")),
                                     new QStandardItem(QStringLiteral("m"))});
                break;
            }
            case Kind::QueryGrid: {
                Data = {};
                for (const char* name : {"ID", "Name", "More"}) {
                    DbField field;
                    field.Name = name;
                    Data.Fields.push_back(field);
                }
                for (int id : ids)
                    Data.Rows.push_back(
                        {DbCell{QByteArray::number(id), false}, DbCell{"n", false}, DbCell{"m", false}});
                Source.SetResult(&Data);
                break;
            }
            case Kind::StringGridRows: {
                const TGridUpdate update(*Grid);
                Grid->Clear();
                Grid->SetRowCount(static_cast<int>(ids.size()) + 1);
                for (int r = 0; r < static_cast<int>(ids.size()); ++r) {
                    Grid->SetObjects(0, r + 1, ids[r]);
                    for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, r + 1, QString::number(ids[r]));
                }
                break;
            }
            case Kind::StringGridColumns: {
                // A pupil's name column, then a test per column.
                const TGridUpdate update(*Grid);
                Grid->Clear();
                Grid->SetColCount(static_cast<int>(ids.size()) + 1);
                for (int c = 0; c < static_cast<int>(ids.size()); ++c) {
                    Grid->SetObjects(c + 1, 0, ids[c]);
                    Grid->SetCells(c + 1, 0, QString::number(ids[c]));
                    Grid->SetColWidths(c + 1, 60);
                }
                for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(0, r, QStringLiteral("Mokinys %1").arg(r));
                break;
            }
            case Kind::List: {
                auto* list = static_cast<QListWidget*>(ListView);
                list->clear();
                for (int id : ids) {
                    auto* item = new QListWidgetItem(QString::number(id), list);
                    item->setData(Qt::UserRole, id);
                }
                break;
            }
            case Kind::Tree: {
                auto* tree = static_cast<QTreeWidget*>(ListView);
                tree->clear();
                QTreeWidgetItem* parent = nullptr;
                for (size_t i = 0; i < ids.size(); ++i) {
                    // Two records under a folder of no record, the rest at the top.
                    if (i == 2) {
                        parent = new QTreeWidgetItem(tree, {QStringLiteral("aplankas")});
                        parent->setExpanded(true);
                    }
                    auto* item = i >= 2 && i < 4 ? new QTreeWidgetItem(parent, {QString::number(ids[i])})
                                                 : new QTreeWidgetItem(tree, {QString::number(ids[i])});
                    item->setData(0, Qt::UserRole, ids[i]);
                }
                tree->expandAll();
                break;
            }
        }
    }

    int RecordOf(const QModelIndex& item) const {
        switch (TheKind) {
            case Kind::DatabaseGrid:
            case Kind::QueryGrid:
                return item.siblingAtColumn(0).data().toInt();
            case Kind::StringGridRows:
                return static_cast<int>(Grid->Objects(0, item.row() + 1));
            case Kind::StringGridColumns:
                return item.column() >= 1 ? static_cast<int>(Grid->Objects(item.column(), 0)) : 0;
            case Kind::List:
            case Kind::Tree:
                return item.siblingAtColumn(0).data(Qt::UserRole).toInt();
        }
        return 0;
    }

    // The anchor: an item with items above and below it and columns left and right of it.
    QModelIndex Anchor() const {
        const QAbstractItemModel* model = ListView->model();
        switch (TheKind) {
            case Kind::StringGridColumns:
                return model->index(2, 2);
            case Kind::Tree:
                return model->index(1, 0);
            default:
                return model->index(2, 1 % model->columnCount());
        }
    }
    void ClickAnchor() {
        const QModelIndex anchor = Anchor();
        testenv::ClickRow(ListView, anchor.row(), anchor.column());
    }

    void ShowNote(int record) {
        // The query's window reads the record its cursor is on.
        if (TheKind == Kind::QueryGrid && record >= 1 && Cursor >= 0 && Cursor < static_cast<int>(Data.Rows.size()))
            record = Data.Rows[Cursor][0].Bytes.toInt();
        Note->setText(record >= 1 ? Stored[record] : QString());
        Boxes.Settled();
        Note->setEnabled(record >= 1);
        Save->setEnabled(record >= 1);
        ++Shows;
    }
    void SaveNote() {
        const int record = Panel->Record();
        if (record < 1) return;
        Stored[record] = Note->text();
        Saved.push_back(record);
        Boxes.Settled();
    }

    Kind TheKind;
    QDialog Dialog;
    QStandardItemModel Model;
    DbResultSet Data;
    TDataSource Source;
    int Cursor = -1;  // the query's row
    TAdvStringGrid* Grid = nullptr;
    QAbstractItemView* ListView = nullptr;
    QLineEdit* Note = nullptr;
    QPushButton* Save = nullptr;
    std::map<int, QString> Stored;
    std::vector<int> Saved;
    int Shows = 0;
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved{&Dialog,
                                {
                                    .Typed = [this] { return Boxes.Typed(); },
                                    .Save =
                                        [this] {
                                            SaveNote();
                                            return !Boxes.Typed();
                                        },
                                    .Discard = [this] { Boxes.Restore(); },
                                }};
    std::unique_ptr<DetailPanel> Panel;

private:
    void MakeList() {
        switch (TheKind) {
            case Kind::DatabaseGrid: {
                auto* grid = new TSarnDBGridC(&Dialog);
                grid->setObjectName(QStringLiteral("GridNotes"));
                grid->AutoDuomenys = false;
                grid->setModel(&Model);
                ListView = grid;
                break;
            }
            case Kind::QueryGrid: {
                auto* grid = new TSarnDBGridC(&Dialog);
                grid->setObjectName(QStringLiteral("GridNotes"));
                grid->AutoDuomenys = false;
                Source.OnCurrentRowChanged = [this](int row) { Cursor = row; };
                Source.BindGrid(grid);
                ListView = grid;
                break;
            }
            case Kind::StringGridRows:
            case Kind::StringGridColumns: {
                Grid = new TAdvStringGrid(&Dialog);
                Grid->SetColCount(3);
                Grid->SetRowCount(Rows + 1);
                Grid->SetSelectMode(TheKind == Kind::StringGridRows ? smRow : smCell);
                ListView = Grid;
                break;
            }
            case Kind::List:
                ListView = new QListWidget(&Dialog);
                break;
            case Kind::Tree: {
                auto* tree = new QTreeWidget(&Dialog);
                tree->setHeaderHidden(true);
                ListView = tree;
                break;
            }
        }
    }
};

const struct {
    const char* Name;
    Kind TheKind;
} Lists[] = {
    {"database grid", Kind::DatabaseGrid},       {"database grid on a query", Kind::QueryGrid},
    {"string grid, rows", Kind::StringGridRows}, {"string grid, test columns", Kind::StringGridColumns},
    {"single-select list", Kind::List},          {"single-select tree", Kind::Tree},
};

class DetailPanelTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBoxSeam::Intercept(true); }
    void TearDown() override { MessageBoxSeam::Intercept(false); }
    testenv::ProgramFolder Folder;
};

}  // namespace

// Every move of the choice, by keys or the mouse, loads the note of the record now highlighted, or
// empties and disables it; a typed note asks before it goes, and Atšaukti keeps it on its record.
TEST_F(DetailPanelTest, ThePanelFollowsEveryMoveOfTheChoiceOnEveryKindOfList) {
    for (const auto& kind : Lists) {
        std::unique_ptr<NoteWindow> window;
        testenv::PanelList list;
        list.Name = kind.Name;
        list.View = [&] { return window->ListView; };
        list.Start = [&] {
            window.reset();
            window = std::make_unique<NoteWindow>(kind.TheKind);
            window->ClickAnchor();
        };
        list.RecordOf = [&](const QModelIndex& item) { return window->RecordOf(item); };
        list.Stored = [&](int record) { return QStringList{record >= 1 ? window->Stored[record] : QString()}; };
        list.Shown = [&] { return QStringList{window->Note->text()}; };
        list.Enabled = [&] { return window->Note->isEnabled() && window->Save->isEnabled(); };
        list.Type = [&] { testenv::TypeText(window->Note, QStringLiteral(" papildyta")); };
        list.Question = UnsavedText::BeforeAnotherLesson;
        testenv::RunPanelMoves(list);
    }
}

// After the list is drawn anew the record chosen before is chosen again where it is now, its note
// loaded again, never the record that took its place; a record no longer listed leaves nothing
// chosen. A Reload scope settles at its end, any other change once its event is over.
TEST_F(DetailPanelTest, AReloadChoosesTheSameRecordByItsIdOrNothing) {
    for (const auto& kind : Lists) {
        for (const bool scoped : {true, false}) {
            SCOPED_TRACE(std::string(kind.Name) + (scoped ? ", in a Reload scope" : ", unscoped"));
            NoteWindow window(kind.TheKind);
            window.ClickAnchor();
            const int chosen = window.RecordOf(window.Anchor());
            ASSERT_EQ(window.Panel->Shown(), chosen);
            const auto reload = [&](std::vector<int> ids) {
                if (scoped) {
                    const DetailPanel::Reload reloading(*window.Panel);
                    window.Fill(ids);
                } else {
                    window.Fill(ids);
                    testenv::Settle();
                }
            };
            // Its note changed meanwhile, and the records in another order.
            window.Stored[chosen] = QStringLiteral("pakeista");
            std::vector<int> ids = window.Order();
            std::reverse(ids.begin(), ids.end());
            reload(ids);
            EXPECT_EQ(ItemChoice::ChosenIndex(window.ListView).isValid()
                          ? window.RecordOf(ItemChoice::ChosenIndex(window.ListView))
                          : 0,
                      chosen);
            EXPECT_EQ(window.Panel->Record(), chosen);
            EXPECT_EQ(window.Note->text(), QStringLiteral("pakeista"));
            // Without it: nothing chosen, the note empty and disabled, the save does nothing.
            ids.erase(std::find(ids.begin(), ids.end(), chosen));
            reload(ids);
            EXPECT_FALSE(ItemChoice::ChosenIndex(window.ListView).isValid());
            EXPECT_EQ(window.Panel->Record(), 0);
            EXPECT_EQ(window.Note->text(), QString());
            EXPECT_FALSE(window.Save->isEnabled());
            window.SaveNote();
            EXPECT_TRUE(window.Saved.empty());
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        }
    }
}

// A note typed and not stored stays through a reload that keeps its record; the choice stays on it.
TEST_F(DetailPanelTest, ATypedNoteStaysThroughAReloadOfItsRecord) {
    for (const auto& kind : Lists) {
        SCOPED_TRACE(kind.Name);
        NoteWindow window(kind.TheKind);
        window.ClickAnchor();
        const int chosen = window.Panel->Shown();
        testenv::TypeText(window.Note, QStringLiteral(" papildyta"));
        std::vector<int> ids = window.Order();
        std::reverse(ids.begin(), ids.end());
        window.Fill(ids);
        testenv::Settle();
        EXPECT_EQ(window.Panel->Record(), chosen);
        EXPECT_EQ(window.Note->text(), window.Stored[chosen] + QStringLiteral(" papildyta"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    }
}

// After a delete nothing is chosen, though a single-select list or tree highlights the next item
// as the current one goes: a double click on a delete button deletes one record.
TEST_F(DetailPanelTest, AfterADeleteNothingIsChosenSoASecondClickDeletesNothing) {
    for (const auto& kind : Lists) {
        SCOPED_TRACE(kind.Name);
        NoteWindow window(kind.TheKind);
        std::vector<int> ids = window.Order();
        QPushButton* remove = new QPushButton(QStringLiteral("-"), &window.Dialog);
        remove->setObjectName(QStringLiteral("Remove"));
        window.Dialog.layout()->addWidget(remove);
        std::vector<int> deleted;
        QObject::connect(remove, &QPushButton::clicked, &window.Dialog, [&] {
            const int record = window.Panel->Record();
            if (record < 1) return;
            deleted.push_back(record);
            // Qt's lists lose the item itself; the grids are drawn anew without it.
            if (kind.TheKind == Kind::List) {
                delete ItemChoice::ChosenItem(static_cast<QListWidget*>(window.ListView));
            } else if (kind.TheKind == Kind::Tree) {
                delete static_cast<QTreeWidget*>(window.ListView)->currentItem();
            } else if (kind.TheKind == Kind::DatabaseGrid) {
                window.Model.removeRow(ItemChoice::ChosenRow(window.ListView));
            } else if (kind.TheKind == Kind::QueryGrid) {
                ids.erase(std::find(ids.begin(), ids.end(), record));
                window.Fill(ids);
            } else {
                ids.erase(std::find(ids.begin(), ids.end(), record));
                window.Fill(ids);
            }
        });
        window.ClickAnchor();
        const int chosen = window.Panel->Shown();
        ASSERT_GE(chosen, 1);
        testenv::DoubleClick(remove);
        testenv::Settle();
        EXPECT_EQ(deleted, std::vector<int>{chosen});
        EXPECT_FALSE(ItemChoice::ChosenIndex(window.ListView).isValid());
        EXPECT_EQ(window.Panel->Record(), 0);
        EXPECT_FALSE(window.Save->isEnabled());
        EXPECT_EQ(window.Note->text(), QString());
    }
}

// The window's own choice (a record it has just made) is highlighted and shown, nothing asked; a
// save made while the question is open draws the list anew and the record moved to stays chosen.
TEST_F(DetailPanelTest, TheWindowsOwnChoiceAndASaveThatRedrawsTheListKeepTheChosenRecord) {
    for (const auto& kind : Lists) {
        SCOPED_TRACE(kind.Name);
        NoteWindow window(kind.TheKind);
        window.Panel->Choose(103);
        EXPECT_EQ(window.RecordOf(ItemChoice::ChosenIndex(window.ListView)), 103);
        EXPECT_EQ(window.Note->text(), window.Stored[103]);
        EXPECT_TRUE(window.Save->isEnabled());
        // Taip on the question saves the note to 103 and draws the list anew in another order.
        QObject::connect(window.Save, &QPushButton::clicked, &window.Dialog, [&] {
            std::vector<int> ids = window.Order();
            std::reverse(ids.begin(), ids.end());
            const DetailPanel::Reload reload(*window.Panel);
            window.Fill(ids);
        });
        testenv::TypeText(window.Note, QStringLiteral(" papildyta"));
        window.ListView->setFocus();
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        const QModelIndex other = ItemChoice::FindItem(
            window.ListView, [&](const QModelIndex& item) { return window.RecordOf(item) == 105; },
            window.ListView->currentIndex().column());
        ASSERT_TRUE(other.isValid());
        testenv::ClickRow(window.ListView, other.row(), other.column());
        testenv::Settle();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(UnsavedText::BeforeAnotherLesson)});
        EXPECT_EQ(window.Stored[103], QStringLiteral("pastaba 103 papildyta"));
        EXPECT_EQ(window.RecordOf(ItemChoice::ChosenIndex(window.ListView)), 105);
        EXPECT_EQ(window.Panel->Record(), 105);
        EXPECT_EQ(window.Note->text(), window.Stored[105]);
    }
}
