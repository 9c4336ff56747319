#include "messaging/Tskelbimai.h"

#include <QAbstractButton>
#include <algorithm>

#include "core/App.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Dbguard.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"

namespace {

// A query on the login connection, or none when it cannot be made.
QueryPtr NewLoginQuery() {
    QueryPtr query(new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().LoginConnection)));
    if (!query->IsValid() || !query->DataSource) query.reset();
    return query;
}

}  // namespace

TSkelbimai::TSkelbimai(QWidget* owner, int semesterId, TSarnDBGridC* grid, QAbstractButton* previousPage,
                       QAbstractButton* nextPage)
    : Owner(owner), Grid(grid), PreviousPage(previousPage), NextPage(nextPage) {
    GuardedVoid("TSkelbimai::TSkelbimai(TFormDienynas* Owner, int SemestrasID, ...)", nullptr, [&] {
        ListQuery = NewLoginQuery();
        WorkQuery = NewLoginQuery();
        if (Grid && ListQuery) ListQuery->DataSource->BindGrid(Grid);
        Hooks = std::make_unique<QObject>();
        if (PreviousPage)
            QObject::connect(PreviousPage, &QAbstractButton::clicked, Hooks.get(),
                             [this] { LoadAnnouncementPage(std::max(CurrentOffset - PageSize, 0)); });
        if (NextPage)
            QObject::connect(NextPage, &QAbstractButton::clicked, Hooks.get(),
                             [this] { LoadAnnouncementPage(CurrentOffset + PageSize); });
    });
    SemestrasID = semesterId;
}

TSkelbimai::~TSkelbimai() {
    GuardedVoid("TSkelbimai::~TSkelbimai()", "Important, may cause memory leaks.", [&] {
        if (Grid && ListQuery && Grid->model() == ListQuery->DataSource) Grid->setModel(nullptr);
        Hooks.reset();  // the page buttons' connections go with it
        ListQuery.reset();
        WorkQuery.reset();
    });
    SemestrasID = 0;
}

void TSkelbimai::LoadAnnouncementPage(int offset) {
    CurrentOffset = std::max(offset, 0);
    RequestedOffsets.push_back(CurrentOffset);
    // Nothing is listed yet: no page before the first, none after the last.
    if (PreviousPage) PreviousPage->setEnabled(CurrentOffset > 0);
    if (NextPage) NextPage->setEnabled(false);
}

void RegisterAnnouncementsForRegisterWindow() {
    DienynasServices().Announcements = [](QWidget* owner, int semesterId, TSarnDBGridC* grid,
                                          QAbstractButton* previousPage, QAbstractButton* nextPage) {
        return std::make_unique<TSkelbimai>(owner, semesterId, grid, previousPage, nextPage);
    };
}
