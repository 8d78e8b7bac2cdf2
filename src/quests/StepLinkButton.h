#pragma once

#include "quests/QuestLinks.h"

#include <QAbstractButton>
#include <QList>
#include <QRect>

// A name in a step box that leads somewhere. The box draws the name itself
// (underlined, in the link colour), so the box looks and wraps as any other;
// this button lies over the name, takes the pointer, Tab, Enter and Space,
// and is what accessibility tools see, named by the name. It draws only a
// focus frame and a light shade under the pointer.
class StepLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    StepLinkButton(const QuestLink& link, QWidget* parent);

    const QuestLink& link() const { return m_link; }

    // Lays the button over the name: one box per line the name spans, in the
    // parent's coordinates. No box hides the button.
    void place(const QList<QRect>& boxes);
    // The boxes, in the button's own coordinates.
    const QList<QRect>& boxes() const { return m_boxes; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QuestLink m_link;
    QList<QRect> m_boxes;
};
