/*
 * Edits, shows and prints a consent form for a message. BuildWindow lays out date and time
 * pickers, text boxes, a Yes/No answer row and the bottom buttons. LoadConsentForm has to run
 * after construction: it fills the editors from ReportForm when one is set, otherwise from the
 * database row or the current minute. It then applies the rules for Mode and PranesimoID and
 * settles Boxes so the loaded values become the baseline. Save copies the editors into ReportForm
 * and Delete clears it, both without a statement; ConfirmConsent and the print requests use the
 * borrowed Query and the report service.
 */
#include "messaging/Fmessagepatvirtinimoform.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Pranesimaisql.h"
#include "platform/FormLayout.h"

namespace {

constexpr int WindowCaption = 712;
constexpr int ReportFailed = 85;
constexpr int YesCaption = 52;
constexpr int NoCaption = 53;
constexpr int DeleteCaption = 35;
constexpr int SaveCaption = 110;
constexpr int PrintFormCaption = 731;
constexpr int PrintAnswersCaption = 732;
constexpr int DoYouAgree = 733;
// Maximum lengths that edit() passes to setMaxLength, so a line edit takes at most 45 or 255
// characters.
constexpr int ShortTextLimit = 45;
constexpr int LongTextLimit = 255;
constexpr int EventBegunText = 871;
constexpr int AnswerNotStoredText = 872;

// LbSutikimoData starts in Refused red and turns Agreed green only when the stored answer has
// Patvirtintas equal to 1; the Yes and No buttons keep these colours permanently.
const QColor Agreed(0, 128, 0);
const QColor Refused(Qt::red);

using FormLayout::Named;

// Sets both WindowText and ButtonText so that one helper colours labels as well as push buttons.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// The picker's minutes as stored and shown: "hh:nn".
QString Minutes(const QTimeEdit* edit) {
    return edit->time().toString(QStringLiteral("HH:mm"));
}

// Minutes-only text used for the stored *DataIrLaikas strings: SqlDate output plus " 14:05" for a
// picker at 14:05. DateAndTime below uses SqlTime instead and is used only for printing.
QString DateAndMinutes(const QDateEdit* date, const QTimeEdit* time) {
    return Global::SqlDate(TDateTime::FromDate(date->date())) + QLatin1Char(' ') + Minutes(time);
}

QString DateAndTime(const QDateEdit* date, const QTimeEdit* time) {
    return Global::SqlDate(TDateTime::FromDate(date->date())) + QLatin1Char(' ') +
           Global::SqlTime(TDateTime::FromTime(time->time()));
}

// The pickers show minutes; the current time goes in without its seconds.
QTime CurrentMinute() {
    // For example, 14:05:37 becomes 14:05:00.
    const QTime now = TDateTime::Now().Time();
    return QTime(now.hour(), now.minute());
}

}  // namespace

// Unsaved's Save runs BtSaveClick, which settles Boxes before accepting, so the returned
// !Boxes.Typed() is true once the form has been copied into ReportForm.
TMessagePatvirtinimoForm::TMessagePatvirtinimoForm(QWidget* owner, TAbsDBQuery* query)
    : QDialog(owner),
      Query(query),
      // The editors take typing only where the form's save is offered (a message being composed).
      Unsaved(this, {
                        .Typed = [this] { return Boxes.Typed(); },
                        .Save =
                            [this] {
                                BtSaveClick();  // into the message's form; it closes the dialog
                                return !Boxes.Typed();
                            },
                    }) {
    setObjectName(QStringLiteral("MessagePatvirtinimoForm"));
    BuildWindow();
    setWindowTitle(Lng(WindowCaption));
    // These defaults stay only until LoadConsentForm overwrites the editors and settles Boxes.
    const QDate today = TDateTime::Today().Date();
    for (QDateEdit* date : {EdRenginioData, EdIsvykimoData, EdGrizimoData}) date->setDate(today);
    for (QTimeEdit* time : {EdRenginioLaikas, EdIsvykimoLaikas, EdGrizimoLaikas}) time->setTime(CurrentMinute());
    for (QLineEdit* edit : TextEdits()) edit->clear();
    Boxes.Add({EdRenginioData, EdRenginioLaikas, EdIsvykimoData, EdIsvykimoLaikas, EdGrizimoData, EdGrizimoLaikas});
    for (QLineEdit* edit : TextEdits()) Boxes.Add({edit});
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TMessagePatvirtinimoForm::~TMessagePatvirtinimoForm() = default;

// Labels go in grid column 0 and editors in column 1. Only edit() and dateRow() advance row, so
// each label() must be followed by exactly one of them to share its row.
void TMessagePatvirtinimoForm::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);
    int row = 0;
    const auto label = [&](const char* name, int text) {
        auto* caption = Named<QLabel>(this, name);
        caption->setText(Lng(text));
        rows->addWidget(caption, row, 0);
        return caption;
    };
    const auto edit = [&](const char* name, int limit) {
        auto* line = Named<QLineEdit>(this, name);
        line->setMaxLength(limit);
        line->setMinimumWidth(320);
        rows->addWidget(line, row++, 1);
        return line;
    };
    // Sets the caller's member pointers through the reference parameters; the date uses the
    // locale's long format with a calendar popup, and the time shows 24-hour minutes.
    const auto dateRow = [&](const char* dateName, const char* timeName, QDateEdit*& date, QTimeEdit*& time) {
        auto* pair = new QHBoxLayout;
        date = Named<QDateEdit>(this, dateName);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        time = Named<QTimeEdit>(this, timeName);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        pair->addWidget(date, 1);
        pair->addWidget(time);
        rows->addLayout(pair, row++, 1);
    };

    LbRenginioDataIrLaikas = label("LbRenginioDataIrLaikas", 713);
    dateRow("EdRenginioData", "EdRenginioLaikas", EdRenginioData, EdRenginioLaikas);
    LbPavadinimas = label("LbPavadinimas", 714);
    EdPavadinimas = edit("EdPavadinimas", ShortTextLimit);
    LbTikslai = label("LbTikslai", 715);
    EdTikslai = edit("EdTikslai", LongTextLimit);
    LbIsvykimoVieta = label("LbIsvykimoVieta", 716);
    EdIsvykimoVieta = edit("EdIsvykimoVieta", ShortTextLimit);
    LbIsvykimoDataIrLaikas = label("LbIsvykimoDataIrLaikas", 717);
    dateRow("EdIsvykimoData", "EdIsvykimoLaikas", EdIsvykimoData, EdIsvykimoLaikas);
    LbGrizimoVieta = label("LbGrizimoVieta", 718);
    EdGrizimoVieta = edit("EdGrizimoVieta", ShortTextLimit);
    LbGrizimoDataIrLaikas = label("LbGrizimoDataIrLaikas", 719);
    dateRow("EdGrizimoData", "EdGrizimoLaikas", EdGrizimoData, EdGrizimoLaikas);
    LbMarsrutasIs = label("LbMarsrutasIs", 720);
    EdMarsrutasIs = edit("EdMarsrutasIs", ShortTextLimit);
    LbMarsrutasIki = label("LbMarsrutasIki", 721);
    EdMarsrutasIki = edit("EdMarsrutasIki", ShortTextLimit);
    LbMarsrutasPer = label("LbMarsrutasPer", 722);
    EdMarsrutasPer = edit("EdMarsrutasPer", ShortTextLimit);
    LbVisoAtstumas = label("LbVisoAtstumas", 723);
    EdVisoAtstumas = edit("EdVisoAtstumas", ShortTextLimit);
    LbTrukme = label("LbTrukme", 724);
    EdTrukme = edit("EdTrukme", ShortTextLimit);
    LbNakvynes = label("LbNakvynes", 725);
    EdNakvynes = edit("EdNakvynes", ShortTextLimit);
    LbPrivalomaPasiimti = label("LbPrivalomaPasiimti", 726);
    EdPrivalomaPasiimti = edit("EdPrivalomaPasiimti", LongTextLimit);
    LbKontaktinisAsmuo = label("LbKontaktinisAsmuo", 727);
    EdKontaktinisAsmuo = edit("EdKontaktinisAsmuo", ShortTextLimit);
    LbKontaktinisTel = label("LbKontaktinisTel", 728);
    EdKontaktinisTel = edit("EdKontaktinisTel", ShortTextLimit);
    LbIssamesnesInfoAsmuo = label("LbIssamesnesInfoAsmuo", 729);
    EdIssamesnesInfoAsmuo = edit("EdIssamesnesInfoAsmuo", ShortTextLimit);
    LbIssamesnesInfoTel = label("LbIssamesnesInfoTel", 730);
    EdIssamesnesInfoTel = edit("EdIssamesnesInfoTel", ShortTextLimit);

    // The answer row is built hidden; LoadConsentAnswer shows it only in Mode 1 when an answer row
    // is found.
    auto* answer = new QHBoxLayout;
    LbArSutinkate = Named<QLabel>(this, "LbArSutinkate");
    LbArSutinkate->setText(Lng(DoYouAgree));
    BtTaip = Named<QPushButton>(this, "BtTaip");
    BtTaip->setText(Lng(YesCaption));
    SetTextColour(BtTaip, Agreed);
    BtNe = Named<QPushButton>(this, "BtNe");
    BtNe->setText(Lng(NoCaption));
    SetTextColour(BtNe, Refused);
    LbSutikimoData = Named<QLabel>(this, "LbSutikimoData");
    SetTextColour(LbSutikimoData, Refused);
    answer->addWidget(LbArSutinkate);
    answer->addWidget(BtTaip);
    answer->addWidget(BtNe);
    answer->addWidget(LbSutikimoData, 1);
    layout->addLayout(answer);
    for (QWidget* widget : std::initializer_list<QWidget*>{LbArSutinkate, BtTaip, BtNe, LbSutikimoData}) widget->hide();

    auto* bottom = new QHBoxLayout;
    BtGenerateRep = Named<QPushButton>(this, "BtGenerateRep");
    BtGenerateRep->setText(Lng(PrintFormCaption));
    BtPatvRep = Named<QPushButton>(this, "BtPatvRep");
    BtPatvRep->setText(Lng(PrintAnswersCaption));
    BtSave = Named<QPushButton>(this, "BtSave");
    BtSave->setText(Lng(SaveCaption));
    BtDelete = Named<QPushButton>(this, "BtDelete");
    BtDelete->setText(Lng(DeleteCaption));
    Memo1 = Named<QPlainTextEdit>(this, "Memo1");
    Memo1->hide();
    bottom->addWidget(BtGenerateRep);
    bottom->addWidget(BtPatvRep);
    bottom->addStretch(1);
    bottom->addWidget(BtSave);
    bottom->addWidget(BtDelete);
    layout->addLayout(bottom);

    connect(BtSave, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtSaveClick);
    connect(BtDelete, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtDeleteClick);
    connect(BtGenerateRep, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtGenerateRepClick);
    connect(BtPatvRep, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtPatvRepClick);
    connect(BtTaip, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtTaipClick);
    connect(BtNe, &QPushButton::clicked, this, &TMessagePatvirtinimoForm::BtNeClick);
}

// This order serves clearing, Boxes.Add and enabling; PrintedValues keeps its own order.
QList<QLineEdit*> TMessagePatvirtinimoForm::TextEdits() const {
    return {EdPavadinimas,
            EdTikslai,
            EdIsvykimoVieta,
            EdGrizimoVieta,
            EdMarsrutasIs,
            EdMarsrutasIki,
            EdMarsrutasPer,
            EdVisoAtstumas,
            EdTrukme,
            EdNakvynes,
            EdPrivalomaPasiimti,
            EdKontaktinisAsmuo,
            EdKontaktinisTel,
            EdIssamesnesInfoAsmuo,
            EdIssamesnesInfoTel};
}

// Each date picker and its time picker read separate fields, taking .Date() from one and .Time()
// from the other. EdKontaktinisAsmuo takes AtsakingasAsmuo and EdIssamesnesInfoAsmuo takes
// IssamesnesInfoTiekejas, the same pairing BtSaveClick writes back.
void TMessagePatvirtinimoForm::FillEditors(const PranesimaiReportForm& form) {
    EdRenginioData->setDate(form.RenginioData.Date());
    EdRenginioLaikas->setTime(form.RenginioLaikas.Time());
    EdIsvykimoData->setDate(form.IsvykimoData.Date());
    EdIsvykimoLaikas->setTime(form.IsvykimoLaikas.Time());
    EdGrizimoData->setDate(form.GrizimoData.Date());
    EdGrizimoLaikas->setTime(form.GrizimoLaikas.Time());
    EdPavadinimas->setText(form.Pavadinimas);
    EdTikslai->setText(form.Tikslai);
    EdIsvykimoVieta->setText(form.IsvykimoVieta);
    EdGrizimoVieta->setText(form.GrizimoVieta);
    EdMarsrutasIs->setText(form.MarsrutasIs);
    EdMarsrutasIki->setText(form.MarsrutasIki);
    EdMarsrutasPer->setText(form.MarsrutasPer);
    EdVisoAtstumas->setText(form.VisoAtstumas);
    EdTrukme->setText(form.Trukme);
    EdNakvynes->setText(form.Nakvynes);
    EdPrivalomaPasiimti->setText(form.PrivalomaPasiimti);
    EdKontaktinisAsmuo->setText(form.AtsakingasAsmuo);
    EdKontaktinisTel->setText(form.KontaktinisTelefonas);
    EdIssamesnesInfoAsmuo->setText(form.IssamesnesInfoTiekejas);
    EdIssamesnesInfoTel->setText(form.IssamesnesInfoTiekejasTel);
}

void TMessagePatvirtinimoForm::LoadConsentForm(int pranesimoId, int mode, int formId, int recipientRowId) {
    PranesimoID = pranesimoId;
    Mode = mode;
    PranAtsFormosID = formId;
    PranGavejoID = recipientRowId;
    if (ReportForm) {
        FillEditors(*ReportForm);  // the form being composed: no statement
    } else {
        // Today at the current minute, used for every date-time that has no stored value.
        const TDateTime now = TDateTime::FromDateTime(QDateTime(TDateTime::Today().Date(), CurrentMinute()));
        PranesimaiReportForm form;
        form.RenginioData = form.RenginioLaikas = form.IsvykimoData = form.IsvykimoLaikas = form.GrizimoData =
            form.GrizimoLaikas = now;
        if (Query && Query->Open(PranesimaiSql::ConsentForm(PranesimoID, PranAtsFormosID)) && !Query->Eof()) {
            // A date-time left empty (NULL) keeps the current one rather than a day of 1899.
            const auto dateTime = [this, now](const char* field) {
                const TDateTime value = Query->AsDateTime(field);
                // Any value not above 1.0 counts as empty; a field read as 0, for example, yields
                // now.
                return value.Val() > 1.0 ? value : now;
            };
            // One stored date-time feeds both the date field and the time field of its pair.
            form.RenginioData = form.RenginioLaikas = dateTime("RenginioData");
            form.IsvykimoData = form.IsvykimoLaikas = dateTime("IsvykimoDataIrLaikas");
            form.GrizimoData = form.GrizimoLaikas = dateTime("GrizimoDataIrLaikas");
            form.Pavadinimas = Query->AsWideString("Pavadinimas");
            form.Tikslai = Query->AsWideString("Tikslai");
            form.IsvykimoVieta = Query->AsWideString("IsvykimoVieta");
            form.GrizimoVieta = Query->AsWideString("GrizimoVieta");
            form.MarsrutasIs = Query->AsWideString("MarsrutasIs");
            form.MarsrutasIki = Query->AsWideString("MarsrutasIki");
            form.MarsrutasPer = Query->AsWideString("MarsrutasPer");
            form.VisoAtstumas = Query->AsWideString("VisoAtstumas");
            form.Trukme = Query->AsWideString("Trukme");
            form.Nakvynes = Query->AsWideString("Nakvynes");
            form.IssamesnesInfoTiekejas = Query->AsWideString("IssamesnesInfoTiekejas");
            form.IssamesnesInfoTiekejasTel = Query->AsWideString("IssamesnesInfoTiekejasTel");
            form.KontaktinisTelefonas = Query->AsWideString("KontaktinisTelefonas");
            form.PrivalomaPasiimti = Query->AsWideString("PrivalomaPasiimti");
            form.AtsakingasAsmuo = Query->AsWideString("AtsakingasAsmuo");
        }
        // Closes even when Open failed or returned no row.
        if (Query) Query->Close();
        FillEditors(form);
    }
    SetConsentFormEditable();
    LoadConsentAnswer();
    UpdateConsentButtons();
    Boxes.Settled();
}

void TMessagePatvirtinimoForm::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

// Only Mode 0 with PranesimoID at or below 0 makes the editors editable; Mode 0 with PranesimoID
// 57 leaves them read-only. Save and Delete follow Mode alone, in UpdateConsentButtons.
void TMessagePatvirtinimoForm::SetConsentFormEditable() {
    const bool editable = Mode == 0 && PranesimoID <= 0;
    for (QWidget* picker : std::initializer_list<QWidget*>{EdRenginioData, EdRenginioLaikas, EdIsvykimoData,
                                                           EdIsvykimoLaikas, EdGrizimoData, EdGrizimoLaikas})
        picker->setEnabled(editable);
    for (QLineEdit* edit : TextEdits()) edit->setEnabled(editable);
}

void TMessagePatvirtinimoForm::LoadConsentAnswer() {
    // Each call first resets the area to empty, red and hidden, so reloading after an answer, or
    // finding no row, leaves nothing stale on screen.
    LbSutikimoData->clear();
    SetTextColour(LbSutikimoData, Refused);
    for (QWidget* widget : std::initializer_list<QWidget*>{LbArSutinkate, LbSutikimoData, BtTaip, BtNe}) widget->hide();
    if (Mode != 1 || PranesimoID <= 0 || !Query) return;
    if (Query->Open(PranesimaiSql::ConsentAnswer(PranesimoID, PranAtsFormosID, PranGavejoID)) && !Query->Eof()) {
        // GalimaTvirtinti decides whether Yes and No stay enabled; the stored date and its colour
        // are shown either way.
        const bool allowed = Query->AsInteger("GalimaTvirtinti") == 1;
        LbSutikimoData->setText(Query->AsWideString("PatvirtinimoData"));
        SetTextColour(LbSutikimoData, Query->AsInteger("Patvirtintas") == 1 ? Agreed : Refused);
        BtTaip->setEnabled(allowed);
        BtNe->setEnabled(allowed);
        for (QWidget* widget : std::initializer_list<QWidget*>{LbArSutinkate, LbSutikimoData, BtTaip, BtNe})
            widget->show();
    }
    // Closes even when Open failed.
    Query->Close();
}

// The form can always be printed; the answers print only in Mode 2 for a message that has an ID.
void TMessagePatvirtinimoForm::UpdateConsentButtons() {
    BtGenerateRep->show();
    BtPatvRep->setVisible(Mode == 2 && PranesimoID > 0);
    BtSave->setEnabled(Mode == 0);
    BtDelete->setEnabled(Mode == 0);
}

// Nothing is written to the database here: the form lands in ReportForm for the caller to store.
// ID and PranesimoID come from LoadConsentForm.
void TMessagePatvirtinimoForm::BtSaveClick() {
    PranesimaiReportForm form;
    form.ID = PranAtsFormosID;
    form.PranesimoID = PranesimoID;
    form.RenginioData = TDateTime::FromDate(EdRenginioData->date());
    form.RenginioLaikas = TDateTime::FromTime(EdRenginioLaikas->time());
    form.RenginioDataIrLaikas = DateAndMinutes(EdRenginioData, EdRenginioLaikas);
    form.IsvykimoData = TDateTime::FromDate(EdIsvykimoData->date());
    form.IsvykimoLaikas = TDateTime::FromTime(EdIsvykimoLaikas->time());
    form.IsvykimoDataIrLaikas = DateAndMinutes(EdIsvykimoData, EdIsvykimoLaikas);
    form.GrizimoData = TDateTime::FromDate(EdGrizimoData->date());
    form.GrizimoLaikas = TDateTime::FromTime(EdGrizimoLaikas->time());
    form.GrizimoDataIrLaikas = DateAndMinutes(EdGrizimoData, EdGrizimoLaikas);
    form.Pavadinimas = EdPavadinimas->text();
    form.Tikslai = EdTikslai->text();
    form.IsvykimoVieta = EdIsvykimoVieta->text();
    form.GrizimoVieta = EdGrizimoVieta->text();
    form.MarsrutasIs = EdMarsrutasIs->text();
    form.MarsrutasIki = EdMarsrutasIki->text();
    form.MarsrutasPer = EdMarsrutasPer->text();
    form.VisoAtstumas = EdVisoAtstumas->text();
    form.Trukme = EdTrukme->text();
    form.Nakvynes = EdNakvynes->text();
    form.IssamesnesInfoTiekejas = EdIssamesnesInfoAsmuo->text();
    form.IssamesnesInfoTiekejasTel = EdIssamesnesInfoTel->text();
    form.KontaktinisTelefonas = EdKontaktinisTel->text();
    form.PrivalomaPasiimti = EdPrivalomaPasiimti->text();
    form.AtsakingasAsmuo = EdKontaktinisAsmuo->text();
    ReportForm = form;
    // Settling before accept makes the Unsaved keeper's Save report success.
    Boxes.Settled();
    accept();
}

// With ReportForm empty, TFormMessage::SaveConsentForm stores nothing and returns true.
void TMessagePatvirtinimoForm::BtDeleteClick() {
    ReportForm.reset();
    accept();
}

// Needs Mode 1 and all three IDs above 0. If the check query fails, read is false, so ran is false
// and the refusal message appears. If the check reads GalimaTvirtinti other than 1, the area is
// reloaded and the event-begun message shows. Otherwise the answer is written and the area
// reloaded.
void TMessagePatvirtinimoForm::ConfirmConsent(bool yes) {
    if (Mode != 1 || PranesimoID <= 0 || PranAtsFormosID <= 0 || PranGavejoID <= 0 || !Query) return;
    // The event may have begun while the dialog was open: the server's clock decides again.
    const bool read = Query->Open(PranesimaiSql::ConsentStillOpen(PranesimoID, PranAtsFormosID)) && !Query->Eof();
    const bool allowed = read && Query->AsInteger("GalimaTvirtinti") == 1;
    Query->Close();
    if (read && !allowed) {
        // The area shows the answer stored, and Yes and No take no more.
        LoadConsentAnswer();
        Global::RodytiZinute(this, Lng(EventBegunText), Zinute::Information);
        return;
    }
    // A refused or failed answer (the form or the recipient row gone meanwhile, the connection
    // lost, the teacher switched off or removed) stores nothing and says so; the area keeps what it
    // showed. An answer that changed no row was refused to a teacher switched off or removed, or
    // stood so already.
    const bool ran = allowed && Query->ExecSQL(PranesimaiSql::StoreConsentAnswer(PranAtsFormosID, PranGavejoID, yes));
    // A store that changed no row ends here only when TellWhenTeacherSwitchedOff returns true;
    // otherwise the answer stood already and the area is reloaded below.
    const bool refused =
        ran && Query->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
    Query->Close();
    if (refused) return;
    if (!ran) {
        Global::TellWriteRefused(this, App().MainConnection, Lng(AnswerNotStoredText));
        return;
    }
    LoadConsentAnswer();
}

// The report receives these positions joined by "|||". The event date prints without a time, while
// departure and return carry SqlTime; every typed value passes through ReportParameterText.
QStringList TMessagePatvirtinimoForm::PrintedValues() const {
    const auto typed = [](const QLineEdit* edit) { return ReportParameterText(edit->text()); };
    return {Global::SqlDate(TDateTime::FromDate(EdRenginioData->date())),
            typed(EdPavadinimas),
            typed(EdTikslai),
            typed(EdIsvykimoVieta),
            DateAndTime(EdIsvykimoData, EdIsvykimoLaikas),
            typed(EdGrizimoVieta),
            DateAndTime(EdGrizimoData, EdGrizimoLaikas),
            typed(EdMarsrutasIs),
            typed(EdMarsrutasIki),
            typed(EdMarsrutasPer),
            typed(EdVisoAtstumas),
            typed(EdTrukme),
            typed(EdNakvynes),
            typed(EdIssamesnesInfoAsmuo),
            typed(EdIssamesnesInfoTel),
            typed(EdKontaktinisTel),
            typed(EdPrivalomaPasiimti),
            typed(EdKontaktinisAsmuo)};
}

// User 42 gets "file.42" followed by ReportExtension. Without Settings the client group is empty.
bool TMessagePatvirtinimoForm::RequestReport(const QByteArray& code, const QString& parameters) {
    // The client saves the document in "Reports" and opens it itself; Memo1 has no part in it.
    const QString fileName = QStringLiteral("file.") + QString::number(App().LoggedUserID) + App().ReportExtension;
    const QString clientGroup = App().Settings ? App().Settings->ClientGroup : QString();
    return GetReport(code, App().ReportFormat.toLatin1(), parameters, fileName, clientGroup, true);
}

void TMessagePatvirtinimoForm::PrintConsentForm() {
    // Failure of the request, whatever its cause, shows the same ReportFailed message.
    if (!RequestReport("SKELBIMAI_TEVU_SUTIKIMAS", PrintedValues().join(QStringLiteral("|||"))))
        Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
}

void TMessagePatvirtinimoForm::PrintConsentConfirmations() {
    // The same condition that shows BtPatvRep, checked again for direct calls.
    if (Mode != 2 || PranesimoID <= 0) return;
    if (!RequestReport("PRANESIMAI_PERZIURETI_PATVIRTINIMUS", QString::number(PranesimoID)))
        Global::RodytiZinute(this, Lng(ReportFailed), Zinute::Error);
}
