#pragma once
// The new-occurrence dialog: registers an event of the school's list (an incident, an award) on a
// date with a description, so that the events dialog can then attach it to the students concerned.
//
//   TTIvykis dialog(this, MainQuery.get());   // the opener's query on the main connection
//   dialog.exec();
//   const int saved = dialog.NewOccurrenceId; // 0 when nothing was saved
//   dialog.ReleaseBinder();                   // every opener, before deleting it
//
// The event types come through a TDataNuoIki binder on the type combo; the dialog is the lookup
// adapter's listener and shows the chosen type's task.
#include <QDialog>
#include <memory>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tdatanuoiki.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAbsDBQuery;
class TDataNuoIki_ForIvykiaiTipai;

class TTIvykis : public QDialog, public TDataNuoIkiOnSelectionChange {
    Q_OBJECT
public:
    // query: not owned; may be null (then nothing can be read or saved).
    TTIvykis(QWidget* owner, TAbsDBQuery* query);
    ~TTIvykis() override;

    // Deletes the type selector and its adapter.
    void ReleaseBinder();

    // The adapter's notice of a new type choice: shows that type's task.
    void OnSelectionChange(const QString& key, int id1, int id2) override;
    void OnDataChange(int id1, int id2) override;
    QString GetSql_2(int parentId) override;
    QString GetSqlKlase(int id1, int id2) override;
    QString GetSql_1() override;
    QString GetPirmas_1() override;
    QString GetPirmas_2() override;

    void TntButtonAddClick();
    void TntButtonCancelClick();

    QDateEdit* TntDateTimePickerIvykioDate = nullptr;
    QComboBox* TntComboBoxIvykis = nullptr;
    QLabel* TntStaticTextAprasymas = nullptr;
    QPlainTextEdit* TntMemoAprasymas = nullptr;
    QLabel* TntLabelData = nullptr;
    QLabel* TntLabelIvykioTipas = nullptr;
    QLabel* TntLabelAprasymas = nullptr;
    QPushButton* TntButtonAdd = nullptr;
    QPushButton* TntButtonCancel = nullptr;

    TAbsDBQuery* Query = nullptr;  // not owned
    std::unique_ptr<TDataNuoIki_ForIvykiaiTipai> TypeAdapter;
    std::unique_ptr<TDataNuoIki> TypeSelector;
    int NewOccurrenceId = 0;  // the occurrence saved; 0 until one is

    // A date, a type or a description given and not saved yet.
    bool HoldsUnsavedText() const;

protected:
    // The close box and the Cancel button come here. With a date, a type or a description not
    // saved: asks first; Yes adds the occurrence (closing once it is stored), No closes, Cancel
    // keeps the dialog. Esc keeps the dialog open.
    void reject() override;

private:
    // A "Pridėti" whose COMMIT answer was lost: found by the ID its insert answered, and then saved
    // as after an answer (the dialog closes on it); held while the server cannot be asked, its
    // date, type and description kept as they were sent.
    UnansweredCreate Unanswered{this};
    // What the save stores (the date, the type, the description), as the dialog opened.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Save =
                                        [this] {
                                            TntButtonAddClick();  // says what is missing or that it failed
                                            return NewOccurrenceId > 0;
                                        },
                                }};
};
