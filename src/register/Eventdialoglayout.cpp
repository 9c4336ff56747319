/*
 * Builds the shared parts of the two event dialogs by absolute geometry. BuildTop sets up the
 * dialog itself and its upper rows and returns their widgets. BuildButtons places Add and Cancel
 * on a row the caller picks below its own fields. BuildTop must run first, since BuildButtons
 * takes Add's bold font from the dialog's font.
 */
#include "register/Eventdialoglayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "platform/DateTime.h"
#include "platform/FormLayout.h"

namespace EventDialogLayout {

using FormLayout::Make;

Top BuildTop(QDialog* dialog, const char* objectName, int height, const char* eventsLabelName) {
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setFont(QFont(QStringLiteral("Tahoma"), 8));
    dialog->setFixedSize(521, height);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Top top;
    top.Date = Make<QDateEdit>(dialog, "TntDateTimePickerIvykioDate", 114, 8, 240, 23);
    top.Date->setCalendarPopup(true);
    // Uses the default locale's long date format, so month names follow the user's language.
    top.Date->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    top.Date->setDate(TDateTime::Today().Date());
    top.EventsLabel = Make<QLabel>(dialog, eventsLabelName, 4, 40, 106, 17);
    top.EventsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top.Events = Make<QComboBox>(dialog, "TntComboBoxIvykis", 114, 38, 399, 21);
    top.Events->setEditable(false);
    top.Task = Make<QLabel>(dialog, "TntStaticTextAprasymas", 114, 64, 399, 40);
    top.Task->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    top.Task->setWordWrap(true);
    // Plain text: a task is shown as typed and never read as rich-text markup.
    top.Task->setTextFormat(Qt::PlainText);
    top.Task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return top;
}

Buttons BuildButtons(QDialog* dialog, int top) {
    Buttons buttons;
    buttons.Add = Make<QPushButton>(dialog, "TntButtonAdd", 357, top, 75, 25);
    QFont bold = dialog->font();
    bold.setBold(true);
    buttons.Add->setFont(bold);
    buttons.Add->setDefault(true);
    // Cancel starts at 438 and, 75 wide, ends at 513, the same right edge as the event list and
    // the task text (114 + 399).
    buttons.Cancel = Make<QPushButton>(dialog, "TntButtonCancel", 438, top, 75, 25);
    return buttons;
}

}  // namespace EventDialogLayout
