#include "core/Nustatymai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "core/GlobalFormats.h"
#include "platform/CodePage.h"

namespace {

const QString DefaultLanguage = QStringLiteral("LT-LT");
const QString LanguageFileSuffix = QStringLiteral(".lang");
const QString ClientGroupFile = QStringLiteral("ClientGroup.ini");
const QString ParticipationFile = QStringLiteral("Config_UseDefaultParticipation.ini");
constexpr int ConfigLines = 22;
constexpr int ParticipationLines = 6;
constexpr qsizetype MaxLineLength = 500;

// One line of an 8-bit text file, without its line break and cut to 500 characters (the rest
// of a longer line is skipped). atEnd is set when the read ran into the end of the file before
// a line break; a file that ends with a line break therefore yields one more, empty line.
QString ReadLine(QFile& file, bool& atEnd) {
    QByteArray line;
    bool newline = false;
    for (;;) {
        QByteArray part = file.readLine(4096);
        if (part.isEmpty()) break;
        if (part.endsWith('\n')) {
            newline = true;
            part.chop(1);
        }
        if (line.size() < MaxLineLength) line += part.left(MaxLineLength - line.size());
        if (newline) break;
    }
    atEnd = !newline;
    return CodePage::FromWin1257(line);
}

// Reads up to maxLines lines and hands each even line's value (trailing blanks removed) to
// take(line number, value); odd lines are headers and go unread.
template <typename Take>
void ReadValueLines(QFile& file, int maxLines, Take take) {
    bool atEnd = false;
    for (int number = 1; number <= maxLines && !atEnd; ++number) {
        const QString line = ReadLine(file, atEnd);
        if (number % 2 == 0) take(number, Global::TrimBlanksRight(line));
    }
}

// Header and value lines as the 8-bit file holds them, each ended by a line break.
QByteArray HeaderAndValueLines(const QList<std::pair<const char*, QString>>& entries) {
    QByteArray bytes;
    for (const auto& [header, value] : entries) {
        bytes += header;
        bytes += '\n';
        bytes += CodePage::ToWin1257(value);
        bytes += '\n';
    }
    return bytes;
}

// Creates folder when missing and writes bytes to name in it, replacing an existing file. The
// bytes go to a temporary file beside it that is renamed over the old one once complete: a crash
// or a full disk half way leaves the old settings whole instead of a cut file.
bool WriteFileIn(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (!QDir().mkpath(folder)) return false;
    QSaveFile file(folder + QLatin1Char('/') + name);
    // Unbuffered: a write cut short shows in what write returns; buffered, the shortfall could go
    // unnoticed at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

Nustatymai::Nustatymai(const QString& programFolder, const QString& prefix, int userId)
    : ConfigFolder(QStringLiteral("Config")), ProgramFolder(programFolder) {
    SetDefaults();
    SetFileName(prefix, userId);
}

Nustatymai::~Nustatymai() {
    WriteConfig();
}

void Nustatymai::SetFileName(const QString& prefix, int userId) {
    FileName = prefix + QLatin1Char('_') + QString::number(userId) + QStringLiteral(".ini");
}

void Nustatymai::SetDefaults() {
    LastGuiMode = 1;
    AutoRefreshCalendar = false;
    ClientGroup.clear();
    Language = DefaultLanguage;
    LanguageFile = DefaultLanguage + LanguageFileSuffix;
    ShowMsgAboutReceivedMessages = false;
    UpdateAddress.clear();
    TimeTableInterval = 5;
    DefaultReportFormat = QStringLiteral("PDF");
    DefaultReportFormatExtension = QStringLiteral(".pdf");
    DefaultDienynasTabSheet = QStringLiteral("Vertinimai");
    DefaultVesmarTabSheet = QStringLiteral("Dienos_Lankomumas");
    ParticipateFunctionUsed = false;
    ParticipateStartFromEducator = false;
    ParticipateTkList = QStringLiteral("0");
    UseCurrentSemesterInDienynai = true;
}

QString Nustatymai::ConfigPath() const {
    return ProgramFolder + QLatin1Char('/') + ConfigFolder;
}

bool Nustatymai::IsPlainLanguageCode(const QString& code) {
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) || code.contains(QStringLiteral("..")))
        return false;
    for (const QChar ch : code)
        if (ch.unicode() < 0x20) return false;
    return true;
}

int Nustatymai::ReadConfig() {
    SetDefaults();

    QFile clientGroup(ProgramFolder + QLatin1Char('/') + ClientGroupFile);
    if (clientGroup.open(QIODevice::ReadOnly)) {
        bool atEnd = false;
        ClientGroup = Global::TrimBlanksRight(ReadLine(clientGroup, atEnd));
    }

    const QString folder = ConfigPath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) return 1;
    const QString path = folder + QLatin1Char('/') + FileName;
    if (!QFileInfo::exists(path)) return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 2;

    ReadValueLines(file, ConfigLines, [this](int number, const QString& value) {
        bool ok = false;
        switch (number) {
            case 2: {
                const int mode = value.toInt(&ok);
                if (ok) LastGuiMode = (mode >= 1 && mode <= 3) ? mode : 1;
                break;
            }
            case 4:
                AutoRefreshCalendar = false;
                break;
            case 6:
                Language = value;
                LanguageFile = value + LanguageFileSuffix;
                break;
            case 8:
                ShowMsgAboutReceivedMessages = value == QLatin1String("1");
                break;
            case 10:
                UpdateAddress = value;
                break;
            case 12:
                DefaultDienynasTabSheet = value;
                break;
            case 14:
                DefaultVesmarTabSheet = value;
                break;
            case 16:
                DefaultReportFormat = value;
                break;
            case 18:
                DefaultReportFormatExtension = value;
                break;
            case 20: {
                const int minutes = value.toInt(&ok);
                if (ok) TimeTableInterval = (minutes >= 1 && minutes <= 99) ? minutes : 5;
                break;
            }
            case 22:
                UseCurrentSemesterInDienynai = value == QLatin1String("1");
                break;
            default:
                break;
        }
    });
    // The code names the language file that gets loaded: anything but a plain name falls
    // back to the default language.
    if (Language.isEmpty() || !IsPlainLanguageCode(Language)) {
        Language = DefaultLanguage;
        LanguageFile = DefaultLanguage + LanguageFileSuffix;
    }
    return 0;
}

int Nustatymai::WriteConfig() {
    if (Language.isEmpty()) Language = DefaultLanguage;
    const QByteArray bytes = HeaderAndValueLines({
        {"=== FVesmar, Last GUI Mode", QString::number(LastGuiMode)},
        {"=== FVesmar, Auto refresh calendar", QStringLiteral("0")},
        {"=== FVesmar, LNG", Language},
        {"=== Show msg about received messages", Flag(ShowMsgAboutReceivedMessages)},
        {"=== Address where client look for updates", UpdateAddress},
        {"=== Default FDienynas TabSheet", DefaultDienynasTabSheet},
        {"=== Default FVesmar TabSheet", DefaultVesmarTabSheet},
        {"=== Default Report format", DefaultReportFormat},
        {"=== Default Report format extension", DefaultReportFormatExtension},
        {"=== Default TimeTable interval size in minutes", QString::number(TimeTableInterval)},
        {"=== Use current semester in dienynai", Flag(UseCurrentSemesterInDienynai)},
    });
    return WriteFileIn(ConfigPath(), FileName, bytes) ? 0 : 1;
}

void Nustatymai::ReadParticipation() {
    ParticipateFunctionUsed = false;
    ParticipateStartFromEducator = false;
    ParticipateTkList = QStringLiteral("0");

    QFile file(ConfigPath() + QLatin1Char('/') + ParticipationFile);
    if (!file.open(QIODevice::ReadOnly)) return;
    ReadValueLines(file, ParticipationLines, [this](int number, const QString& value) {
        bool ok = false;
        const int flag = value.toInt(&ok);
        const bool positive = ok && flag > 0;
        if (number == 2) ParticipateFunctionUsed = positive;
        if (number == 4) ParticipateStartFromEducator = positive;
        if (number == 6) ParticipateTkList = value;
    });
}

int Nustatymai::WriteParticipation() {
    const QByteArray bytes = HeaderAndValueLines({
        {"=== Participate function used //1-yes, 0-no", Flag(ParticipateFunctionUsed)},
        {"=== Participate start from educator //1-start from educators first lesson, 0-start from any "
         "teacher first lesson",
         Flag(ParticipateStartFromEducator)},
        {"=== Participate in TK list //TK list separated by comma. If there is no list or 0, then it means all TK",
         ParticipateTkList},
    });
    return WriteFileIn(ConfigPath(), ParticipationFile, bytes) ? 0 : 1;
}

bool Nustatymai::ParticipateInTk(int targetClass) const {
    if (ParticipateTkList.isEmpty() || ParticipateTkList == QLatin1String("0")) return true;
    for (const QString& piece : ParticipateTkList.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = piece.toInt(&ok);
        if (ok && value == targetClass) return true;
    }
    return false;
}
