// The lesson card's topic and homework attachments and named links (members of TFormVesmar).
//
// Each of the two trees (LstTemaFiles for the topic, LstUzdFiles for the homework) holds three
// top-level entries: the stored files, the files picked to upload and the named links. A picked
// file waits in its tree as a full local path until the lesson is saved; the save uploads it to
// the file store's lesson-data folder as "lesson_topic[_homework]_YYYYmmddhhnnss_name" and
// records it; the time is the save's, or the next second whose name no other upload holds
// (StoreObjects::Claim). A file that cannot go up is named, and it and those picked after it keep
// waiting for the next save, while those stored before it leave the waiting ones; one whose row's
// answer was lost and cannot be looked up yet waits with its object, and the next save looks
// first, so that it is never stored twice. A stored file is removed (row, then object, unless
// another row names it too) or saved to a local file from its entry, which carries the row's ID:
// two stored files of one name are two rows. Links are written at once through the link editor
// and are refused until the lesson has been saved, since an unsaved lesson has no ID to hold them.
//
// Statements and names are built in Vesmarfailaisql; file choices go through FileDialog, so
// tests answer them without a window.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <exception>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/services/Savedownload.h"
#include "core/services/Storeobjects.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "lessoncard/Vesmarfailaisql.h"
#include "platform/FileDialog.h"
#include "platform/ItemChoice.h"

namespace {

// Texts of the roots (the layout's, not language texts).
const QString StoredRootText = QStringLiteral("Įkelti failai");
const QString UploadRootText = QStringLiteral("Keliami failai");
const QString LinksRootText = QStringLiteral("Nuorodos");

// "{0}\nFile: {1}": why the upload stopped and at which file, which waits with those after it.
constexpr int UploadStoppedText = 951;

// A file whose row's answer was lost and could not be looked up yet ({0}: its name).
constexpr int UnknownFileRowText = 1001;

constexpr int StoredMarker = 0;
constexpr int UploadMarker = 1;
// A picked file's object whose row's answer was lost: the next save looks it up first.
constexpr int HeldObjectRole = TFormVesmar::RowIdRole + 1;

// The topic's row as the layout has it: a box 185 wide, its pane (when shown) 150 wide with its
// two buttons (20 wide) beside it, 5 between any two; each box's pane toggle 15 before the box's
// right edge. Where the screen is narrower, the boxes and then the panes give up width, down to
// what keeps their texts readable.
constexpr int MemoWidth = 185;
constexpr int PaneWidth = 150;
constexpr int ButtonsWidth = 20;
constexpr int Gap = 5;
constexpr int ToggleInset = 15;
constexpr int LeastMemoWidth = 130;
constexpr int LeastPaneWidth = 110;
constexpr int HeaderMargin = 8;  // right of the rightmost control, as on the left

Attachment KindOf(bool homework) {
    return homework ? Attachment::Homework : Attachment::Topic;
}

int Marker(const QTreeWidgetItem* item) {
    return item ? item->data(0, TFormVesmar::MarkerRole).toInt() : -1;
}

QTreeWidgetItem* Selected(QTreeWidget* tree) {
    if (!tree) return nullptr;
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const QString& text) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, TFormVesmar::MarkerRole, 0);
    item->setToolTip(0, text);
    return item;
}

void DeleteChildren(QTreeWidgetItem* item) {
    if (item) qDeleteAll(item->takeChildren());
}

// A character that could end or change the command a name travels in.
bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

// The session's character set holds no character outside the Basic Multilingual Plane.
bool FitsRow(const QString& text) {
    for (const QChar c : text)
        if (c.isSurrogate()) return false;
    return true;
}

void SetLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}

void SetLeftAndWidth(QWidget* widget, int left, int width) {
    widget->setGeometry(left, widget->y(), width, widget->height());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The trees

void TFormVesmar::MakeAttachmentRoots() {
    for (QTreeWidget* tree : {LstTemaFiles, LstUzdFiles}) {
        tree->clear();
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        const std::pair<QString, int> roots[] = {
            {StoredRootText, StoredMarker}, {UploadRootText, UploadMarker}, {LinksRootText, LinksMarker}};
        for (const auto& [text, marker] : roots) {
            auto* root = new QTreeWidgetItem(tree, QStringList{text});
            root->setData(0, MarkerRole, marker);
        }
        tree->expandAll();
    }
}

void TFormVesmar::ConnectAttachments() {
    connect(BtTemAddFile, &QPushButton::clicked, this, &TFormVesmar::BtTemAddFileClick);
    connect(BtUzdAddFile, &QPushButton::clicked, this, &TFormVesmar::BtUzdAddFileClick);
    connect(BtTemRemFile, &QPushButton::clicked, this, &TFormVesmar::BtTemRemFileClick);
    connect(BtUzdRemFile, &QPushButton::clicked, this, &TFormVesmar::BtUzdRemFileClick);
    connect(LstTemaFiles, &QTreeWidget::itemDoubleClicked, this, [this] { LstTemaFilesDblClick(); });
    connect(LstUzdFiles, &QTreeWidget::itemDoubleClicked, this, [this] { LstUzdFilesDblClick(); });
    connect(LbFiles1Expand, &QPushButton::clicked, this, &TFormVesmar::LbFiles1ExpandClick);
    connect(LbFiles2Expand, &QPushButton::clicked, this, &TFormVesmar::LbFiles2ExpandClick);
}

QTreeWidget* TFormVesmar::FilesTree(bool homework) const {
    return homework ? LstUzdFiles : LstTemaFiles;
}

bool TFormVesmar::FilesPicked() const {
    return FilesPicked(false) || FilesPicked(true);
}

bool TFormVesmar::FilesPicked(bool homework) const {
    const QTreeWidget* tree = FilesTree(homework);
    return tree && tree->topLevelItemCount() > 1 && tree->topLevelItem(1)->childCount() > 0;
}

unsigned int TFormVesmar::SavedLessonId() const {
    return LessonRecord ? LessonRecord->GetID() : 0;
}

QString TFormVesmar::FileNameFromPath(const QString& path) {
    return Global::FileNameFromPath(path);
}

QTreeWidgetItem* TFormVesmar::LinksRoot(QTreeWidget* tree) {
    if (!tree || tree->topLevelItemCount() == 0) return nullptr;
    // The last entry in the tree's flat order.
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    while (last->childCount() > 0) last = last->child(last->childCount() - 1);
    QTreeWidgetItem* root = nullptr;
    if (Marker(last) == LinksMarker) root = last;
    if (last->parent() && Marker(last->parent()) == LinksMarker) root = last->parent();
    return root;
}

QTreeWidgetItem* TFormVesmar::SelectedLinksBranch(QTreeWidget* tree) {
    QTreeWidgetItem* root = LinksRoot(tree);
    QTreeWidgetItem* selected = Selected(tree);
    if (!root || !selected) return nullptr;
    return selected == root || selected->parent() == root ? root : nullptr;
}

QTreeWidgetItem* TFormVesmar::SelectedLink(QTreeWidget* tree) {
    QTreeWidgetItem* root = LinksRoot(tree);
    QTreeWidgetItem* selected = Selected(tree);
    return root && selected && selected->parent() == root ? selected : nullptr;
}

void TFormVesmar::LoadAttachmentLists() {
    LoadStoredFiles(false);
    LoadLinks(false);
    LoadStoredFiles(true);
    LoadLinks(true);
}

QStringList TFormVesmar::AttachmentListReads() const {
    QStringList sqls;
    if (!LessonRecord || !MainQuery) return sqls;
    for (const bool homework : {false, true}) {
        const QTreeWidget* tree = FilesTree(homework);
        if (!tree || tree->topLevelItemCount() < 2) continue;
        const int owner = homework ? LessonRecord->UzduotisID : LessonRecord->TemosID;
        if (owner >= 1) sqls << VesmarFailaiSql::StoredFiles(KindOf(homework), static_cast<unsigned int>(owner));
        if (SavedLessonId() != 0 && LinksRoot(FilesTree(homework)))
            sqls << VesmarFailaiSql::LinkNames(SavedLessonId(), VesmarFailaiSql::LinkKind(KindOf(homework)));
    }
    return sqls;
}

void TFormVesmar::LoadStoredFiles(bool homework) {
    QTreeWidget* tree = FilesTree(homework);
    if (!tree || tree->topLevelItemCount() < 2) return;
    QTreeWidgetItem* stored = tree->topLevelItem(0);
    DeleteChildren(stored);
    // The picked files stay: a save takes each off as it is stored, and those that were not
    // stored wait for the next save.
    if (!LessonRecord || !MainQuery) return;
    // Rows under ID 0 belong to no lesson's topic: a card without a topic lists nothing.
    const int owner = homework ? LessonRecord->UzduotisID : LessonRecord->TemosID;
    if (owner < 1) return;
    if (MainQuery->Open(VesmarFailaiSql::StoredFiles(KindOf(homework), static_cast<unsigned int>(owner))) &&
        !MainQuery->IsEmpty()) {
        for (; !MainQuery->Eof(); MainQuery->Next())
            AddChild(stored, MainQuery->AsWideString(1))->setData(0, RowIdRole, MainQuery->AsInteger(0));
    }
    MainQuery->Close();
    stored->setExpanded(true);
}

// ------------------------------------------------------------------------------------------------
// Saving the picked files

bool TFormVesmar::SaveAttachedFiles(unsigned int previousTopicId, unsigned int previousHomeworkId) {
    if (!LessonRecord || !MainQuery) return false;
    const unsigned int lessonId = LessonRecord->GetID();
    unsigned int topicId = 0;
    unsigned int homeworkId = 0;
    if (MainQuery->Open(VesmarFailaiSql::CurrentTopicAndHomework(lessonId)) && !MainQuery->IsEmpty()) {
        topicId = static_cast<unsigned int>(std::max(MainQuery->AsInteger(0), 0));
        homeworkId = static_cast<unsigned int>(std::max(MainQuery->AsInteger(1), 0));
    }
    MainQuery->Close();
    // One time for the whole save; a name taken (by this save, a row or the store) takes the next
    // free second.
    const QDateTime savedAt = TDateTime::Now().DateTime();
    QSet<QString> usedObjects;
    // What goes wrong unforeseen is shown with its own text.
    bool saved = false;
    GuardedShown(this, [&] {
        saved = UploadPickedFiles(false, lessonId, topicId, homeworkId, previousTopicId, savedAt, usedObjects) &&
                UploadPickedFiles(true, lessonId, topicId, homeworkId, previousHomeworkId, savedAt, usedObjects);
    });
    if (!saved && MainQuery) MainQuery->Close();
    return saved;
}

bool TFormVesmar::UploadPickedFiles(bool homework, unsigned int lessonId, unsigned int topicId, unsigned int homeworkId,
                                    unsigned int previousId, const QDateTime& savedAt, QSet<QString>& usedObjects) {
    QTreeWidget* tree = FilesTree(homework);
    if (!tree || tree->topLevelItemCount() < 2) return true;
    QTreeWidgetItem* upload = tree->topLevelItem(1);
    if (upload->childCount() == 0) return true;

    const Attachment kind = KindOf(homework);
    const unsigned int ownerId = homework ? homeworkId : topicId;
    const int rowFailedText = homework ? 163 : 161;
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection) return false;
    // The save made the row a waiting file needs: no owner means it could not be made or read, and
    // files recorded under 0 would belong to no lesson. The first waiting file is named.
    if (ownerId == 0) {
        Global::RodytiZinute(
            this, FilledText(Lng(UploadStoppedText), {Lng(rowFailedText), FileNameFromPath(upload->child(0)->text(0))}),
            Zinute::Error);
        return false;
    }

    TFTP store;
    store.Port = FtpPort;
    const StoreObjects::Shelf shelf = VesmarFailaiSql::Objects();
    const QString prefix = VesmarFailaiSql::ObjectPrefix(kind, lessonId, topicId, homeworkId);
    // Each file leaves the waiting ones once its row is stored. The first that fails is named and
    // stays waiting with those after it, so the next save sends exactly what is not stored yet.
    const auto failed = [this](int text, const QString& name) {
        Global::RodytiZinute(this, FilledText(Lng(UploadStoppedText), {Lng(text), name}), Zinute::Error);
        return false;
    };
    // A file whose row's answer was lost and whose row nobody can look up yet: it waits with its
    // object, and the next save looks before it sends anything.
    const auto notKnown = [this](QTreeWidgetItem* picked, const QString& object, const QString& name) {
        picked->setData(0, HeldObjectRole, object);
        Global::RodytiZinute(this, FilledText(Lng(UnknownFileRowText), {name}), Zinute::Error);
        return false;
    };
    // The row naming an object (its upload's own: no other upload takes that name), read on a new
    // session when the last one was lost: its ID, 0 for none (the object then leaves the store),
    // nothing when it cannot be read.
    const auto rowNaming = [&](const QString& object) {
        TAbsDBQuery* query = MainQuery.get();
        const QString sql = VesmarFailaiSql::FileNamingObject(kind, object, *connection);
        return StoreObjects::RowLookUp(*connection, query, store, shelf, object,
                                       [query, sql] { return UnansweredCreate::FoundId(query, sql); })();
    };
    // A file stored: it waits no more. Files left under the row the lesson had before the save
    // follow it; a previous ID of 0 names no row: its files are other lessons' strays.
    const auto stored = [&](QTreeWidgetItem* picked) {
        delete picked;
        if (previousId == 0 || previousId == ownerId) return true;
        const bool relinked = MainQuery->ExecSQL(VesmarFailaiSql::Relink(kind, ownerId, previousId));
        MainQuery->Close();
        if (!relinked) Global::RodytiZinute(this, Lng(rowFailedText), Zinute::Error);
        return relinked;
    };
    while (upload->childCount() > 0) {
        QTreeWidgetItem* picked = upload->child(0);
        const QString path = picked->text(0);
        const QString name = FileNameFromPath(path);
        const QString held = picked->data(0, HeldObjectRole).toString();
        if (!held.isEmpty()) {
            const std::optional<int> found = rowNaming(held);
            if (!found) return notKnown(picked, held, name);
            if (*found > 0) {
                if (!stored(picked)) return false;
                continue;
            }
            // Not stored: its object has left the store, and the file is sent afresh.
            picked->setData(0, HeldObjectRole, QVariant());
        }
        if (name.isEmpty() || HasControlCharacter(name)) return failed(162, name.isEmpty() ? path : name);
        if (!FitsRow(name)) return failed(rowFailedText, name);  // the row could not hold it: nothing is sent
        // The name is this file's alone from its pick until its row is written.
        StoreObjects::Claim claim(*connection, MainQuery.get(), store, shelf);
        const QString object = claim.Take(VesmarFailaiSql::ObjectForm(prefix, name), savedAt, usedObjects);
        if (object.isEmpty() || !store.UploadFile(path, object, MainQuery.get(), true)) return failed(162, name);
        // No row: refused to a teacher switched off or removed meanwhile.
        const bool ran = MainQuery->ExecSQL(VesmarFailaiSql::InsertFile(kind, name, object, ownerId, *connection));
        const bool lost = !ran && connection->AnswerLost();
        const bool recorded = ran && MainQuery->RowsAffected() == 1;
        MainQuery->Close();
        if (!recorded) {
            // An answer lost may hide a row the server stored: it is looked up before anything else.
            const std::optional<int> found = lost ? rowNaming(object) : std::optional<int>(0);
            if (!found) return notKnown(picked, object, name);
            if (*found == 0) {
                // Not stored: the store keeps no file that no row names (a lost answer's look has
                // taken it off already).
                claim.Release();
                if (!lost) StoreObjects::RemoveUnlessNamed(*connection, MainQuery.get(), store, shelf, object);
                // Refused to a teacher switched off or removed: said so.
                if (Global::TellWhenTeacherSwitchedOff(this, connection)) return false;
                return failed(rowFailedText, name);
            }
        }
        claim.Release();
        if (!stored(picked)) return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------------------
// The tree buttons

void TFormVesmar::BtTemAddFileClick() {
    AddFileClick(false);
}
void TFormVesmar::BtUzdAddFileClick() {
    AddFileClick(true);
}
void TFormVesmar::BtTemRemFileClick() {
    RemFileClick(false);
}
void TFormVesmar::BtUzdRemFileClick() {
    RemFileClick(true);
}
void TFormVesmar::LstTemaFilesDblClick() {
    FilesDblClick(false);
}
void TFormVesmar::LstUzdFilesDblClick() {
    FilesDblClick(true);
}

void TFormVesmar::AddFileClick(bool homework) {
    QTreeWidget* tree = FilesTree(homework);
    if (!tree || tree->topLevelItemCount() < 2) return;
    if (SelectedLinksBranch(tree)) {
        EditLink(homework, QString());
        return;
    }
    const QString path = FileDialog::OpenFileName(this);
    if (path.isEmpty()) return;
    QTreeWidgetItem* upload = tree->topLevelItem(1);
    AddChild(upload, path);
    upload->setExpanded(true);
}

void TFormVesmar::RemFileClick(bool homework) {
    QTreeWidget* tree = FilesTree(homework);
    if (!tree || tree->topLevelItemCount() < 2) return;
    const bool ran = Guarded(false, [&] {
        if (SelectedLinksBranch(tree)) {
            if (SavedLessonId() == 0) {
                Global::RodytiZinute(this, Lng(141), Zinute::Information);
                return true;
            }
            if (QTreeWidgetItem* link = SelectedLink(tree)) RemoveLink(homework, link->text(0));
            return true;
        }
        QTreeWidgetItem* selected = Selected(tree);
        QTreeWidgetItem* stored = tree->topLevelItem(0);
        if (!selected || selected == stored || selected == tree->topLevelItem(1)) return true;
        if (selected->parent() == stored && LessonRecord && MainQuery) {
            const Attachment kind = KindOf(homework);
            const int owner = homework ? LessonRecord->UzduotisID : LessonRecord->TemosID;
            const int rowId = selected->data(0, RowIdRole).toInt();
            if (!MainQuery->Open(
                    VesmarFailaiSql::StoredFile(kind, rowId, static_cast<unsigned int>(std::max(owner, 0))))) {
                MainQuery->Close();
                Global::RodytiZinute(this, Lng(147), Zinute::Error);
            } else if (!MainQuery->IsEmpty()) {
                const QString object = MainQuery->AsWideString("Failas");
                const int id = MainQuery->AsInteger("ID");
                MainQuery->Close();
                // The row goes first: a row must never name an object that is gone. A delete that
                // changes no row was refused to a teacher switched off or removed (the file stays,
                // and stays listed), or found the row deleted already.
                const bool ran = SecondQuery && SecondQuery->ExecSQL(VesmarFailaiSql::DeleteStoredFile(kind, id));
                if (ran && SecondQuery->RowsAffected() == 0 &&
                    Global::TellWhenTeacherSwitchedOff(this, App().MainConnection)) {
                    SecondQuery->Close();
                    return true;
                }
                if (!ran) {
                    if (SecondQuery) SecondQuery->Close();
                    Global::RodytiZinute(this, Lng(146), Zinute::Error);
                } else {
                    SecondQuery->Close();
                    TFTP store;
                    store.Port = FtpPort;
                    // The object goes unless another row still names it.
                    if (TAbsDBConnect* connection = App().MainConnection)
                        StoreObjects::RemoveUnlessNamed(*connection, SecondQuery.get(), store,
                                                        VesmarFailaiSql::Objects(), object);
                }
            }
            MainQuery->Close();
        }
        delete selected;  // whatever the outcome; a picked file is simply dropped
        // The tree highlights the next entry by itself: nothing is chosen after a remove that
        // asks nothing, so a second click of "-" removes no other file.
        ItemChoice::ChooseNothing(tree);
        return true;
    });
    if (!ran) Global::RodytiZinute(this, Lng(148), Zinute::Error);
}

void TFormVesmar::FilesDblClick(bool homework) {
    QTreeWidget* tree = FilesTree(homework);
    if (!tree || tree->topLevelItemCount() < 2) return;
    const bool ran = Guarded(false, [&] {
        if (SelectedLinksBranch(tree)) {
            if (SavedLessonId() == 0) {
                Global::RodytiZinute(this, Lng(141), Zinute::Information);
                return true;
            }
            if (QTreeWidgetItem* link = SelectedLink(tree)) EditLink(homework, link->text(0));
            return true;
        }
        QTreeWidgetItem* selected = Selected(tree);
        QTreeWidgetItem* stored = tree->topLevelItem(0);
        if (!selected || selected->parent() != stored || !LessonRecord || !MainQuery) return true;
        const int owner = homework ? LessonRecord->UzduotisID : LessonRecord->TemosID;
        const int rowId = selected->data(0, RowIdRole).toInt();
        if (!MainQuery->Open(
                VesmarFailaiSql::StoredFile(KindOf(homework), rowId, static_cast<unsigned int>(std::max(owner, 0)))) ||
            MainQuery->IsEmpty()) {
            MainQuery->Close();
            Global::RodytiZinute(this, Lng(147), Zinute::Error);
            return true;
        }
        const QString object = MainQuery->AsWideString("Failas");
        const QString name = MainQuery->AsWideString("Pavadinimas");
        MainQuery->Close();
        const QString target = Global::SaveDownloadAs(this, name);
        if (target.isEmpty()) return true;
        TFTP store;
        store.Port = FtpPort;
        if (!store.DownloadFile(target, object, MainQuery.get(), true))
            Global::RodytiZinute(this, Lng(215), Zinute::Error);
        return true;
    });
    if (!ran) Global::RodytiZinute(this, Lng(148), Zinute::Error);
}

// ------------------------------------------------------------------------------------------------
// Named links

void TFormVesmar::LoadLinks(bool homework) {
    QTreeWidgetItem* root = LinksRoot(FilesTree(homework));
    if (!root) return;
    DeleteChildren(root);
    // An unsaved lesson has no links: they would be stored under lesson 0, shared by every
    // unsaved card.
    const unsigned int lessonId = SavedLessonId();
    if (lessonId == 0 || !MainQuery) return;
    if (MainQuery->Open(VesmarFailaiSql::LinkNames(lessonId, VesmarFailaiSql::LinkKind(KindOf(homework)))) &&
        !MainQuery->IsEmpty()) {
        for (; !MainQuery->Eof(); MainQuery->Next()) AddChild(root, MainQuery->AsWideString(0));
    }
    MainQuery->Close();
    root->setExpanded(true);
}

void TFormVesmar::RemoveLink(bool homework, const QString& name) {
    TAbsDBConnect* connection = App().MainConnection;
    const unsigned int lessonId = SavedLessonId();
    if (!LinksRoot(FilesTree(homework)) || lessonId == 0 || !MainQuery || !connection) return;
    const bool deleted = MainQuery->ExecSQL(
        VesmarFailaiSql::DeleteLink(lessonId, VesmarFailaiSql::LinkKind(KindOf(homework)), name, *connection));
    // No row deleted: the link was gone already, or the delete was refused to a teacher switched off
    // or removed, who is told so.
    const bool refused =
        deleted && MainQuery->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, connection);
    MainQuery->Close();
    if (refused) return;
    if (deleted)
        LoadLinks(homework);
    else
        Global::RodytiZinute(this, Lng(651), Zinute::Error);
}

void TFormVesmar::EditLink(bool homework, const QString& oldName) {
    const unsigned int lessonId = SavedLessonId();
    if (lessonId == 0) {
        Global::RodytiZinute(this, Lng(141), Zinute::Information);
        return;
    }
    // One editor per add or edit, owned by the card until the card goes.
    auto* editor = new TFormVesmarNuorodaEdit(this, MainQuery.get(), lessonId,
                                              VesmarFailaiSql::LinkKind(KindOf(homework)), oldName);
    editor->exec();
    if (editor->Accepted) LoadLinks(homework);
}

// ------------------------------------------------------------------------------------------------
// The pane toggles

void TFormVesmar::LbFiles1ExpandClick() {
    TogglePane(LbFiles1Expand, LstTemaFiles, {LbTemaFiles, BtTemRemFile, BtTemAddFile});
}

void TFormVesmar::LbFiles2ExpandClick() {
    TogglePane(LbFiles2Expand, LstUzdFiles, {LbUzdFiles, BtUzdRemFile, BtUzdAddFile});
}

void TFormVesmar::TogglePane(QPushButton* toggle, QWidget* tree, std::initializer_list<QWidget*> withTree) {
    const bool open = tree->isHidden();
    toggle->setText(open ? QStringLiteral("-") : QStringLiteral("+"));
    tree->setVisible(open);
    for (QWidget* w : withTree) w->setVisible(open);
    PlaceTopicRow();
    KeepHeaderInside();
}

void TFormVesmar::PlaceTopicRow() {
    int memo = MemoWidth;
    int pane = PaneWidth;
    int right = PlaceTopicRow(memo, pane);
    // Where the row would end past the screen, the two boxes give up width first, down to what
    // keeps a few words a line, then the panes shown (their file names want the room more).
    const auto excess = [&] { return right + HeaderMargin - AvailableScreenWidth(); };
    if (excess() > 0) {
        memo = std::max(LeastMemoWidth, memo - (excess() + 1) / 2);
        right = PlaceTopicRow(memo, pane);
    }
    const int panes = (LstTemaFiles->isHidden() ? 0 : 1) + (LstUzdFiles->isHidden() ? 0 : 1);
    if (excess() > 0 && panes > 0) {
        pane = std::max(LeastPaneWidth, pane - (excess() + panes - 1) / panes);
        PlaceTopicRow(memo, pane);
    }
}

int TFormVesmar::PlaceTopicRow(int memoWidth, int paneWidth) {
    // A box at left with its label and toggle, then its pane when shown; the left of what follows.
    const auto column = [&](QWidget* label, QWidget* memo, QWidget* toggle, QWidget* paneLabel, QWidget* tree,
                            QWidget* add, QWidget* remove, int left) {
        SetLeftAndWidth(memo, left, memoWidth);
        SetLeftAndWidth(label, left, std::min(MemoWidth - 2 * ToggleInset - Gap, memoWidth - ToggleInset - Gap));
        SetLeft(toggle, left + memoWidth - ToggleInset);
        if (tree->isHidden()) {
            // Hidden, where and as wide as the layout keeps them.
            SetLeftAndWidth(paneLabel, left, PaneWidth);
            SetLeftAndWidth(tree, left, PaneWidth);
            SetLeft(add, left + PaneWidth + 2);
            SetLeft(remove, left + PaneWidth + 2);
            return left + memoWidth + Gap;
        }
        const int paneLeft = left + memoWidth + Gap;
        SetLeftAndWidth(paneLabel, paneLeft, paneWidth);
        SetLeftAndWidth(tree, paneLeft, paneWidth);
        SetLeft(add, paneLeft + paneWidth + Gap);
        SetLeft(remove, paneLeft + paneWidth + Gap);
        return paneLeft + paneWidth + Gap + ButtonsWidth + Gap;
    };
    const int homework =
        column(LbTema, EdTema, LbFiles1Expand, LbTemaFiles, LstTemaFiles, BtTemAddFile, BtTemRemFile, LbTema->x());
    const int after =
        column(LbUzduotis, EdUzduotis, LbFiles2Expand, LbUzdFiles, LstUzdFiles, BtUzdAddFile, BtUzdRemFile, homework);
    int right = after - Gap;
    // The compact header's buttons follow the homework, and the year and semester (when shown)
    // the buttons.
    if (CompactHeader) {
        SetLeft(BtEnd, after);
        SetLeft(BtMinimize, after);
        LbSemestras->move(BtEnd->x() + BtEnd->width() + HeaderMargin, LbSemestras->y());
        SetLeft(CbMetai, LbSemestras->x());
        SetLeft(CbSemestrai, CbMetai->x() + CbMetai->width() + 2);
        right = BtEnd->x() + BtEnd->width();
        if (!CbSemestrai->isHidden()) right = std::max(right, CbSemestrai->x() + CbSemestrai->width());
    }
    return EdTema->parentWidget()->mapTo(this, QPoint(right, 0)).x();
}
