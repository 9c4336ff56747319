/*
 * Drives a Qt item view with real mouse and key events and holds the table of row-choice cases
 * built from them. ClickRow and PressKey send one event each and then call Settle, so every step
 * of a case has finished before the next one starts. RowChoiceCases chains these steps from an
 * anchor row and pairs each sequence with the expected offset for each selection mode. ChosenAfter
 * picks the offset for the view's mode and turns it into a model row. LessonDeleteQuestion builds
 * the expected confirmation text from the row's cells, which it finds by header name.
 */
#include "support/RowChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/texts/Lng.h"
#include "support/PanelChoice.h"

namespace testenv {

void ClickRow(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers) {
    const QAbstractItemModel* model = view->model();
    // A failed ASSERT here only returns from this helper; the calling test keeps running unless it
    // checks for a fatal failure.
    ASSERT_TRUE(model && row >= 0 && row < model->rowCount()) << "no row " << row;
    QRect cell;
    // With column -1, the loop walks the columns from 0 until one gives a non-empty rectangle,
    // since a hidden column gives an empty one. With a given column, the break below limits it to
    // that column alone.
    for (int c = column < 0 ? 0 : column; c < model->columnCount() && cell.isEmpty(); ++c) {
        cell = view->visualRect(model->index(row, c));
        if (column >= 0) break;
    }
    ASSERT_FALSE(cell.isEmpty()) << "row " << row << " shows no cell";
    // The keys that follow go to the window the teacher works in.
    if (!view->window()->isActiveWindow()) {
        // The window must be active before the click, so that the click gives the view the
        // keyboard and PressKey later finds a focus widget.
        view->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    Settle();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    QTest::keyClick(focus, key, modifiers);
    Settle();
}

// Each case's offsets are listed as Extended, Contiguous, Single. For example, "Ctrl+Down twice"
// from anchor 3 expects row 5 in every mode. "Ctrl+Down, Ctrl+Space" expects row 4 in extended and
// contiguous views and none in a single-select one.
std::vector<RowChoiceCase> RowChoiceCases() {
    using View = QAbstractItemView*;
    const auto click = [](View view, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        ClickRow(view, row, column, modifiers);
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    return {
        {"a plain click", [=](View v, int a, int c) { click(v, a, c); }, 0, 0, 0},
        {"Ctrl+Up",
         [=](View v, int a, int c) {
             click(v, a, c);
             PressKey(Qt::Key_Up, ctrl);
         },
         std::nullopt, -1, -1},
        {"Ctrl+Down twice",
         [=](View v, int a, int c) {
             click(v, a, c);
             PressKey(Qt::Key_Down, ctrl);
             PressKey(Qt::Key_Down, ctrl);
         },
         std::nullopt, 2, 2},
        {"Ctrl+Down, Ctrl+Space",
         [=](View v, int a, int c) {
             click(v, a, c);
             PressKey(Qt::Key_Down, ctrl);
             PressKey(Qt::Key_Space, ctrl);
         },
         1, 1, std::nullopt},
        {"Ctrl+click on the next row",
         [=](View v, int a, int c) {
             click(v, a, c);
             click(v, a + 1, c, ctrl);
         },
         1, 1, 1},
        {"Ctrl+click on and off the next row",
         [=](View v, int a, int c) {
             click(v, a, c);
             click(v, a + 1, c, ctrl);
             click(v, a + 1, c, ctrl);
         },
         std::nullopt, 1, std::nullopt},
        {"Ctrl+click off the clicked row",
         [=](View v, int a, int c) {
             click(v, a, c);
             click(v, a, c, ctrl);
         },
         std::nullopt, 0, std::nullopt},
        {"Shift+click two rows down",
         [=](View v, int a, int c) {
             click(v, a, c);
             click(v, a + 2, c, shift);
         },
         2, 2, 2},
        {"Shift+Up",
         [=](View v, int a, int c) {
             click(v, a, c);
             PressKey(Qt::Key_Up, shift);
         },
         -1, -1, -1},
    };
}

std::optional<int> ChosenAfter(const RowChoiceCase& c, const QAbstractItemView* view, int anchor) {
    std::optional<int> offset;
    switch (view->selectionMode()) {
        case QAbstractItemView::ExtendedSelection:
        case QAbstractItemView::MultiSelection:
            offset = c.Extended;
            break;
        case QAbstractItemView::ContiguousSelection:
            offset = c.Contiguous;
            break;
        // This branch covers SingleSelection and also NoSelection.
        default:
            offset = c.Single;
            break;
    }
    // With anchor 5, "Ctrl+Up" gives row 4 in a single-select view (5 + -1) and no row in an
    // extended view, whose offset is nullopt.
    return offset ? std::optional<int>(anchor + *offset) : std::nullopt;
}

QString LessonDeleteQuestion(const QAbstractItemModel* model, int row) {
    const auto field = [&](const char* name) {
        for (int column = 0; model && column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == QLatin1String(name))
                return model->index(row, column).data().toString();
        // A missing column becomes a visible "<no Name>" inside the question, so a failed
        // comparison shows which field was missing.
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    };
    // Lng(890) returns a temporary, so the chained replace calls edit that copy and fill
    // placeholders {0} to {4} in turn.
    return Lng(18) + QStringLiteral("\n") +
           Lng(890)
               .replace(QStringLiteral("{0}"), field("Data"))
               .replace(QStringLiteral("{1}"), field("Pradzia"))
               .replace(QStringLiteral("{2}"), field("Pabaiga"))
               .replace(QStringLiteral("{3}"), field("KlasesGrupesList"))
               .replace(QStringLiteral("{4}"), field("DisciplinaName"));
}

}  // namespace testenv
