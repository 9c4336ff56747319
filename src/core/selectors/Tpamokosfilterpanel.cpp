/*
 * Builds the filter panel as a grid of labelled editable combos, plus two date pickers in the
 * lesson-list kind. The kind sets the object-name suffix and whether the teacher combo, the
 * pickers and their labels exist at all. CreateFilter passes the panel's controls to a
 * TPamokosFilter, which then fills and drives them. In the register kind the absent controls stay
 * null, so the filter runs without a teacher choice or a date range.
 */
#include "core/selectors/Tpamokosfilterpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>

#include "core/GlobalLoaders.h"
#include "core/texts/Lng.h"

namespace {

// A filter combo: editable, never takes typed text as a new row, and fits its drop-down list to
// its longest row.
class FilterComboBox : public QComboBox {
public:
    // NoInsert keeps Enter on typed text from appending a row. The minimum contents length of 12
    // characters sets the box width, so one long row does not widen the whole panel.
    explicit FilterComboBox(QWidget* parent) : QComboBox(parent) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
    }

    // The list width is measured each time the popup opens, so rows loaded after construction are
    // counted too.
    void showPopup() override {
        Global::FitComboDropDownWidth(this);
        QComboBox::showPopup();
    }
};

}  // namespace

TPamokosFilterPanel::TPamokosFilterPanel(Kind kind, QWidget* parent) : QWidget(parent) {
    const bool lessonList = kind == Kind::LessonList;
    // Only the register kind appends "2" to the names. The pickers take no suffix, which is fine
    // because only the lesson-list kind makes them.
    const QString suffix = lessonList ? QString() : QStringLiteral("2");
    // Every control is created with the panel as its Qt parent, so the panel deletes them. This is
    // why the panel must outlive the filter that holds pointers to them.
    const auto combo = [&](const char* name) {
        auto* box = new FilterComboBox(this);
        box->setObjectName(QLatin1String(name) + suffix);
        return static_cast<QComboBox*>(box);
    };
    const auto label = [&](const char* name) {
        auto* text = new QLabel(this);
        text->setObjectName(QLatin1String(name) + suffix);
        return text;
    };
    const auto picker = [&](const char* name) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        // The format is read from the default locale once, here. A later locale change does not
        // reformat the pickers.
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        return edit;
    };

    LbSemestras = label("LbSemestras");
    CbMetai = combo("CbMetai");
    CbSemestrai = combo("CbSemestrai");
    LbTikslineKlase = label("LbTikslineKlase");
    CbTikslinesKlases = combo("CbTikslinesKlases");
    LbDisciplina = label("LbDisciplina");
    CbDiscGrupes = combo("CbDiscGrupes");
    CbDisciplinos = combo("CbDisciplinos");
    LbLygis = label("LbLygis");
    CbLygiai = combo("CbLygiai");
    LbAddKlaseGrupe = label("LbAddKlaseGrupe");
    CbKlasesGrupes = combo("CbKlasesGrupes");
    LbPamokosTipas = label("LbPamokosTipas");
    CbPamokosTipai = combo("CbPamokosTipai");
    // In the register kind these five members stay nullptr.
    if (lessonList) {
        LbMokytojas = label("LbMokytojas");
        CbMokytojai = combo("CbMokytojai");
        LbLaikotarpis = label("LbLaikotarpis");
        EdPamokosNuo = picker("EdPamokosNuo");
        EdPamokosIki = picker("EdPamokosIki");
    }

    // The grid has four rows and five columns. Labels sit in columns 0 and 3, and the
    // class-or-group and lesson-type combos span columns 1 to 2.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(LbSemestras, 0, 0);
    grid->addWidget(CbMetai, 0, 1);
    grid->addWidget(CbSemestrai, 0, 2);
    grid->addWidget(LbTikslineKlase, 0, 3);
    grid->addWidget(CbTikslinesKlases, 0, 4);
    grid->addWidget(LbDisciplina, 1, 0);
    grid->addWidget(CbDiscGrupes, 1, 1);
    grid->addWidget(CbDisciplinos, 1, 2);
    grid->addWidget(LbLygis, 1, 3);
    grid->addWidget(CbLygiai, 1, 4);
    grid->addWidget(LbAddKlaseGrupe, 2, 0);
    grid->addWidget(CbKlasesGrupes, 2, 1, 1, 2);
    grid->addWidget(LbPamokosTipas, 3, 0);
    grid->addWidget(CbPamokosTipai, 3, 1, 1, 2);
    // In the register kind, columns 3 and 4 of rows 2 and 3 stay empty.
    if (lessonList) {
        grid->addWidget(LbMokytojas, 2, 3);
        grid->addWidget(CbMokytojai, 2, 4);
        grid->addWidget(LbLaikotarpis, 3, 3);
        auto* dates = new QHBoxLayout;
        dates->addWidget(EdPamokosNuo);
        dates->addWidget(EdPamokosIki);
        grid->addLayout(dates, 3, 4);
    }
    // Only the combo columns stretch, so the label columns keep the width of their text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);

    ApplyLanguage();
}

void TPamokosFilterPanel::ApplyLanguage() {
    // A null label is skipped, so the same captions work for both kinds.
    const auto caption = [](QLabel* label, int text) {
        if (label) label->setText(Lng(text));
    };
    caption(LbSemestras, 25);
    caption(LbTikslineKlase, 26);
    caption(LbMokytojas, 27);
    caption(LbDisciplina, 28);
    caption(LbAddKlaseGrupe, 29);
    caption(LbLygis, 30);
    caption(LbPamokosTipas, 31);
    caption(LbLaikotarpis, 32);
}

std::unique_ptr<TPamokosFilter> TPamokosFilterPanel::CreateFilter(TPamokosFilterOnFilterChanged* listener,
                                                                  int semesterId) const {
    // The register kind's null teacher combo and pickers go through unchanged; the filter accepts
    // them as absent.
    return std::make_unique<TPamokosFilter>(listener, CbTikslinesKlases, CbMetai, CbSemestrai, CbKlasesGrupes,
                                            CbDiscGrupes, CbDisciplinos, CbLygiai, CbMokytojai, CbPamokosTipai,
                                            EdPamokosNuo, EdPamokosIki, semesterId);
}
