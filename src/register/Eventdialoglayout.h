#pragma once

class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QPushButton;

// What the two event dialogs (a new occurrence, and attaching an occurrence to a student) share:
// the fixed Tahoma frame, the date picker and the event list with its task text below, and the
// bold Add button beside Cancel. The dialogs place their own fields between the two.
namespace EventDialogLayout {

struct Top {
    QDateEdit* Date = nullptr;
    QLabel* EventsLabel = nullptr;
    QComboBox* Events = nullptr;
    QLabel* Task = nullptr;
};

struct Buttons {
    QPushButton* Add = nullptr;
    QPushButton* Cancel = nullptr;
};

// Sets the dialog's name, font, fixed size and frame and makes the top rows; the events label
// carries eventsLabelName. The picker shows today's date in the long format.
Top BuildTop(QDialog* dialog, const char* objectName, int height, const char* eventsLabelName);
// The two buttons at the given top, Add the default.
Buttons BuildButtons(QDialog* dialog, int top);

}  // namespace EventDialogLayout
