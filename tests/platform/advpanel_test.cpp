// The panel with a caption bar: collapsing to the bar keeps the full height for opening again.
#include "platform/AdvPanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(AdvPanel, CollapsesToItsBarAndOpensToItsFullHeightAgain) {
    TAdvPanel panel(nullptr, QStringLiteral("PanelTop"));
    panel.resize(400, 10);
    panel.SetFullHeight(185);
    auto* child = new QLabel(panel.Body());
    child->setGeometry(8, 24, 100, 16);
    panel.show();
    EXPECT_EQ(panel.CaptionBar()->objectName(), "PanelTopCaption");
    EXPECT_EQ(panel.height(), 185);

    QSignalSpy clicks(&panel, &TAdvPanel::CaptionClick);
    QTest::mouseClick(panel.CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(panel.Collapsed()) << "the owner decides what a click does";

    panel.SetCollapsed(true);
    EXPECT_EQ(panel.height(), TAdvPanel::CaptionHeight);
    EXPECT_FALSE(child->isVisible());
    panel.SetFullHeight(105);  // a new full height while collapsed waits for the opening
    EXPECT_EQ(panel.height(), TAdvPanel::CaptionHeight);
    panel.SetCollapsed(false);
    EXPECT_EQ(panel.height(), 105);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->mapTo(&panel, QPoint(0, 0)), QPoint(8, 24)) << "children count from the panel's corner";
}

}  // namespace
