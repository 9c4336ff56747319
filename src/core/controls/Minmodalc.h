#pragma once
// Makes minimising a window minimise the whole program, and brings the program back when that
// window is activated again. Put one on a window that is shown on its own (modal windows):
//
//   auto* minimizer = new TMinModalC(this);  // this: the window, or any widget on it
//   connect(minimizer, &TMinModalC::OnMinimize, this, [] { ... });
//
// Qt has no hidden application window that owns every other, so "the application" is every
// visible top-level window of the program: when the window is
// minimised, the others are minimised with it; when it is activated or restored, the ones
// minimised that way come back in the state they had (a maximised window stays maximised).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TMinModalC : public QObject {
    Q_OBJECT
public:
    explicit TMinModalC(QWidget* owner);
    ~TMinModalC() override;

    QWidget* Form() const { return FForm; }

signals:
    void OnMinimize(TMinModalC* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MinimizeApplication();
    void RestoreApplication();

    QPointer<QWidget> FForm;                     // the window served
    QList<QPointer<QWidget>> FMinimizedWindows;  // the other windows minimised with it
    bool FChangingStates = false;
};
