#include "core/texts/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/App.h"

namespace {

// Qt's catalogue of one language, with the texts of the standard buttons found where an older
// catalogue keeps them: Qt 6 asks for them in the context "QPlatformTheme", which the all-in-one
// "qt_xx" catalogues of languages without a "qtbase_xx" (Lithuanian among them) call
// "QDialogButtonBox".
class TQtTexts : public QTranslator {
public:
    TQtTexts(QObject* parent, const QString& code) : QTranslator(parent), Code(code) {
        setObjectName(QStringLiteral("ProgramQtTexts"));
    }

    const QString Code;  // the program's language code it was loaded for

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        return text;
    }
};

}  // namespace

QLocale LanguageLocale(const QString& languageCode) {
    const QStringList parts = languageCode.split(QLatin1Char('-'));
    const QString name =
        parts.size() == 2 ? parts[0].toLower() + QLatin1Char('_') + parts[1].toUpper() : languageCode.toLower();
    return QLocale(name);
}

QLocale ProgramLocale() {
    return LanguageLocale(App().LanguageCode);
}

void SetProgramLanguage(const QString& code) {
    App().LanguageCode = code;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    auto* installed = dynamic_cast<TQtTexts*>(
        application->findChild<QTranslator*>(QStringLiteral("ProgramQtTexts"), Qt::FindDirectChildrenOnly));
    if (installed && installed->Code == code) return;
    delete installed;  // uninstalls it
    const QLocale locale = LanguageLocale(code);
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
    auto* texts = new TQtTexts(application, code);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if ((texts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
         texts->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)) &&
        !texts->isEmpty())
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}
