// The settings files of the program folder: the teacher's settings file, the planned-participation
// file and "ClientGroup.ini". The first byte picks which file the rest becomes. What was read is
// written back and read again unchanged.
#include "FuzzSupport.h"
#include "core/Nustatymai.h"

using fuzzsupport::Check;

namespace {

// The user number both settings objects are made with; the first file name below carries the same
// 7.
constexpr int UserId = 7;
const QString Prefix = QStringLiteral("Config");

// Built once on first call; the first input byte picks among these three by its remainder modulo
// three.
const QStringList& Files() {
    static const QStringList files = {QStringLiteral("Config/Config_7.ini"),
                                      QStringLiteral("Config/Config_UseDefaultParticipation.ini"),
                                      QStringLiteral("ClientGroup.ini")};
    return files;
}

// Stops the run at the first field that differs, naming that field in the message.
void CheckSame(const Nustatymai& a, const Nustatymai& b) {
    Check(a.LastGuiMode == b.LastGuiMode, "LastGuiMode");
    Check(a.ClientGroup == b.ClientGroup, "ClientGroup");
    Check(a.Language == b.Language && a.LanguageFile == b.LanguageFile, "Language");
    Check(a.ShowMsgAboutReceivedMessages == b.ShowMsgAboutReceivedMessages, "ShowMsgAboutReceivedMessages");
    Check(a.UpdateAddress == b.UpdateAddress, "UpdateAddress");
    Check(a.TimeTableInterval == b.TimeTableInterval, "TimeTableInterval");
    Check(a.DefaultReportFormat == b.DefaultReportFormat, "DefaultReportFormat");
    Check(a.DefaultReportFormatExtension == b.DefaultReportFormatExtension, "DefaultReportFormatExtension");
    Check(a.DefaultDienynasTabSheet == b.DefaultDienynasTabSheet, "DefaultDienynasTabSheet");
    Check(a.DefaultVesmarTabSheet == b.DefaultVesmarTabSheet, "DefaultVesmarTabSheet");
    Check(a.UseCurrentSemesterInDienynai == b.UseCurrentSemesterInDienynai, "UseCurrentSemesterInDienynai");
    Check(a.ParticipateFunctionUsed == b.ParticipateFunctionUsed, "ParticipateFunctionUsed");
    Check(a.ParticipateStartFromEducator == b.ParticipateStartFromEducator, "ParticipateStartFromEducator");
    Check(a.ParticipateTkList == b.ParticipateTkList, "ParticipateTkList");
    // Target classes 0 through 14, fifteen calls in all, are asked of both objects.
    for (int targetClass = 0; targetClass <= 14; ++targetClass)
        Check(a.ParticipateInTk(targetClass) == b.ParticipateInTk(targetClass), "ParticipateInTk");
}

}  // namespace

// Made before the first input, so App().ExeDir already names the scratch folder when a settings
// object looks for its files.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // With no bytes there is no selector byte to read.
    if (size == 0) return 0;
    // Each input starts from an empty folder, so a file written for an earlier input cannot mix
    // into this one.
    for (const QString& file : Files()) QFile::remove(fuzzsupport::ScratchPath(file));
    // Byte 5, for example, gives 5 % 3 = 2, and so the remaining bytes become "ClientGroup.ini".
    const QString& target = Files().at(data[0] % Files().size());
    fuzzsupport::WriteFile(fuzzsupport::ScratchPath(target), fuzzsupport::Bytes(data + 1, size - 1));

    // The settings object writes its file back when it ends.
    Nustatymai read(fuzzsupport::ScratchFolder(), Prefix, UserId);
    // What these reads return is not checked: any bytes may be unreadable, but whatever was taken
    // in must be writable.
    read.ReadConfig();
    read.ReadParticipation();
    Check(read.WriteConfig() == 0 && read.WriteParticipation() == 0, "settings can be written");

    // A second object on the same folder sees only what the first one wrote back.
    Nustatymai reread(fuzzsupport::ScratchFolder(), Prefix, UserId);
    Check(reread.ReadConfig() == 0, "written settings can be read");
    reread.ReadParticipation();
    CheckSame(read, reread);
    return 0;
}
