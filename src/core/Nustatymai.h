#pragma once
// The per-user settings: one small text file per user in the program's "Config" folder
// ("Config_<user ID>.ini", read by line position), the client group code from
// "ClientGroup.ini" and the planned-participation options of
// "Config/Config_UseDefaultParticipation.ini", shared by every user of the computer.
// The files hold Windows-1257 bytes, as do the settings files already on a school's computers,
// which must read back the same.
#include <QString>

class Nustatymai {
public:
    // Program folder, file-name prefix ("Config"), user ID. Sets the defaults; reads nothing.
    Nustatymai(const QString& programFolder, const QString& prefix, int userId);
    ~Nustatymai();  // writes the user's file back
    Nustatymai(const Nustatymai&) = delete;
    Nustatymai& operator=(const Nustatymai&) = delete;

    void SetFileName(const QString& prefix, int userId);  // prefix + "_" + user ID + ".ini"
    void SetDefaults();

    int ReadConfig();   // 0 read; 1 configuration folder or file missing; 2 file not readable
    int WriteConfig();  // 0 written; 1 not written (the settings stay in memory)
    void ReadParticipation();
    int WriteParticipation();  // 0 written; 1 not written

    // Whether planned participation applies to a target class (1 to 13).
    bool ParticipateInTk(int targetClass) const;

    // A language code is used only when "<code>.lang" is a plain file name in the folder "Lng".
    static bool IsPlainLanguageCode(const QString& code);

    QString FileName;      // relative to the configuration folder
    QString ConfigFolder;  // relative to the program folder
    QString ProgramFolder;
    int LastGuiMode = 1;               // 1 to 3; kept in the file, no window reads it
    bool AutoRefreshCalendar = false;  // never read from the file
    QString ClientGroup;
    QString LanguageFile;  // always Language + ".lang"
    QString Language;
    bool ShowMsgAboutReceivedMessages = false;
    QString UpdateAddress;
    int TimeTableInterval = 5;  // minutes, 1 to 99
    QString DefaultReportFormat;
    QString DefaultReportFormatExtension;
    QString DefaultDienynasTabSheet;
    QString DefaultVesmarTabSheet;
    bool ParticipateFunctionUsed = false;
    bool ParticipateStartFromEducator = false;  // from the class teacher's first lesson, else anyone's
    QString ParticipateTkList;                  // target classes, comma-separated; empty or "0" = all
    bool UseCurrentSemesterInDienynai = true;

private:
    QString ConfigPath() const;  // the configuration folder, absolute
};
