#include "lessoncard/Fvesmarnuorodaedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Vesmarfailaisql.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

}  // namespace

TFormVesmarNuorodaEdit::TFormVesmarNuorodaEdit(QWidget* owner, TAbsDBQuery* query, unsigned int lessonId,
                                               const QString& kind, const QString& oldName)
    : QDialog(owner), Query(query), LessonId(lessonId), Kind(kind), OldName(oldName) {
    setObjectName(QStringLiteral("FormVesmarNuorodaEdit"));
    // A fixed frame with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(494, 147);

    TntLabelPavadinimas = Make<QLabel>(this, "TntLabelPavadinimas", 8, 8, 478, 16);
    TntEditPavadinimas = Make<QLineEdit>(this, "TntEditPavadinimas", 8, 24, 200, 21);
    TntEditPavadinimas->setMaxLength(NameLimit);
    TntLabelNuoroda = Make<QLabel>(this, "TntLabelNuoroda", 8, 54, 478, 16);
    TntEditNuoroda = Make<QLineEdit>(this, "TntEditNuoroda", 8, 70, 478, 21);
    TntEditNuoroda->setMaxLength(AddressLimit);
    // A pasted address longer than the column is cut with a note; the cut one is never stored.
    GuardTypedText(TntEditPavadinimas);
    GuardTypedText(TntEditNuoroda);
    TntButtonCancel = Make<QPushButton>(this, "TntButtonCancel", 330, 112, 75, 25);
    TntButtonOK = Make<QPushButton>(this, "TntButtonOK", 411, 112, 75, 25);

    connect(TntButtonOK, &QPushButton::clicked, this, &TFormVesmarNuorodaEdit::TntButtonOKClick);
    connect(TntButtonCancel, &QPushButton::clicked, this, &TFormVesmarNuorodaEdit::TntButtonCancelClick);

    Accepted = false;
    LinkName.clear();
    ApplyCaptions();
    Typing.Add({TntEditPavadinimas, TntEditNuoroda});
    LoadLink();
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed.
    DialogKeys::KeepOpenOnEscape(this);
}

void TFormVesmarNuorodaEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TFormVesmarNuorodaEdit::ApplyCaptions() {
    setWindowTitle(Lng(814));
    TntLabelPavadinimas->setText(Lng(815));
    TntLabelNuoroda->setText(Lng(816));
    TntButtonOK->setText(Lng(610));
    TntButtonCancel->setText(Lng(611));
}

void TFormVesmarNuorodaEdit::LoadLink() {
    TntEditPavadinimas->clear();
    TntEditNuoroda->clear();
    Typing.Settled();
    TAbsDBConnect* connection = App().MainConnection;
    if (LessonId == 0 || OldName.isEmpty() || !Query || !connection) return;
    if (Query->Open(VesmarFailaiSql::Link(LessonId, Kind, OldName, *connection)) && !Query->IsEmpty()) {
        TntEditPavadinimas->setText(Query->AsWideString("Pavadinimas"));
        TntEditNuoroda->setText(Query->AsWideString("Nuoroda"));
    }
    Query->Close();
    Typing.Settled();
}

bool TFormVesmarNuorodaEdit::HoldsUnsavedText() const {
    return Typing.Typed();
}

void TFormVesmarNuorodaEdit::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

bool TFormVesmarNuorodaEdit::ValidateInput() {
    if (TntEditPavadinimas->text().isEmpty() || TntEditNuoroda->text().isEmpty()) {
        Global::RodytiZinute(this, Lng(817), Zinute::Information);
        return false;
    }
    return true;
}

void TFormVesmarNuorodaEdit::TntButtonOKClick() {
    if (!ValidateInput()) return;
    // An address cut at the column's length leads elsewhere: the teacher shortens it first.
    if (ShowsCutText(TntEditNuoroda)) {
        Global::RodytiZinute(this, FilledText(Lng(863), {QString::number(AddressLimit)}), Zinute::Warning);
        return;
    }
    TAbsDBConnect* connection = App().MainConnection;
    const QString name = TntEditPavadinimas->text();
    // A change writes what the teacher changed here, the name or the address; the other stays as
    // it is stored now, whoever changed it since the editor opened.
    const auto changed = [&](QLineEdit* edit) {
        return OldName.isEmpty() || Typing.Typed({edit}) ? std::optional<QString>(edit->text()) : std::nullopt;
    };
    // A save that changes no row stored the link when nothing was edited (or a new link met one of
    // its name with the same address), and nothing when the link was deleted meanwhile or the
    // teacher switched off or removed: the link is then not there under its name for her.
    const auto save = [&] {
        const bool ran = Query->ExecSQL(VesmarFailaiSql::SaveLink(LessonId, Kind, changed(TntEditPavadinimas),
                                                                  changed(TntEditNuoroda), OldName, *connection));
        if (!ran) return false;
        return WroteExistingRow(*Query, Query->RowsAffected(),
                                VesmarFailaiSql::LinkWhileActive(LessonId, Kind, name, *connection));
    };
    if (Query && connection && Guarded(false, save)) {
        LinkName = name;
        Accepted = true;
        accept();
        return;
    }
    Global::TellWriteRefused(this, connection, Lng(651));
}

void TFormVesmarNuorodaEdit::TntButtonCancelClick() {
    reject();
}
