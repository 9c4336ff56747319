#pragma once
// The signals a combo raises when its row or its text changes, counted together: what a loader or
// a clearing does with the signals blocked counts none.
#include <QComboBox>
#include <QSignalSpy>

namespace loaderstest {

struct ComboSignals {
    explicit ComboSignals(QComboBox* box)
        : Index(box, &QComboBox::currentIndexChanged),
          Text(box, &QComboBox::currentTextChanged),
          Edit(box, &QComboBox::editTextChanged) {}
    int Count() const { return Index.count() + Text.count() + Edit.count(); }
    QSignalSpy Index, Text, Edit;
};

}  // namespace loaderstest
