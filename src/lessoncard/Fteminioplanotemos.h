#pragma once
// The thematic-plan dialog, opened from the lesson card by a click on its topic label. It works
// on the lesson's subject object (one am_sem_tvarkobj row per semester, target class, discipline,
// level and lesson type, shared by every teacher of that combination) and has three tabs:
//   - the plan topics of the subject object, numbered, with an editor that writes every add,
//      change and delete at once, the plan report, and a button that hands the selected topics
//      and their tasks back to the card;
//   - the topics, tasks and file names of earlier lessons of the same class or group, to copy
//      the same way or to open one of those lessons instead (a double click);
//   - the teacher's weekly plans for the subject object and the lesson's class or group: an
//      editor (days, achievements, notes, the plan topics the week covers), new, change and
//      delete (an approved plan is neither changed nor deleted), and the weekly activity report.
//      A plan and its topic links are saved in one transaction. Its members are in
//      Fteminioplanotemostrump.cpp.
//
//   auto* dialog = new TTeminioPlanoTemos(card);   // the card owns it
//   dialog->Query = card->MainQuery.get();         // every statement runs on it; never deleted here
//   dialog->SemestrasID = ...;                      // and the other lesson members
//   dialog->Prepare();
//   dialog->exec();
//   if (!dialog->ChosenTopics.isEmpty()) ...        // and ChosenTasks, ChosenLessonId
//
// The dialog's statements are in Teminioplanosql.h. The records of its three lists belong to the
// lists; a grid row points at its record through the object of column 0 (tabs 1 and 2).
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "platform/DateTime.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TAbsDBConnect;
class TAbsDBQuery;
class TAdvStringGrid;
class DetailPanel;

class TTeminioPlanoTemos : public QDialog {
    Q_OBJECT
public:
    // What a row of the topic grids points at: a plan topic or a topic of an earlier lesson. The
    // two are told apart by their type.
    struct TopicRecord {
        virtual ~TopicRecord() = default;
    };
    // One plan topic (am_sem_tvarkobj_temos).
    struct TeminioPlanoTema : TopicRecord {
        QByteArray Tag = "TeminioPlanoTema";
        int ID = 0;
        int TvarkObjID = 0;
        int EilesNr = 0;
        double ValanduSkc = 0;
        QString Pavadinimas;
        QString UzduotiesPavadinimas;
    };
    // The topic of one earlier lesson.
    struct SenaTema : TopicRecord {
        QByteArray Tag = "SenaTema";
        int ID = 0;         // pam_faktas_temos.ID
        int PamokosID = 0;  // the earlier lesson
        QString DataStr;    // "2012-09-10 (08:00-08:45)"
        QString Tema;
        QString TemaFailai;      // file names, ";" and a line break between two
        QString Uzduotis;        // homework titles, one per line
        QString UzduotisFailai;  // file names, ";" and a line break between two
    };
    // One weekly plan (am_sem_tvarkobj_trump_pasiekimai) of tab 3.
    struct TrumpalaikisTeminisPlanas {
        int ID = 0;
        int TvarkObjID = 0;
        int SavaitesEilNr = 0;
        int MokytojoID = 0;
        int KlasesGrupesID = 0;  // the class or the group ID
        bool ArKlase = true;
        TDateTime SavPradzia;
        TDateTime SavPabaiga;
        QString MokymosiPasiekimai;
        QString Pastaba;
        QString AdminPastaba;
        bool AdminPatvirtinta = false;
        QString AdminPatvirtinimoData;  // as the server gives it; empty when there is none
        std::vector<int> TemuIDs;
    };

    explicit TTeminioPlanoTemos(QWidget* owner);
    ~TTeminioPlanoTemos() override;

    // --- Set by the caller before Prepare (the lesson as the card holds it) ---
    TAbsDBQuery* Query = nullptr;  // the card's; closed after use, never deleted here
    int MokytojoID = 0;
    int SemestrasID = 0;
    int TikslineKlase = 0;
    int DisciplinaID = 0;
    int LygisID = 0;
    int UzsiemimoTipasID = 0;
    int RecID = 0;      // the lesson's class or group
    int EilesNr = 0;    // the lesson's slot (am_sem_pamokulaikas.ID)
    TDateTime Data;     // the lesson's date
    bool Klase = true;  // RecID is a class (true) or a group

    // --- Results, read by the caller after the dialog closed ---
    QString ChosenTopics;    // topic titles to add to the card's topic, one per line; empty = none
    QString ChosenTasks;     // task titles to add to the card's homework; empty = none
    int ChosenLessonId = 0;  // an earlier lesson to open instead; 0 = none

    // --- Records, in grid order ---
    std::vector<std::unique_ptr<TeminioPlanoTema>> PlanTopics;
    std::vector<std::unique_ptr<SenaTema>> EarlierTopics;
    std::vector<std::unique_ptr<TrumpalaikisTeminisPlanas>> WeeklyPlans;

    // The grids' headers and widths, then the three lists.
    void Prepare();

    // --- Tab 1: plan topics ---
    void LoadPlanTopics();
    // The subject object's ID, found or created; 0 or less when neither worked. lock: its row stays
    // locked until the save's transaction ends (a new one is, as any row inserted).
    int EnsureSubjectObject(bool lock = false);
    bool TopicNumberTaken(int topicId, int tvarkObjId, int number);
    int MaxTopicNumber(int tvarkObjId);  // 0 when none or on failure
    // False when the statement failed.
    bool ShiftTopicNumbersUp(int tvarkObjId, int number);
    bool ShiftTopicNumbersDown(int tvarkObjId, int number);
    // Writes the editor as a new topic (0), or onto topic topicId the boxes the teacher changed
    // (the rest stays as stored now), renumbering the others so that the topic takes a number
    // typed; all of it in one transaction, or nothing (text 386, or the switched-off account's text
    // for a signed-in teacher switched off or removed).
    void SaveTopic(int topicId);
    void ShowTopic(int index);  // the record at index of PlanTopics into the editor
    // The editor and "Keisti" and "Trinti" for the topic chosen in the grid: its stored values,
    // or, with none chosen (0), an empty editor for a new topic and both buttons disabled.
    void ShowChosenTopic(int topicId);
    void ClearTopicEditor();
    void ScrollTopicsToEnd();
    // No row of the grid is current or selected.
    static void LeaveNoRowChosen(TAdvStringGrid* grid);
    // The titles (tasks) of the grid's selected rows, one per line; empty without a selection.
    QString JoinSelectedTopicTitles(TAdvStringGrid* grid);
    QString JoinSelectedTopicTasks(TAdvStringGrid* grid);
    QString JoinSelectedRows(TAdvStringGrid* grid, const std::function<QString(TopicRecord*, int)>& text);
    static QList<int> SelectedRows(TAdvStringGrid* grid);  // top to bottom; none without a selection
    // ChosenTopics and ChosenTasks: the titles and tasks of the plan topics topicIds as stored, in
    // that order.
    void HandStoredTopics(const std::vector<int>& topicIds);

    // --- Tab 2: topics of earlier lessons ---
    void LoadEarlierLessonTopics();

    // --- Tab 3: weekly plans ---
    // The topic check list, WeeklyPlans and their grid, then an empty editor.
    virtual void LoadShortTermPlans();
    // Empty texts, no topic checked, the suggested week.
    virtual void ResetWeeklyPlanEditor();
    // Monday to Friday of the week after the later of today and the latest plan's last day.
    void SuggestNextWeek();
    // Monday to Friday of the week after the week of base into the pickers.
    void SetWeekDates(TDateTime base);
    static int IsoWeekday(TDateTime date);  // Monday 1 .. Sunday 7
    // The subject object's ID; 0 when there is none (never makes one).
    int FindSubjectObject(int semester, int targetClass, int discipline, int level, int lessonType);
    // The editor's days in order and free of the other listed plans (all but planId); told when not.
    bool ValidateShortTermPlan(int planId);
    bool CheckShortTermOverlap(int planId);
    std::vector<int> CheckedTopicIds() const;  // in list order
    // The topics whose tick the teacher changed since the plan was shown: ticked and taken off.
    void ChangedTopicTicks(std::vector<int>& ticked, std::vector<int>& unticked) const;
    // Writes the editor as a new plan (0) of teacher and the class or group, or onto plan planId
    // what the teacher changed in it (the rest stays as stored now), with its topic links, in one
    // transaction; the list is read again after a save. Nothing is stored while the signed-in
    // teacher is switched off or removed, and that is told.
    void SaveShortTermPlan(int planId, int teacher, int classOrGroupId, bool isClass);
    // Links the topics linked to plan planId and removes its links to the topics unlinked.
    bool SaveShortTermPlanTopicLinks(int planId, const std::vector<int>& linked, const std::vector<int>& unlinked);
    void ShowShortTermPlan(int index);  // the record at index of WeeklyPlans into the editor
    // The editor and "Keisti" and "Trinti" for the plan chosen in the grid: its stored values, or,
    // with none chosen (0), next week's empty plan and both buttons disabled.
    void ShowChosenWeeklyPlan(int planId);

    // Handlers, named after their controls.
    void BtPamTemAddClick();
    void BtPamTemEditClick();
    void BtPamTemDelClick();
    void TntButtonAddTemosClick();
    void TntButtonCancelClick();  // all three tabs
    void BtTeminiuPlanuAtaskaitaClick();
    void TntButton1Click();
    void AdvStringGridSenosTemosDblClick();
    void AdvStringGridSenosTemosSelectCell(int col, int row, bool& canSelect);
    void AdvStringGridSenosTemosMouseEnter();
    void FormResize();
    void AdvPageControl1Change();
    void TntButtonTrumpNewClick();
    void TntButtonTrumpEditClick();
    void TntButtonTrumpDeleteClick();
    void TntButtonTrumpAtaskaitaClick();

    // The tool tip of the earlier-topics grid: shown over the whole grid while it is on.
    QString SenosTemosHint;
    bool SenosTemosShowHint = false;

    // --- Controls ---
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* AdvTabSheet1 = nullptr;
    QWidget* AdvTabSheet2 = nullptr;
    QWidget* AdvTabSheet3 = nullptr;
    // Tab 1.
    TAdvStringGrid* AdvStringGridTemos = nullptr;
    QLabel* LbPamTemEilNr = nullptr;
    QLineEdit* EdPamTemEilNr = nullptr;
    QLabel* LbPamTemVal = nullptr;
    QLineEdit* EdPamTemVal = nullptr;
    QLabel* LbPamTema = nullptr;
    QLineEdit* EdPamTema = nullptr;
    QLabel* LbPamTemUzd = nullptr;
    QLineEdit* EdPamTemUzd = nullptr;
    QPushButton* BtPamTemAdd = nullptr;
    QPushButton* BtPamTemEdit = nullptr;
    QPushButton* BtPamTemDel = nullptr;
    QPushButton* BtTeminiuPlanuAtaskaita = nullptr;
    QPushButton* TntButtonAddTemos = nullptr;
    QPushButton* TntButtonCancel = nullptr;
    // Tab 2.
    TAdvStringGrid* AdvStringGridSenosTemos = nullptr;
    QPushButton* TntButton1 = nullptr;
    QPushButton* TntButton2 = nullptr;
    // Tab 3.
    QLabel* Lb_trump_pradzia = nullptr;
    QDateEdit* DateTimePicker_trump_pradzia = nullptr;
    QLabel* Lb_trump_pabaiga = nullptr;
    QDateEdit* DateTimePicker_trump_pabaiga = nullptr;
    QLabel* Lb_trump_pasiekimai = nullptr;
    QPlainTextEdit* Mem_trump_pasiekimai = nullptr;
    QLabel* Lb_trump_pastabos = nullptr;
    QPlainTextEdit* Mem_trump_pastabos = nullptr;
    QLabel* Lb_trump_temos = nullptr;
    QListWidget* CheckListBox_trump_temos = nullptr;
    TAdvStringGrid* AdvStringGridTrumpalaikesTemos = nullptr;
    QPushButton* TntButtonTrumpNew = nullptr;
    QPushButton* TntButtonTrumpEdit = nullptr;
    QPushButton* TntButtonTrumpDelete = nullptr;
    QPushButton* TntButtonTrumpAtaskaita = nullptr;
    QPushButton* TntButton3 = nullptr;

    // The seven message texts, fetched once.
    enum MessageText {
        TextYes,
        TextNo,
        TextApprovedNotDeleted,
        TextApprovedNotChanged,
        TextDeleteQuestion,
        TextNoTitle,
        TextReportFailed
    };
    QStringList Texts;

    // The topic editor (tab 1) or the weekly plan's texts (tab 3) typed and not saved yet.
    bool HoldsUnsavedText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box and the Cancel buttons of the three tabs come here. With typed text not
    // saved: asks first; Yes saves each editor that holds some onto what it shows (the topic or
    // plan chosen, or a new one), closing once everything is stored; No closes; Cancel keeps the
    // dialog. Esc keeps the dialog open.
    void reject() override;

private:
    bool TopicEditorChanged() const;
    bool WeeklyPlanEditorChanged() const;
    // The weekly plan editor holds a text (not only blanks) or a ticked topic.
    bool WeeklyPlanHasContent() const;
    // "New" is enabled while the editor holds content.
    void OfferNewWeeklyPlan();
    // The weekly plan editor's texts onto the plan it shows (told when that one is approved), or
    // as a new plan.
    void SaveWeeklyPlanShown();
    const TrumpalaikisTeminisPlanas* ChosenWeeklyPlan();  // the panel's plan; null for none
    int TopicEditorId = 0;                                // the plan topic the editor shows; 0 = a new one
    int WeeklyPlanEditorId = 0;                           // the weekly plan the editor shows; 0 = a new one
    // What each editor's save stores (the topic's number, hours, title and task; the weekly plan's
    // week, texts and ticked topics), with what it showed when a topic or plan was last shown in
    // it (or the editor emptied).
    UnsavedText::Boxes TopicTyping;
    UnsavedText::Boxes WeeklyPlanTyping;
    // Each editor's typing: another row of its grid asks about that editor's only.
    const UnsavedText::Keeper::Window TopicEditor{
        .Typed = [this] { return TopicEditorChanged(); },
        .Save =
            [this] {
                SaveTopic(TopicEditorId);
                return !TopicEditorChanged();
            },
    };
    const UnsavedText::Keeper::Window WeeklyPlanEditor{
        .Typed = [this] { return WeeklyPlanEditorChanged(); },
        .Save =
            [this] {
                SaveWeeklyPlanShown();
                return !WeeklyPlanEditorChanged();
            },
    };
    // The dialog's close asks about both.
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Save =
                                        [this] {
                                            // Each save says how it went; a stored one empties its
                                            // editor.
                                            if (TopicEditorChanged()) SaveTopic(TopicEditorId);
                                            if (WeeklyPlanEditorChanged()) SaveWeeklyPlanShown();
                                            return !HoldsUnsavedText();
                                        },
                                }};
    // Each editor belongs to the row chosen in its grid, the topic's and the weekly plan's: every
    // move of the choice shows the chosen record in it (asking first about typing in that editor)
    // or empties it; a save and a delete act on the panel's record.
    std::unique_ptr<DetailPanel> TopicPanel;
    std::unique_ptr<DetailPanel> WeeklyPlanPanel;
    // A new topic and a new weekly plan whose commit got no answer: looked up by the ID their
    // insert answered inside the transaction, listed when stored, and held (asked again at the
    // next "Naujas") while the server cannot be asked, their editor keeping what was sent.
    UnansweredCreate NewTopicUnanswered{this};
    UnansweredCreate NewPlanUnanswered{this};

    void BuildLayout();
    void SetCaptions();
    void ConnectWeeklyPlans();  // the tab-3 buttons and grid events
    // The record a row of a topic grid points at; null for none.
    static TopicRecord* RowRecord(TAdvStringGrid* grid, int row);
};
