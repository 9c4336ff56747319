#pragma once
// A panel with a caption bar that collapses to its bar and opens again, as the lesson card's
// header and the register window's side panels use it. Children go on Body(), which covers the
// whole panel beneath the bar, so their positions count from the panel's top-left corner with the
// bar included (a child at top 24 sits just under a 20-pixel bar):
//
//   auto* panel = new TAdvPanel(window, "PanelTop");  // also names PanelTopCaption, PanelTopBody
//   panel->SetCaption(Lng(103));
//   panel->SetFullHeight(185);
//   FormLayout::Make<QLabel>(panel->Body(), "LbFaktinisLaikas", 200, 104, 120, 17);
//   QObject::connect(panel, &TAdvPanel::CaptionClick, window, [panel] {
//       panel->SetCollapsed(!panel->Collapsed());   // the owner decides what a click does
//   });
//
// Open, the panel is its full height; collapsed, it is as high as its bar and its body is hidden.
// A panel given a full height keeps exactly that height (also inside a layout); one without it
// sizes freely while open.
#include <QFrame>
#include <QString>

class QPushButton;
class QResizeEvent;

class TAdvPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int CaptionHeight = 20;

    explicit TAdvPanel(QWidget* parent, const QString& name = QString());

    QWidget* Body() const { return BodyWidget; }
    QPushButton* CaptionBar() const { return Bar; }

    QString Caption() const;
    void SetCaption(const QString& caption);

    bool Collapsed() const { return IsCollapsed; }
    void SetCollapsed(bool collapsed);

    // The height while open; set in either state, applied at once when open.
    int FullHeight() const;
    void SetFullHeight(int height);

signals:
    // The caption bar was clicked.
    void CaptionClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyHeight();
    void UpdateGlyph();

    QPushButton* Bar = nullptr;
    QWidget* BodyWidget = nullptr;
    bool IsCollapsed = false;
    bool HeightFixed = false;  // SetFullHeight was called
    int OpenHeight = 0;        // the full height, kept while collapsed
};
