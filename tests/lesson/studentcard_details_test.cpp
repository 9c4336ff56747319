// The student card's details panel and reports against the real servers: this month's web visits,
// the photo from the file store, and the achievements and health reports through the report
// server's stand-in.
#include <gtest/gtest.h>
#include <optional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "studentcard_fixture.h"
#include "support/ReportServerStandIn.h"

using cardtest::CardSchool;
using testsupport::ReportServerStandIn;

namespace {

class StudentCardDetailsTest : public CardSchool {
protected:
    void SetUp() override {
        CardSchool::SetUp();
        // A fatal failure in the base setup leaves Card empty, and TearDown checks Card before
        // clearing it.
        if (HasFatalFailure()) return;
        Card = std::make_unique<TTFSvarstyklesChar>(nullptr, &Listener, nullptr);
        // Opened collects the paths handed on to be opened. The report tests compare it with the
        // file written under Reports.
        Reports.emplace(Server, Folder.Path(), &Opened, 500, 500);
    }
    void TearDown() override {
        // Deleting goes through the card's query, so it runs while Card still exists. A name
        // uploaded twice is listed, and deleted, twice.
        for (const QString& name : std::as_const(Uploaded)) Store().DeleteFile(name, Card->Query.get(), false);
        Reports.reset();
        if (Card) Card->ClearStudent();
        Card.reset();
        CardSchool::TearDown();
    }

    void LoadJonas() { Card->SetStudent(&Row(1, "1. Adomaitis Jonas"), 1); }

    // The test FTP server as the school's file store.
    void UseFileStore() {
        const auto ftp = testenv::FtpEnv();
        // An assertion here only leaves this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
        // their test stops too.
        ASSERT_FALSE(ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Port = ftp.value("FTP_PORT").toInt();
        Card->FtpPort = Port;
        // Points the store settings in params row 1 at the local server and empties the other
        // address columns. The password goes through TFTP::ScramblePassword before it is stored.
        ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + ftp.value("FTP_USER") + "', FTPVartSlaptazodis = '" +
                        TFTP::ScramblePassword(ftp.value("FTP_PASSWORD").toUtf8()) +
                        "', FTPAdresas = '127.0.0.1', FTPAdresasPamDuom = '', FTPAdresasMokinioIkelimai = '' "
                        "WHERE ID = 1;"));
    }
    TFTP Store() const {
        TFTP ftp;
        ftp.Port = Port;
        return ftp;
    }
    void Upload(const QString& name, const QByteArray& bytes) {
        // UploadFile is handed a file of the program folder, so the bytes are written there first.
        // Each upload overwrites upload.bin.
        Folder.Write("upload.bin", bytes);
        ASSERT_TRUE(Store().UploadFile(Folder.File("upload.bin"), name, Card->Query.get(), false));
        Uploaded << name;
    }
    static QByteArray Png(int width, int height, Qt::GlobalColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Hidden files count too, so a leftover temporary copy cannot slip past the checks that this
    // list is empty.
    QStringList TempFiles() const {
        return QDir(Folder.File("TempData")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QImage Picture() const { return Card->AdvPicture1->pixmap().toImage(); }

    std::unique_ptr<TTFSvarstyklesChar> Card;
    ReportServerStandIn Server;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
    int Port = 21;
    QStringList Uploaded;
};

}  // namespace

TEST_F(StudentCardDetailsTest, VisitsCountThisMonthAndShowTheLatestVisitFromAnyMonth) {
    QDate first;
    QDate next;
    TTFSvarstyklesChar::VisitMonth(QDate::currentDate(), first, next);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString lastOfEarlier = first.addDays(-1).toString(Qt::ISODate);
    const QString firstDay = first.toString(Qt::ISODate);
    // Student 1 gets one visit at each edge: today at 23:59, the month's first moment, and the
    // earlier month's last second. Student 2's visit today must not count for student 1. Both
    // parent visits lie in earlier months.
    Sql("INSERT INTO web_mokiniu_lankomumas (MokinioID, Data) VALUES (1, '" + today + " 23:59:00'), (1, '" + firstDay +
        " 00:00:00'), (1, '" + lastOfEarlier + " 23:59:59'), (2, '" + today +
        " 08:00:00');"
        "INSERT INTO web_tevu_lankomumas (MokinioID, Data) VALUES (1, '" +
        lastOfEarlier + " 12:00:00'), (1, '" + first.addMonths(-3).toString(Qt::ISODate) + " 12:00:00');");
    struct Case {
        unsigned int Student;
        QString StudentVisits;
        QString StudentLast;
        QString ParentVisits;
        QString ParentLast;
    };
    // For student 1, today and the first-day moment make 2. Parents count 0 this month, yet their
    // later visit, on the earlier month's last day, is still shown as the latest.
    const Case cases[] = {
        {1, "2", today, "0", lastOfEarlier},  // the month's first moment counts; parents: an earlier month only
        {3, "0", "-", "0", "-"},              // never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Student);
        Card->SetStudent(&Row(c.Student, "x"), 1);
        EXPECT_EQ(Card->LbMokiniuLankomumas->text(), Lng(809) + " " + c.StudentVisits);
        EXPECT_EQ(Card->LbMokiniuPaskutinisApsilankymas->text(), Lng(808) + " " + c.StudentLast);
        EXPECT_EQ(Card->LbTevuLankomumas->text(), Lng(810) + " " + c.ParentVisits);
        EXPECT_EQ(Card->LbTevuPaskutinisApsilankymas->text(), Lng(478) + " " + c.ParentLast);
    }
}

TEST_F(StudentCardDetailsTest, ThePhotoIsFetchedEachTimeThePanelOpensAndItsCopyDeletedAfterDisplay) {
    ASSERT_NO_FATAL_FAILURE(UseFileStore());
    const QString name = Unique("nuotrauka_") + ".png";
    ASSERT_NO_FATAL_FAILURE(Upload(name, Png(200, 300, Qt::red)));
    Sql("UPDATE mokiniai SET NuotraukosPavadinimas = '" + name + "' WHERE ID = 1;");

    LoadJonas();  // collapsed: nothing is fetched
    EXPECT_TRUE(Card->AdvPicture1->pixmap().isNull());
    EXPECT_TRUE(TempFiles().isEmpty());

    // This click opens the panel, and the photo is fetched now, not at load.
    Card->AdvPanel1Caption->click();
    ASSERT_FALSE(Card->AdvPicture1->pixmap().isNull());
    // 200 x 300 scaled by 0.4 fits into 80 x 120 and keeps its 2:3 shape. The centre pixel (40,
    // 60) is then checked for red.
    EXPECT_EQ(Picture().size(), QSize(80, 120));  // a larger photo is shrunk into the frame
    EXPECT_EQ(QColor(Picture().pixel(40, 60)), QColor(Qt::red));
    EXPECT_TRUE(TempFiles().isEmpty());

    // A new photo on the store shows the next time the panel opens, not when it collapses.
    ASSERT_NO_FATAL_FAILURE(Upload(name, Png(60, 40, Qt::blue)));
    // The replacement kept the name. This click collapses the panel, so the old 80 x 120 picture
    // stays.
    Card->AdvPanel1Caption->click();
    EXPECT_EQ(Picture().size(), QSize(80, 120));
    // Opened again, the panel fetches the 60 x 40 photo, which is smaller than the frame and shown
    // at its own size.
    Card->AdvPanel1Caption->click();
    EXPECT_EQ(Picture().size(), QSize(60, 40));
    EXPECT_EQ(QColor(Picture().pixel(30, 20)), QColor(Qt::blue));
    EXPECT_TRUE(TempFiles().isEmpty());

    // The next student starts without the last one's photo.
    Card->SetStudent(&Row(2, "Ieva"), 1);
    // This test stores no photo name for student 2, so the open panel must not keep student 1's
    // picture.
    Card->AdvPanel1Caption->click();
    EXPECT_TRUE(Card->AdvPicture1->pixmap().isNull());
}

TEST_F(StudentCardDetailsTest, WithoutAUsablePhotoThePictureStaysEmptyAndNothingIsLeftBehind) {
    ASSERT_NO_FATAL_FAILURE(UseFileStore());
    const QString notPicture = Unique("ne_nuotrauka_") + ".png";
    ASSERT_NO_FATAL_FAILURE(Upload(notPicture, "this is no picture"));
    // The five stored names are: empty, "0", a name not on the store, a file that is no image, and
    // that file behind "../". Each must give no picture, no temporary copy and no message.
    for (const QString& stored :
         {QString(), QStringLiteral("0"), Unique("nera_") + ".png", notPicture, QStringLiteral("../") + notPicture}) {
        SCOPED_TRACE(stored.toStdString());
        Sql("UPDATE mokiniai SET NuotraukosPavadinimas = '" + stored + "' WHERE ID = 1;");
        LoadJonas();
        Card->AdvPanel1Caption->click();
        EXPECT_TRUE(Card->AdvPicture1->pixmap().isNull());
        EXPECT_TRUE(TempFiles().isEmpty());
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    }
    // No .png may be left in the program folder either.
    EXPECT_EQ(QDir(Folder.Path()).entryList({"*.png"}, QDir::Files), QStringList());
}

TEST_F(StudentCardDetailsTest, TheSemesterReportsSendTheLessonsSemesterAndTheStudent) {
    App().LoggedUserID = 1;  // the class teacher, who may ask for the health report too
    // Every call gets back the base64 of a short PDF-like text, and the saved file must hold it
    // decoded.
    Server.SetResponder([](const ReportServerStandIn::Call&) {
        return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4 ataskaita").toBase64()));
    });
    struct Case {
        // A pointer to member picks which button of the card each case clicks.
        QPushButton* TTFSvarstyklesChar::*Button;
        QString Code;
    };
    const Case cases[] = {{&TTFSvarstyklesChar::LbMokinioAtaskaita, "STUDENTS_ACHIEVMENTS"},
                          {&TTFSvarstyklesChar::LbMokinioSveikata, "MOKINIO_SVEIKATA"}};
    int call = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code.toStdString());
        Card->SetStudent(&Row(1, "Jonas"), 2);  // lesson 2 lies in semester 2
        // Both reports are saved as Reports/file.1.pdf. The earlier case's file is removed first,
        // so the read below sees only this call's download.
        QFile::remove(Folder.File("Reports/file.1.pdf"));
        ((*Card).*c.Button)->click();
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        const auto calls = Server.Calls();
        ASSERT_EQ(calls.size(), call + 1);
        EXPECT_EQ(calls[call].Problem, "");
        EXPECT_EQ(calls[call].Value("reportName"), c.Code);
        EXPECT_EQ(calls[call].Value("exportType"), "PDF");
        // The parameters decode to the semester, 2, and the student, 1, with empty fields between
        // them.
        EXPECT_EQ(QString::fromUtf8(calls[call].DecodedParameters()), "2|||1");
        // The group id is the Settings->ClientGroup set to "mokykla-1" in the fixture.
        EXPECT_EQ(calls[call].Value("clientGroupId"), "mokykla-1");
        EXPECT_EQ(Opened.value(call), Folder.File("Reports/file.1.pdf"));
        EXPECT_EQ(Folder.Read("Reports/file.1.pdf"), "%PDF-1.4 ataskaita");
        ++call;
    }
}

TEST_F(StudentCardDetailsTest, AReportWithoutSemesterOrDocumentShowsText85) {
    Server.SetResponder([](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
    struct Case {
        const char* What;
        QString Setup;
        int Calls;
    };
    // A case's SQL stays in force for the later cases, because the school is laid out only once
    // per test. The failing-server case runs first, so lesson 1 still has its semester there.
    const Case cases[] = {
        {"the server fails", "", 1},
        {"the lesson has no semester", "UPDATE pam_faktas SET SemestrasID = 0 WHERE ID = 1;", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (!c.Setup.isEmpty()) Sql(c.Setup);
        const auto before = Server.Calls().size();
        LoadJonas();
        Card->LbMokinioAtaskaita->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(85));
        EXPECT_EQ(shown[0].Kind, 1);
        // The failing server is asked once. The lesson without a semester stops before any call.
        EXPECT_EQ(Server.Calls().size() - before, c.Calls);
    }
    // Neither failure hands a file on to be opened.
    EXPECT_TRUE(Opened.isEmpty());
}
