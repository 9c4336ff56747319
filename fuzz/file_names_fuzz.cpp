// Names of files a teacher picks (attachments, corrected works) and object names other clients
// stored in the database (students' uploads, announcement and message files): the file's own
// name taken from a path, the plain-name check every transfer and deletion passes first, and the
// object name a picked file is stored under. Whatever the bytes, a name that passes the check
// cannot leave the store's folder, and a new object name neither leaves it nor takes one in use.
#include <QDateTime>
#include <QSet>

#include "FuzzSupport.h"
#include "core/GlobalFormats.h"
#include "core/services/Storeobjects.h"
#include "lessoncard/Vesmarfailaisql.h"

namespace {

bool HasSeparatorOrControl(const QString& name) {
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = QString::fromUtf8(fuzzsupport::Bytes(data, size));

    const QString name = Global::FileNameFromPath(path);
    fuzzsupport::Check(!name.contains(u'/') && !name.contains(u'\\'), "a file's own name holds no separator");
    fuzzsupport::Check(path.contains(name), "a file's own name is a piece of its path");

    for (const QString* candidate : {&path, &name}) {
        if (!Global::IsPlainObjectName(*candidate)) continue;
        fuzzsupport::Check(!HasSeparatorOrControl(*candidate), "a plain name has no separator or control character");
        fuzzsupport::Check(*candidate != QLatin1String(".") && *candidate != QLatin1String(".."),
                           "a plain name is no folder step");
    }

    // The picked file's object: the kind's prefix, a time, "_" and the name; a name in use
    // takes the next free second.
    if (Global::IsPlainObjectName(name)) {
        const QString prefix = VesmarFailaiSql::ObjectPrefix(Attachment::Homework, 9000, 12, 34);
        const QDateTime at(QDate(2026, 12, 31), QTime(23, 59, 59));
        QSet<QString> used{prefix + StoreObjects::Timestamp(at) + u'_' + name};
        const QString object = StoreObjects::FreeName(VesmarFailaiSql::ObjectForm(prefix, name), at, used);
        fuzzsupport::Check(object.startsWith(prefix) && object.endsWith(u'_' + name), "prefix, time and name");
        fuzzsupport::Check(used.size() == 2 && used.contains(object), "a name not in use before, in use after");
        fuzzsupport::Check(Global::IsPlainObjectName(object), "the object stays in the folder");
    }
    return 0;
}
