#pragma once

#include <QComboBox>
#include <functional>

// A combo that tells its owner before its list drops down (to fill or fit the list first).
class DropDownCombo : public QComboBox {
public:
    explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> OnDropDown;

    void showPopup() override {
        if (OnDropDown) OnDropDown();
        QComboBox::showPopup();
    }
};
