// The register window's reports: the education diary of the selected register, the reports
// about the register's class or group, the reports about each class whose class teacher the
// window's teacher is, the teacher's personal timetable and summary of lessons given, and the
// student certificate and characteristic dialogs. Each request goes to the report server; the
// document is saved in "Reports" and opened.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <optional>
#include <vector>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Cardservices.h"
#include "register/Dienynasreports.h"
#include "register/Fchooseclasssemesteratributes.h"
#include "register/Fchoosekelimetai.h"
#include "register/Fdalyvavimotipopasirinkimas.h"
#include "register/Fdienynas.h"
#include "register/Fformchoosedates.h"
#include "register/Finstruktazai.h"
#include "register/Fmokiniocharakteristikarpt.h"
#include "register/Fmokiniopazymarpt.h"
#include "register/Fpazymiotipoparinkimas.h"
#include "register/Freportchecklist.h"

using DienynasReports::Flag;
using DienynasReports::Join;

namespace {

// Keys handed to Lng for the failure message and for the two yes/no questions asked below. The
// numbers are keys into the text tables, not message contents.
constexpr int ReportFailed = 85;
constexpr int BehaviourQuestion = 671;
constexpr int TimetableQuestion = 805;

// Gives an empty group while no settings are loaded, so a request can still be made before
// settings exist.
QString ClientGroup() {
    return App().Settings ? App().Settings->ClientGroup : QString();
}

// A report request as every handler here makes it: the unit's export type, the client group, and
// the document opened once saved.
bool Request(const QString& code, const QString& parameters, const QString& fileName) {
    // ReportFormatText() is read at the moment of the call, so callers that want the current
    // default format refresh it first, as RunServerReport and UgdymoPlanas1Click do through
    // RefreshReportSettings.
    return GetReport(code.toLatin1(), ReportFormatText().toLatin1(), parameters, fileName, ClientGroup(), true);
}

// The same; a report not made is told over `over` (85). True when it was made.
bool RequestOrTell(QWidget* over, const QString& code, const QString& parameters, const QString& fileName) {
    // Showing the error over `over` rather than the window keeps a report dialog in front, with
    // what was chosen in it.
    if (Request(code, parameters, fileName)) return true;
    Global::RodytiZinute(over, Lng(ReportFailed), Zinute::Error);
    return false;
}

}  // namespace

// Qt connects again on each call, so calling this twice would run every handler twice per click;
// it is meant to run once per window.
void TFormDienynas::ConnectReports() {
    connect(UgdymoPlanas1, &QAction::triggered, this, &TFormDienynas::UgdymoPlanas1Click);
    connect(MAtaskaita11, &QAction::triggered, this, &TFormDienynas::MAtaskaita11Click);
    connect(MAtaskaita21, &QAction::triggered, this, &TFormDienynas::MAtaskaita21Click);
    connect(MAtaskaita31, &QAction::triggered, this, &TFormDienynas::MAtaskaita31Click);
    connect(BtKlasLank, &QPushButton::clicked, this, &TFormDienynas::BtKlasLankClick);
    connect(BtPralPam, &QPushButton::clicked, this, &TFormDienynas::BtPralPamClick);
    connect(BtKlPasiekimai, &QPushButton::clicked, this, &TFormDienynas::BtKlPasiekimaiClick);
    connect(BtKlPasiekimaiDoubleExtended, &QPushButton::clicked, this,
            &TFormDienynas::BtKlPasiekimaiDoubleExtendedClick);
    connect(BtKlMokSar, &QPushButton::clicked, this, &TFormDienynas::BtKlMokSarClick);
    connect(BtKlMokVid, &QPushButton::clicked, this, &TFormDienynas::BtKlMokVidClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButton1Click);
    connect(BtKlasesDalyvavimai, &QPushButton::clicked, this, &TFormDienynas::BtKlasesDalyvavimaiClick);
    connect(AdvGlowButtonKlasesElgesys, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonKlasesElgesysClick);
    connect(AdvGlowButtonWebTevuLankomumas, &QPushButton::clicked, this,
            &TFormDienynas::AdvGlowButtonWebTevuLankomumasClick);
    connect(BtMokinioPazyma, &QPushButton::clicked, this, &TFormDienynas::BtMokinioPazymaClick);
    connect(BtMokinioCharakteristika, &QPushButton::clicked, this, &TFormDienynas::BtMokinioCharakteristikaClick);
    connect(AsmeninisTvarkarastis, &QAction::triggered, this, &TFormDienynas::AsmeninisTvarkarastisClick);
    connect(PravestuPamSuvestine, &QAction::triggered, this, &TFormDienynas::PravestuPamSuvestineClick);
}

// Copies the settings' default format and extension into the window's own report texts. With no
// settings loaded, the texts keep whatever they held before.
void TFormDienynas::RefreshReportSettings() {
    const Nustatymai* settings = App().Settings;
    if (!settings) return;
    ReportFormatText() = settings->DefaultReportFormat;
    ReportExtensionText() = settings->DefaultReportFormatExtension;
}

QString TFormDienynas::TeacherClassSql(int semesterId, int teacherId) const {
    return DienynasReports::TeacherClassSql(semesterId, teacherId);
}

// The file name is built from the code, the logged user and the caller's suffix. A failure is
// shown over `over`, or over this window when `over` is null.
bool TFormDienynas::RunServerReport(const QString& code, const QString& parameters, const QString& suffix,
                                    QWidget* over) {
    RefreshReportSettings();
    const QString fileName = DienynasReports::ClassFileName(code, App().LoggedUserID, suffix, ReportExtensionText());
    return RequestOrTell(over ? over : this, code, parameters, fileName);
}

// Returns true when there is no query, so callers show nothing in that case. `opened` runs once
// after the class list is read and before any request, whether or not any class was found. It runs
// only when the query opened.
bool TFormDienynas::RunPerClassReport(const QString& code, const std::function<QString(int classId)>& parameters,
                                      const std::function<void()>& opened, QWidget* over) {
    if (!MainQuery) return true;
    // The classes are read at once: a message shown for a failed class lets the window run its
    // own handlers, which may use the query.
    std::vector<int> classIds;
    // If the class query fails to open, the list stays empty and no report is asked for. The
    // result is still true, and the query is closed below either way.
    if (MainQuery->Open(TeacherClassSql(SemesterId, TeacherId))) {
        for (; !MainQuery->Eof(); MainQuery->Next()) classIds.push_back(MainQuery->AsInteger(0));
        if (opened) opened();
    }
    bool made = true;
    // The request is made before `&& made` is tested, so a failed class does not skip later ones.
    // For example, with three classes and the second failing, all three are requested and false is
    // returned. The index n is the suffix, giving each class its own name ending: 0, 1, 2.
    for (size_t n = 0; n < classIds.size(); ++n)
        made = RunServerReport(code, parameters(classIds[n]), QString::number(n), over) && made;
    MainQuery->Close();
    return made;
}

// --- Per class of the teacher ---

namespace {

// The window semester's first and last day, then the date range dialog over them, which asks for
// the report of the dates chosen (true: made) and stays open until it is made or closed; nothing
// when a date cannot be read.
void AskDateRange(QWidget* owner, TAbsDBQuery& query, int semesterId,
                  const std::function<bool(TDateTime from, TDateTime to, QWidget* over)>& report) {
    // Without a semester row nothing is shown, and the caller is not told. The query is closed
    // before returning so it can be reused.
    if (!query.Open(DienynasReports::SemesterDatesSql(semesterId)) || query.IsEmpty()) {
        query.Close();
        return;
    }
    const TDateTime first = query.AsDateTime("DataNuo");
    const TDateTime last = query.AsDateTime("DataIki");
    query.Close();
    TFormChooseDates dates(owner, first, last);
    // The dialog itself is passed as `over`, so a failed report is told over the date dialog and
    // it stays open for another try.
    dates.MakeReport = [&] { return report(dates.DateFrom(), dates.DateTo(), &dates); };
    dates.exec();
}

}  // namespace

// Every class gets the same dates. Only the class id in the second position changes from one
// request to the next.
void TFormDienynas::RunPerClassDateRangeReport(const QString& code) {
    if (!MainQuery) return;
    AskDateRange(this, *MainQuery, SemesterId, [&](TDateTime from, TDateTime to, QWidget* over) {
        return RunPerClassReport(
            code,
            [&](int classId) {
                // from and to are the callback's own arguments, and they live for the whole
                // per-class run, so capturing them by reference is enough.
                return Join({QString::number(SemesterId), QString::number(classId), Global::SqlDate(from),
                             Global::SqlDate(to)});
            },
            {}, over);
    });
}

void TFormDienynas::BtKlasLankClick() {
    RunPerClassDateRangeReport(QStringLiteral("KLASES_LANKOMUMAS"));
}

void TFormDienynas::BtPralPamClick() {
    RunPerClassDateRangeReport(QStringLiteral("KLASES_PRALEIDIMAI"));
}

void TFormDienynas::BtKlPasiekimaiClick() {
    // Without a query there is nothing to fill the grade type choice from, so no dialog is shown.
    if (!MainQuery) return;
    TFPazTipPas gradeType(this, MainQuery.get());
    gradeType.exec();
    // A dismissed dialog, or a confirmed one with type 0, stops here before the options dialog
    // opens.
    if (!gradeType.Confirmed || gradeType.SelectedTypeId == 0) return;
    TFormChooseClassSemesterAtributes options(this, true);
    // Runs on each OK in the options dialog. The option values are read once per press and shared
    // by all classes, with the semester and class id put in front of them per class.
    options.MakeReport = [&] {
        const QStringList values = {QString::number(gradeType.SelectedTypeId),
                                    Flag(options.ArDiscTrump()),
                                    Flag(options.ArPralElgPagalPazTipa()),
                                    Flag(options.ArRodytiPraleidimus()),
                                    Flag(options.ArRodytiElgesius()),
                                    Flag(options.ArRodytiPazIntervalusSk()),
                                    Flag(options.ArRodytiPazIntervalusProc()),
                                    Flag(options.ArRodytiPastabaPrieMokinio()),
                                    ReportParameterText(options.PastabosTekstas()),
                                    Lng(493),
                                    Lng(494),
                                    Lng(495),
                                    Lng(496),
                                    Lng(497)};
        // The options dialog is `over`, so a failure leaves it open with the choices made.
        return RunPerClassReport(
            QStringLiteral("CLASS_SEMESTER"),
            [&](int classId) {
                return Join(QStringList{QString::number(SemesterId), QString::number(classId)} + values);
            },
            {}, &options);
    };
    options.exec();
}

void TFormDienynas::BtKlPasiekimaiDoubleExtendedClick() {
    // years stays 0 unless the dialog ends with OK. The inner block closes the dialog before any
    // report is requested.
    int years = 0;
    {
        TChooseKeliMetai choice(this);
        if (choice.exec() == ModalResultOk) years = choice.SelectedYears();
    }
    if (years <= 0) return;
    // No `opened` callback or `over` here, so failures are told over the register window.
    RunPerClassReport(QStringLiteral("CLASS_SEMESTER_DOUBLE_EXTENDED"), [&](int classId) {
        return Join({QString::number(SemesterId), QString::number(classId), QString::number(years)});
    });
}

void TFormDienynas::BtKlMokSarClick() {
    TRptChekBoxList choice(this);
    choice.exec();
    if (!choice.Confirmed) return;
    DienynasReports::StudentListColumns columns;
    // The flags are stored in this order in Columns, and that order is what StudentListParameters
    // receives. The two address choices are kept apart in their own fields.
    columns.Columns = {choice.MokinioKodas,
                       choice.AsmensKodas,
                       choice.GimimoData,
                       choice.TelefonoNrNamu,
                       choice.TelefonoNrMob,
                       choice.EPastas,
                       choice.MamaTelefonoNrDarbo,
                       choice.MamaTelefonoNrMob,
                       choice.MamaEPastas,
                       choice.TevasTelefonoNrDarbo,
                       choice.TevasTelefonoNrMob,
                       choice.TevasEPastas,
                       choice.Parasas};
    columns.DeclaredAddress = choice.MokDel;
    columns.LivingAddress = choice.MokGyv;
    RunPerClassReport(QStringLiteral("KLASES_MOKINIAI"), [&](int classId) {
        return DienynasReports::StudentListParameters(SemesterId, classId, columns);
    });
}

void TFormDienynas::BtKlMokVidClick() {
    RunPerClassReport(QStringLiteral("KLASES_VIDURKIAI"), [&](int classId) {
        return Join({QString::number(SemesterId), QString::number(classId)});
    });
}

void TFormDienynas::AdvGlowButton1Click() {
    RunPerClassReport(QStringLiteral("KLASES_PAMOKU_PLANAS"), [&](int classId) {
        return Join({QString::number(SemesterId), QString::number(classId)});
    });
}

// The attendance type chooser needs the query, so nothing is done without it.
void TFormDienynas::BtKlasesDalyvavimaiClick() {
    if (!MainQuery) return;
    int attendanceType = 0;
    {
        TFDalyvavimoTipas choice(this, MainQuery.get());
        choice.exec();
        // Only a dismissed chooser stops the report. An accepted type id, even 0, is sent to every
        // class.
        if (!choice.Accepted) return;
        attendanceType = choice.SelectedTypeId;
    }
    RunPerClassReport(QStringLiteral("KLASES_DALYVAVIMAI"), [&](int classId) {
        return Join({QString::number(SemesterId), QString::number(classId), QString::number(attendanceType)});
    });
}

void TFormDienynas::AdvGlowButtonKlasesElgesysClick() {
    // Starts as "False" and changes only through the question below. The per-class lambda captures
    // it by reference, so it sees the answer.
    QString details = QStringLiteral("False");
    RunPerClassReport(
        QStringLiteral("KLASES_ELGESYS"),
        [&](int classId) {
            return Join({QString::number(SemesterId), QString::number(classId), details});
        },
        [&] {
            // The question is asked once, after the class list is read and before the first
            // report, and only when the class query opened. A Yes makes every class's request
            // carry "True".
            if (Global::RodytiZinute(this, Lng(BehaviourQuestion), Zinute::Question) == Zinute::Yes)
                details = QStringLiteral("True");
        });
}

void TFormDienynas::AdvGlowButtonWebTevuLankomumasClick() {
    RunPerClassReport(QStringLiteral("WEB_TEVU_APSILANKYMAI"), [&](int classId) {
        return Join({QString::number(SemesterId), QString::number(classId)});
    });
}

// --- The teacher's own reports ---

void TFormDienynas::AsmeninisTvarkarastisClick() {
    // Without a semester no timetable can be chosen, so nothing is shown.
    if (SemesterId == 0) return;
    const TCardServices& services = CardServices();
    // Either factory being unset stops the report without a message.
    if (!services.TimetableChooser || !services.TimetableReportOptions) return;
    const std::unique_ptr<TAbsTimetableChooser> chooser = services.TimetableChooser(this, MainQuery.get(), SemesterId);
    if (!chooser) return;
    // Both dialogs are placed at the register window's position.
    chooser->Place(x(), y());
    // When AcceptIfSingle does not settle the choice itself, the chooser is shown for the teacher
    // to pick. Anything other than OK ends the report.
    if (!chooser->AcceptIfSingle()) chooser->ShowModal();
    if (chooser->ModalResult() != ModalResultOk) return;
    // Both dates start as today and are handed to SelectedTimetable along with the choice. A
    // timetable id of 0 means nothing usable was chosen.
    TDateTime validFrom = TDateTime::Today();
    TDateTime validTo = validFrom;
    const int timetable = chooser->SelectedTimetable(validFrom, validTo);
    if (timetable == 0) return;

    const std::unique_ptr<TAbsTimetableReportOptions> options =
        services.TimetableReportOptions(this, validFrom, validTo);
    if (!options) return;
    options->Place(x(), y());
    // Asked for from the options' OK: a report not made leaves them open with what was chosen.
    options->SetReport([&] {
        // The options object seen as a widget, so the question and any failure appear over it.
        auto* over = dynamic_cast<QWidget*>(options.get());
        const int answer = Global::RodytiZinute(over, Lng(TimetableQuestion), Zinute::Question);
        // Any answer other than Yes or No returns true without a request.
        if (answer != Zinute::Yes && answer != Zinute::No) return true;  // nothing asked for, as the teacher chose
        // The parameters are: teacher, the constant "1", whether several were chosen, the start
        // date, the timetable, and whether the question was answered Yes.
        const QString parameters =
            Join({QString::number(TeacherId), QStringLiteral("1"), Flag(options->IsMultiple()),
                  Global::SqlDate(options->StartDate()), QString::number(timetable), Flag(answer == Zinute::Yes)});
        // Unlike the per-class reports, the name and format come from App().ReportExtension and
        // App().ReportFormat, not the window's report texts. For teacher 12 and user 7 the name is
        // ASMENINIS_TVARKARASTIS_12_7 followed by that extension.
        const QString fileName = QStringLiteral("ASMENINIS_TVARKARASTIS_") + QString::number(TeacherId) +
                                 QLatin1Char('_') + QString::number(App().LoggedUserID) + App().ReportExtension;
        if (GetReport("ASMENINIS_TVARKARASTIS", App().ReportFormat.toLatin1(), parameters, fileName, ClientGroup(),
                      true))
            return true;
        Global::RodytiZinute(over, Lng(ReportFailed), Zinute::Error);
        return false;
    });
    options->ShowModal();
}

void TFormDienynas::PravestuPamSuvestineClick() {
    if (SemesterId == 0 || !MainQuery) return;
    // The semester's dates bound the date dialog. The failure message goes over the dialog, which
    // stays open.
    AskDateRange(this, *MainQuery, SemesterId, [&](TDateTime from, TDateTime to, QWidget* over) {
        const QString code = QStringLiteral("MOKYTOJO_PAMOKU_PRAVEDIMO_SUVESTINE");
        const QString parameters =
            Join({QString::number(SemesterId), QString::number(TeacherId), Global::SqlDate(from), Global::SqlDate(to)});
        // Named the same way as the timetable: code, teacher, then logged user, then
        // App().ReportExtension.
        const QString fileName = code + QLatin1Char('_') + QString::number(TeacherId) + QLatin1Char('_') +
                                 QString::number(App().LoggedUserID) + App().ReportExtension;
        if (GetReport(code.toLatin1(), App().ReportFormat.toLatin1(), parameters, fileName, ClientGroup(), true))
            return true;
        Global::RodytiZinute(over, Lng(ReportFailed), Zinute::Error);
        return false;
    });
}

void TFormDienynas::BtMokinioPazymaClick() {
    // Both student dialogs do their own work. They are given the window's query, teacher and
    // semester, and run modally.
    TMokinioPazymaRpt certificate(this, MainQuery.get(), TeacherId, SemesterId);
    certificate.exec();
}

void TFormDienynas::BtMokinioCharakteristikaClick() {
    TMokinioCharakteristikaRpt characteristic(this, MainQuery.get(), TeacherId, SemesterId);
    characteristic.exec();
}

// --- The selected register ---

void TFormDienynas::UgdymoPlanas1Click() {
    // False when the request failed or could not be made: the teacher is told.
    const bool asked = Guarded(false, [&] {
        // A missing query, a missing register or an empty row returns true, so the teacher gets no
        // message in those cases.
        if (!MainQuery) return true;
        const int registerId = Shown.Id;
        if (registerId < 1) return true;
        if (!MainQuery->Open(DienynasReports::DiaryRegisterSql(registerId)) || MainQuery->IsEmpty()) {
            MainQuery->Close();
            return true;
        }
        // The columns are read by position from the DiaryRegisterSql row, 1 through 8. Column 4 is
        // a flag where any non-zero value means a class.
        const int discipline = MainQuery->AsInteger(1);
        const int level = MainQuery->AsInteger(2);
        const int activityType = MainQuery->AsInteger(3);
        const bool isClass = MainQuery->AsInteger(4) != 0;
        // The list without its first letter: a list of several entries is no number (-1).
        const int classOrGroup = MainQuery->AsInteger(5);
        const int semester = MainQuery->AsInteger(6);
        const TDateTime first = MainQuery->AsDateTime(7);
        const TDateTime last = MainQuery->AsDateTime(8);
        // The query is closed before any request, since the same query is shared with the window's
        // other handlers.
        MainQuery->Close();
        // A value of 0 or below, including the -1 of a list of several entries, asks for nothing
        // and shows no message.
        if (classOrGroup <= 0) return true;
        RefreshReportSettings();
        // The order here is: semester, discipline, level, class or group, activity type, the
        // diary's first and last date, then the constant "0", "true" for a class or "false" for a
        // group, and the constant "true".
        const QString parameters =
            Join({QString::number(semester), QString::number(discipline), QString::number(level),
                  QString::number(classOrGroup), QString::number(activityType), DienynasReports::DiaryDate(first),
                  DienynasReports::DiaryDate(last), QStringLiteral("0"),
                  isClass ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("true")});
        return Request(QStringLiteral("UGDYMO_DIENYNAS"), parameters,
                       DienynasReports::ShortFileName(App().LoggedUserID, ReportExtensionText()));
    });
    if (!asked) Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
}

// The three menu items differ only in the button name that RunClassGroupReport switches on.
void TFormDienynas::MAtaskaita11Click() {
    RunClassGroupReport(QStringLiteral("BtAts1"));
}
void TFormDienynas::MAtaskaita21Click() {
    RunClassGroupReport(QStringLiteral("BtAts2"));
}
void TFormDienynas::MAtaskaita31Click() {
    RunClassGroupReport(QStringLiteral("BtAts3"));
}

// Reads the shown register's class or group and semester dates, then acts on buttonName. A name it
// does not know asks for nothing.
void TFormDienynas::RunClassGroupReport(const QString& buttonName) {
    // False when the request failed or could not be made: the teacher is told.
    const bool asked = Guarded(false, [&] {
        if (!MainQuery) return true;
        RefreshReportSettings();
        const int registerId = Shown.Id;
        if (registerId < 1) return true;
        if (!MainQuery->Open(DienynasReports::ClassGroupRegisterSql(registerId)) || MainQuery->IsEmpty()) {
            MainQuery->Close();
            return true;
        }
        // Column 4 holds the class or group list and column 5 the semester. The dates are read by
        // name.
        const QString list = MainQuery->AsWideString(4);
        const int semester = MainQuery->AsInteger(5);
        const TDateTime first = MainQuery->AsDateTime("DataNuo");
        const TDateTime last = MainQuery->AsDateTime("DataIki");
        MainQuery->Close();
        // A first entry that names no class or group by number: the report cannot be asked for.
        const std::optional<DienynasReports::ListEntry> entry = DienynasReports::FirstListEntry(list);
        // A list that FirstListEntry cannot read returns false, so the teacher is told. An entry
        // that was not found, or has id 0, ends quietly with true.
        if (!entry) return false;
        if (!entry->Found || entry->Id == 0) return true;
        const QString classOrGroup = QString::number(entry->Id);

        const QString fileName = DienynasReports::ShortFileName(App().LoggedUserID, ReportExtensionText());
        // A dialog's report is asked for while the dialog is open: a failure is told over it and
        // the dialog stays with what was typed.
        const auto askedFrom = [&](TReportOptionsDialog& dialog, const QString& code,
                                   const std::function<QString()>& parameters) {
            // code and parameters are captured by reference. That holds up because they live until
            // exec returns.
            dialog.MakeReport = [&] { return RequestOrTell(&dialog, code, parameters(), fileName); };
            dialog.exec();
            return true;
        };
        if (buttonName == QLatin1String("BtAts1")) {
            TFSaugosInstruktazas briefing(this);
            return askedFrom(briefing, QStringLiteral("SAUGAUS_ELGESIO_IR_KITI_INSTRUKTAZAI"), [&] {
                // The second value is "0" for a class and "1" for a group. The free-text fields go
                // through ReportParameterText.
                return Join({classOrGroup, entry->IsClass ? QStringLiteral("0") : QStringLiteral("1"),
                             Global::SqlDate(briefing.BriefingDate), Global::SqlDate(briefing.OrderDate),
                             ReportParameterText(briefing.OrderNumber), ReportParameterText(briefing.Contents),
                             ReportParameterText(briefing.OrganiserFirstName),
                             ReportParameterText(briefing.OrganiserLastName),
                             ReportParameterText(briefing.OrganiserPosition), QString::number(App().LoggedUserID),
                             Flag(briefing.SaveToRegister)});
            });
        }
        if (buttonName == QLatin1String("BtAts2") || buttonName == QLatin1String("BtAts3")) {
            TFormChooseDates dates(this, first, last);
            const bool averages = buttonName == QLatin1String("BtAts2");
            // The prefix comes from the entry and the ending from the button. For example, BtAts2
            // on a class gives KLASES_VIDURKIAI, and BtAts3 on a group gives GRUPES_PRALEIDIMAI.
            const QString code = QLatin1String(entry->IsClass ? "KLASES_" : "GRUPES_") +
                                 QLatin1String(averages ? "VIDURKIAI" : "PRALEIDIMAI");
            return askedFrom(dates, code, [&] {
                return Join({QString::number(semester), classOrGroup, Global::SqlDate(dates.DateFrom()),
                             Global::SqlDate(dates.DateTo())});
            });
        }
        // Asked for directly, with no dialog. A failure returns false and is told over the window
        // below.
        if (buttonName == QLatin1String("BtAts4"))
            return Request(QLatin1String(entry->IsClass ? "KLASES_MOKINIAI" : "GRUPES_MOKINIAI"),
                           Join({QString::number(semester), classOrGroup}), fileName);
        return true;
    });
    // Shown over the register window, once, for failures that no dialog has already reported.
    if (!asked) Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
}
