#pragma once
// The file choices a teacher makes: a file to open (to send somewhere) and a file to save into.
// Windows ask through these two functions rather than through QFileDialog, so that a test can
// answer them without a window, the way the message box's seam answers messages:
//
//   const QString path = FileDialog::OpenFileName(this);              // empty: cancelled
//   const QString target = FileDialog::SaveFileName(this, "plan.docx"); // the name preset
//
//   FileDialog::InterceptScope seam;        // in a test: no dialog is shown while it lives
//   FileDialog::PushAnswer("/tmp/x/plan.docx");
//   FileDialog::PushCancel();
//   card.BtTemAddFileClick();               // takes "/tmp/x/plan.docx"
//   FileDialog::TakeAsked();                // {Open, ""}: what was asked, oldest first
//
// While intercepting, each dialog takes the next queued answer; with the queue empty it answers
// as a cancelled dialog. The open dialog accepts only an existing file; the save dialog asks
// before replacing one.
#include <QList>
#include <QString>

class QWidget;

namespace FileDialog {

// The full path of the file picked, empty when the dialog was cancelled.
QString OpenFileName(QWidget* parent, const QString& caption = {});
// The full path to save into, empty when cancelled; suggestedName presets the name box.
QString SaveFileName(QWidget* parent, const QString& suggestedName, const QString& caption = {});

// --- Test seam ---
enum class Kind { Open, Save };
struct Asked {
    Kind Dialog = Kind::Open;
    QString SuggestedName;  // the save dialog's preset name
};

void Intercept(bool on);  // both switches empty the queue and the record
void PushAnswer(const QString& path);
void PushCancel();
QList<Asked> TakeAsked();
bool Intercepting();

struct InterceptScope {
    InterceptScope() { Intercept(true); }
    ~InterceptScope() { Intercept(false); }
    InterceptScope(const InterceptScope&) = delete;
    InterceptScope& operator=(const InterceptScope&) = delete;
};

}  // namespace FileDialog
