// The student card's details panel (contacts, web visits, photo, class teacher) and the reports
// that read the lesson's semester.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <iterator>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Cardservices.h"
#include "lesson/Fsvarstykleschar.h"
#include "lesson/Lessongridrecords.h"
#include "lesson/Svarstyklescharsql.h"

namespace {

// The contact columns of mokiniai in the order of TTFSvarstyklesChar::ContactEdits().
struct ContactColumn {
    // The mokiniai column this entry writes.
    const char* Name;
    // Selects the 60-character limit and the required-character check instead of the phone limit
    // of 50.
    bool Email;
};
// Indexed in step with ContactEdits(): entry i belongs to edit i and to query column i in
// LoadContacts. Reordering either side mismatches values and limits.
constexpr ContactColumn ContactColumns[] = {
    {"TelefonoNrMob", false},      {"TelefonoNrNamu", false},       {"EPastas", true},
    {"MamaTelefonoNrMob", false},  {"MamaTelefonoNrDarbo", false},  {"MamaEPastas", true},
    {"TevasTelefonoNrMob", false}, {"TevasTelefonoNrDarbo", false}, {"TevasEPastas", true},
};
constexpr int PhoneLimit = 50;
constexpr int EmailLimit = 60;
constexpr int PhotoWidth = 90;
constexpr int PhotoHeight = 120;

int LimitOf(const ContactColumn& column) {
    return column.Email ? EmailLimit : PhoneLimit;
}

// A stored value is shown in full even when it is longer than the teacher may type; typing can
// then only shorten it.
void ShowContact(QLineEdit* edit, const QString& text, int limit) {
    // A stored 63-character phone with limit 50 gets maxLength 63, so setText does not cut it. An
    // empty or short value keeps the limit of 50.
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
}

// An empty group is passed when no settings object exists.
QString ClientGroup() {
    return App().Settings ? App().Settings->ClientGroup : QString();
}

QStringList ContactColumnNames() {
    QStringList names;
    for (const ContactColumn& column : ContactColumns) names << QString::fromLatin1(column.Name);
    return names;
}

}  // namespace

// Each edit is reset to its column's limit and made editable. ContactsLoaded goes false until a
// load reads a row.
void TTFSvarstyklesChar::ClearContacts() {
    ContactsLoaded = false;
    const std::vector<QLineEdit*> edits = ContactEdits();
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]->clear();
        edits[i]->setMaxLength(LimitOf(ContactColumns[i]));
        edits[i]->setReadOnly(false);
    }
}

// Gives a half-open month: any day in December yields the first of December through the first of
// January of the next year, and the month check handles that year rollover.
void TTFSvarstyklesChar::VisitMonth(const QDate& today, QDate& start, QDate& end) {
    start = QDate(today.year(), today.month(), 1);
    end = today.month() == 12 ? QDate(today.year() + 1, 1, 1) : QDate(today.year(), today.month() + 1, 1);
}

void TTFSvarstyklesChar::LoadContacts() {
    if (!Guard()) return;
    Guarded([&] {
        const unsigned int student = StudentID;
        const std::vector<QLineEdit*> edits = ContactEdits();
        // Columns are read by position, in ContactColumns order. ContactsLoaded is set only when a
        // row came back.
        if (Query->Open(StudentCardSql::Contacts(ContactColumnNames(), student)) && !Query->IsEmpty()) {
            for (size_t i = 0; i < edits.size(); ++i)
                ShowContact(edits[i], Query->AsWideString(static_cast<int>(i)), LimitOf(ContactColumns[i]));
            ContactsLoaded = true;
        }
        Query->Close();
        // What could not be read cannot be corrected here either.
        for (QLineEdit* edit : edits) edit->setReadOnly(!ContactsLoaded);

        QDate start;
        QDate end;
        VisitMonth(TDateTime::Today().Date(), start, end);
        // Every row overwrites count and last, so the final row's values are kept. With no rows, 0
        // and "-" remain.
        const auto visits = [&](bool parents, int& count, QString& last) {
            if (Query->Open(StudentCardSql::Visits(parents, student, start, end)) && !Query->IsEmpty()) {
                for (; !Query->Eof(); Query->Next()) {
                    count = Query->AsInteger("Kiekis");
                    last = Query->AsWideString("Data");
                }
            }
            Query->Close();
        };
        int studentCount = 0;
        int parentCount = 0;
        QString studentLast = QStringLiteral("-");
        QString parentLast = QStringLiteral("-");
        // Both calls reuse the one query in turn, and each closes it before the next opens.
        visits(false, studentCount, studentLast);
        visits(true, parentCount, parentLast);
        LbMokiniuLankomumas->setText(Lng(809) + " " + QString::number(studentCount));
        LbMokiniuPaskutinisApsilankymas->setText(Lng(808) + " " + studentLast);
        LbTevuLankomumas->setText(Lng(810) + " " + QString::number(parentCount));
        LbTevuPaskutinisApsilankymas->setText(Lng(478) + " " + parentLast);
    });
}

QList<QWidget*> TTFSvarstyklesChar::ChangedContacts() const {
    QList<QWidget*> changed;
    for (QLineEdit* edit : ContactEdits())
        if (Typing.Typed({edit})) changed << edit;
    return changed;
}

bool TTFSvarstyklesChar::ValidateContacts() {
    // Only what the save writes: a stored value the teacher left alone is written by no one here.
    const QList<QWidget*> changed = ChangedContacts();
    const std::vector<QLineEdit*> edits = ContactEdits();
    for (size_t i = 0; i < edits.size(); ++i) {
        if (!changed.contains(edits[i])) continue;
        const QString text = edits[i]->text();
        const ContactColumn& column = ContactColumns[i];
        const bool broken =
            text.size() > LimitOf(column) || (column.Email && !text.isEmpty() && !text.contains(QChar(0x40)));
        if (broken) {
            // Only the first broken field is reported; validation stops there.
            Global::RodytiZinute(this, Lng(column.Email ? 388 : 387), Zinute::Error);
            return false;
        }
    }
    return true;
}

// Only the changed edits go in, in ContactColumns order. asSaved chooses which of the two
// statements is built.
QString TTFSvarstyklesChar::ContactsStatement(const QList<QWidget*>& changed, bool asSaved) const {
    QStringList columns;
    QStringList values;
    const std::vector<QLineEdit*> edits = ContactEdits();
    for (size_t i = 0; i < edits.size(); ++i)
        if (changed.contains(edits[i])) {
            columns << QString::fromLatin1(ContactColumns[i].Name);
            values << edits[i]->text();
        }
    return asSaved ? StudentCardSql::ContactsAsSaved(columns, values, *App().MainConnection, StudentID)
                   : StudentCardSql::SaveContacts(columns, values, *App().MainConnection, StudentID);
}

void TTFSvarstyklesChar::LoadPhoto() {
    // A collapsed panel keeps its current picture untouched.
    if (PanelCollapsed) return;
    // Cleared before any reading, so a failed guard or a missing photo leaves the picture empty.
    AdvPicture1->clear();
    if (!Guard()) return;
    Guarded([&] {
        QString name;
        if (Query->Open(StudentCardSql::Photo(StudentID)) && !Query->IsEmpty()) name = Query->AsWideString(0);
        Query->Close();
        // An empty stored name or "0" means no photo.
        if (name.isEmpty() || name == QLatin1String("0")) return;

        const QString folder = ProgramPath(QStringLiteral("TempData"));
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) return;
        // The local name is the program's own: the stored name only names the remote object.
        const QString local = folder + "/" + QString::number(QDateTime::currentSecsSinceEpoch()) + "_" +
                              QString::number(LessonID) + "_" + QString::number(StudentID);
        TFTP ftp;
        ftp.Port = FtpPort;
        ftp.DownloadFromRoot(local, name, Query.get());
        // The download is judged only by whether the local file now exists.
        if (!QFile::exists(local)) return;
        QImage photo(local);
        // The temporary file is removed as soon as the image is read, including when the image
        // turns out unreadable.
        QFile::remove(local);
        if (photo.isNull()) return;
        // Photos are only shrunk, never enlarged. A 300×300 photo becomes 90×90 inside the 90×120
        // box, while 80×100 stays as it is.
        if (photo.width() > PhotoWidth || photo.height() > PhotoHeight)
            photo = photo.scaled(PhotoWidth, PhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        AdvPicture1->setPixmap(QPixmap::fromImage(photo));
    });
}

// The last row's name is shown. The result is true when any row's teacher ID equals the logged
// user. The text is always set, with an empty name when nothing was read.
bool TTFSvarstyklesChar::GetAukletojas(QString& text) {
    bool isClassTeacher = false;
    QString name;
    if (Guard()) {
        Guarded([&] {
            if (Query->Open(StudentCardSql::ClassTeacher(StudentID, LessonID)) && !Query->IsEmpty()) {
                for (; !Query->Eof(); Query->Next()) {
                    name = Query->AsWideString("Aukletojas");
                    if (Query->AsInteger("AukletojoID") == static_cast<int>(App().LoggedUserID)) isClassTeacher = true;
                }
            }
            Query->Close();
        });
    }
    text = Lng(813) + " " + name;
    return isClassTeacher;
}

unsigned int TTFSvarstyklesChar::GetSemestrasID() {
    if (!Guard()) return 0;
    return Guarded(0u, [&] {
        unsigned int result = 0;
        if (Query->Open(StudentCardSql::LessonSemester(LessonID)) && !Query->IsEmpty())
            result = static_cast<unsigned int>(std::max(0, Query->AsInteger(0)));
        Query->Close();
        return result;
    });
}

// Parameters are the semester and student joined by "|||": semester 7 and student 12 give
// "7|||12". A missing semester also shows the failure text.
void TTFSvarstyklesChar::SemesterReport(const QByteArray& reportCode) {
    if (!Guard()) return;
    bool ok = false;
    const unsigned int semester = GetSemestrasID();
    if (semester > 0)
        ok = GetReport(reportCode, App().ReportFormat.toLatin1(),
                       QString::number(semester) + "|||" + QString::number(StudentID),
                       "file." + QString::number(App().LoggedUserID) + App().ReportExtension, ClientGroup(), true);
    if (!ok) Global::RodytiZinute(this, TextReportFailed, Zinute::Error);
}

void TTFSvarstyklesChar::LbMokinioSveikataClick() {
    SemesterReport("MOKINIO_SVEIKATA");
}

void TTFSvarstyklesChar::LbMokinioTvarkClick() {
    const unsigned int semester = GetSemestrasID();
    if (semester == 0) return;
    const TCardServices& services = CardServices();
    // Either factory may be absent, and the click then does nothing.
    if (!services.TimetableChooser || !services.TimetableReportOptions) return;
    const unsigned int studentId = StudentID;
    std::unique_ptr<TAbsTimetableChooser> chooser =
        services.TimetableChooser(this, Query.get(), static_cast<int>(semester));
    if (!chooser) return;
    chooser->Place(x(), y());
    // A chooser that accepts a single timetable by itself skips the modal step.
    if (!chooser->AcceptIfSingle()) chooser->ShowModal();
    if (chooser->ModalResult() != ModalResultOk) return;

    // Both dates start as today, and the chooser may replace them.
    TDateTime validFrom = TDateTime::Today();
    TDateTime validTo = validFrom;
    const int timetable = chooser->SelectedTimetable(validFrom, validTo);
    if (timetable <= 0) return;

    std::unique_ptr<TAbsTimetableReportOptions> options = services.TimetableReportOptions(this, validFrom, validTo);
    if (!options) return;
    options->Place(x(), y());
    // Asked for from the options' OK: a report not made leaves them open with what was chosen.
    options->SetReport([&] {
        // For student 12, a single report and timetable 4, the parameters read "12|||0|||0|||"
        // followed by the SQL start date and "|||4".
        const QString parameters = QString::number(studentId) + "|||0" + (options->IsMultiple() ? "|||1" : "|||0") +
                                   "|||" + Global::SqlDate(options->StartDate()) + "|||" + QString::number(timetable);
        const QString fileName = "ASMENINIS_TVARKARASTIS_" + QString::number(studentId) + "_" +
                                 QString::number(App().LoggedUserID) + App().ReportExtension;
        if (GetReport("ASMENINIS_TVARKARASTIS", App().ReportFormat.toLatin1(), parameters, fileName, ClientGroup(),
                      true))
            return true;
        Global::RodytiZinute(dynamic_cast<QWidget*>(options.get()), TextReportFailed, Zinute::Error);
        return false;
    });
    options->ShowModal();
}
