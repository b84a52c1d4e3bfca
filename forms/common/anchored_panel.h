#pragma once
// A bar panel whose child widgets keep a fixed place: either measured from
// the left edge (where they are put), or at a fixed distance between their
// right edge and the panel's right edge whatever the panel's width.

#include <QFrame>
#include <QList>

class AnchoredPanel : public QFrame {
public:
    explicit AnchoredPanel(QWidget *parent = nullptr);

    // Keeps `rightGap` pixels between the widget's right edge and the panel's
    // right edge; the widget's top and size stay as they are.
    void anchorRight(QWidget *widget, int rightGap);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    struct Anchor {
        QWidget *widget;
        int rightGap;
    };
    QList<Anchor> anchors_;
};
