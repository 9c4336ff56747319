#pragma once
// The statements and names of the lesson card's topic and homework attachments and named links,
// apart from the window so that tests read them without building it:
//
//   MainQuery->Open(VesmarFailaiSql::StoredFiles(Attachment::Homework, homeworkId));
//   StoreObjects::Claim claim(*connection, MainQuery.get(), store, VesmarFailaiSql::Objects());
//   const QString object = claim.Take(VesmarFailaiSql::ObjectForm(prefix, "plan.docx"), savedAt, used);
//
// A topic's files lie in pam_faktas_temos_failai under the topic's ID, a homework's in
// pam_faktas_temos_uzd_failai under the homework's ID; links in pam_faktas_nuorodos under the
// lesson, kind "tema" or "uzduotis" and name. Every text goes into a statement through the
// connection's escaping, inside these functions; IDs go in as numbers. The writes store nothing
// once the signed-in teacher is switched off or removed: an insert fails, an update or a delete
// changes no row.
#include <QString>
#include <optional>

#include "core/services/Storeobjects.h"

class TAbsDBConnect;

enum class Attachment { Topic, Homework };

namespace VesmarFailaiSql {

// ID, Pavadinimas of the stored files, in the order they were stored.
QString StoredFiles(Attachment kind, unsigned int ownerId);
// The ID of the kind's row that names the object (whatever its owner), no row when none does. An
// object name is taken by one upload only, so the row naming it is that upload's own.
QString FileNamingObject(Attachment kind, const QString& object, TAbsDBConnect& connection);
// Failas, Pavadinimas, ID of one stored file of the owner (at most one row).
QString StoredFile(Attachment kind, int rowId, unsigned int ownerId);
QString DeleteStoredFile(Attachment kind, int rowId);
// temosID, uzduotiesID: the lesson's topic and its homework as stored now (a row when the topic
// exists; uzduotiesID 0 when it has no homework).
QString CurrentTopicAndHomework(unsigned int lessonId);
// A file's row under its owner; no row once the signed-in teacher is switched off or removed.
QString InsertFile(Attachment kind, const QString& name, const QString& object, unsigned int ownerId,
                   TAbsDBConnect& connection);
// Moves the files of the previous owner row onto the current one.
QString Relink(Attachment kind, unsigned int currentId, unsigned int previousId);

// "lesson_topic_" (topic) or "lesson_topic_homework_" (homework): what every object name of the
// kind begins with.
QString ObjectPrefix(Attachment kind, unsigned int lessonId, unsigned int topicId, unsigned int homeworkId);
// prefix + the time ("YYYYmmddhhnnss") + "_" + name: a topic's or homework's object name.
StoreObjects::NameForm ObjectForm(const QString& prefix, const QString& name);
// The lesson-data folder and the rows naming its objects (both kinds: they share the folder).
StoreObjects::Shelf Objects();

// --- Named links ---

// "tema" or "uzduotis".
QString LinkKind(Attachment kind);
QString LinkNames(unsigned int lessonId, const QString& kind);
QString DeleteLink(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection);
// ID, PamokosID, Pavadinimas, Nuoroda of one link.
QString Link(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection);
// One row exactly when the link is there and the signed-in teacher active.
QString LinkWhileActive(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection);
// A new link (oldName empty; a link of that name takes the address) or a change of the link named
// oldName, which may rename it. A change writes the name and the address given; one not given
// (nullopt) stays as it is stored now. A new link takes both.
QString SaveLink(unsigned int lessonId, const QString& kind, const std::optional<QString>& name,
                 const std::optional<QString>& address, const QString& oldName, TAbsDBConnect& connection);

}  // namespace VesmarFailaiSql
