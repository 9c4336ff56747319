// Shows one message box of the program, read from the program folder's language engine, and
// prints the answer. For looking at the box (scripts/shot-zinute.sh takes a screenshot of it).
//
//   zinute_demo [--lang LT-LT.lang] [--kind 3] [--seconds 30] [--text "..." | --integration]
//
// --integration shows the question a save asks about integrating lessons (texts 490, 66, 60, 63,
// 64 and 491 with a sample lesson's values), as the lesson record builds it.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "core/App.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption lang("lang", "Language file of the folder Lng.", "file", DefaultLanguageFile);
    const QCommandLineOption kind("kind", "Kind of message (1 error, 2 warning, 3 question, 4 success).", "kind", "3");
    const QCommandLineOption seconds("seconds", "Countdown in seconds, -1 for none.", "seconds", "30");
    const QCommandLineOption text("text", "Text of the message.", "text",
                                  QStringLiteral("Ar tikrai norite ištrinti mokinio Žemaitės Šiaulytės pažymį?\\n"
                                                 "ąčęėįšųūž ĄČĘĖĮŠŲŪŽ"));
    const QCommandLineOption integration("integration", "The question about integrating lessons.");
    parser.addOptions({lang, kind, seconds, text, integration});
    parser.process(app);

    App().ExeDir = QCoreApplication::applicationDirPath();
    StartLanguageEngine(parser.value(lang));
    const QString message = parser.isSet(integration)
                                ? Lng(490) + "\n" + Lng(66) + " - 9 a, 9 b, 9 c Matematikos modulis\n" + Lng(60) +
                                      " - VAI\n" + Lng(63) + " - Bendrasis kursas\n" + Lng(64) + " - Pamoka\n" +
                                      Lng(491)
                                : parser.value(text).replace(QLatin1String("\\n"), QLatin1String("\n"));
    const int answer =
        Global::RodytiZinute(nullptr, message, parser.value(kind).toInt(), parser.value(seconds).toInt());
    std::printf("%d\n", answer);
    StopLanguageEngine();
    return 0;
}
