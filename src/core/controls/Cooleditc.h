#pragma once
// A single-line edit that lets its window see Enter and Escape but never acts on them itself.
//
//   auto* edit = new TCoolEditC(this);
//   connect(edit, &TCoolEditC::KeyPress, this, [this](int key) { if (key == 27) close(); });
//
// KeyPress reports every typed character (13 for Enter, 27 for Escape) before the edit handles
// it. Enter and Escape then never reach the edit box: no returnPressed, no beep, nothing
// inserted. Enter goes on to the window, so a dialog's default button still answers it;
// Escape goes no further than KeyPress.
#include <QLineEdit>

class TCoolEditC : public QLineEdit {
    Q_OBJECT
public:
    explicit TCoolEditC(QWidget* parent = nullptr);

signals:
    void KeyPress(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
