/*
 * Keeps each anchor, and moves every anchored widget again after each resize and each new anchor.
 */
#include "forms/common/anchored_panel.h"

AnchoredPanel::AnchoredPanel(QWidget *parent) : QFrame(parent) {}

void AnchoredPanel::anchorRight(QWidget *widget, int rightGap)
{
    anchors_.append(Anchor{widget, rightGap});
    place();
}

void AnchoredPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    place();
}

void AnchoredPanel::place()
{
    // With a panel 400 wide, a gap of 10 and a widget 80 wide, x = 310.
    for (const Anchor &anchor : anchors_)
        anchor.widget->move(width() - anchor.rightGap - anchor.widget->width(), anchor.widget->y());
}
