#pragma once
// The announcements controller of the register window's announcements tab, in its least form:
// it makes its two queries on the login connection, binds the tab's grid to the first and the
// two page buttons to itself, and records the pages asked of it; the list itself (its statement,
// the paging by result size, opening, writing and deleting announcements) comes with the
// announcement unit that replaces this one under the same name, constructor and factory.
//
//   auto announcements = std::make_unique<TSkelbimai>(registerWindow, 0, GridSkelbimai,
//                                                     BtAtgalSkelb, BtPirmynSkelb);
//   announcements->LoadAnnouncementPage(0);
//
// The register window makes it through DienynasServices().Announcements, which
// RegisterAnnouncementsForRegisterWindow fills at start-up.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "core/GlobalLoaders.h"
#include "register/Dienynasservices.h"

class QAbstractButton;
class QWidget;
class TSarnDBGridC;

class TSkelbimai : public TAbsAnnouncements {
public:
    // owner: the register window (not owned); grid and buttons belong to it and outlive this.
    TSkelbimai(QWidget* owner, int semesterId, TSarnDBGridC* grid, QAbstractButton* previousPage,
               QAbstractButton* nextPage);
    // Unbinds the grid and the buttons and releases both queries.
    ~TSkelbimai() override;
    TSkelbimai(const TSkelbimai&) = delete;
    TSkelbimai& operator=(const TSkelbimai&) = delete;

    void LoadAnnouncementPage(int offset) override;

    static constexpr int PageSize = 20;
    int CurrentOffset = 0;
    std::vector<int> RequestedOffsets;  // every page asked for, in order, each offset from 0

private:
    QPointer<QWidget> Owner;
    QPointer<TSarnDBGridC> Grid;
    QPointer<QAbstractButton> PreviousPage;
    QPointer<QAbstractButton> NextPage;
    QueryPtr ListQuery;  // bound to the grid
    QueryPtr WorkQuery;
    std::unique_ptr<QObject> Hooks;  // context of the page buttons' connections
};

// Makes the register window's announcements factory build TSkelbimai (start-up calls it once).
void RegisterAnnouncementsForRegisterWindow();
