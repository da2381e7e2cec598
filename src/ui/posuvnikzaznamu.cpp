#include "ui/posuvnikzaznamu.h"

#include <QKeyEvent>

PosuvnikZaznamu::PosuvnikZaznamu(QWidget* rodic)
    : QScrollBar(Qt::Horizontal, rodic)
{
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
}

void PosuvnikZaznamu::keyPressEvent(QKeyEvent* e)
{
    // Qt's scroll bar steps Left forward and Right back (its controls are inverted, for the
    // wheel's sake); the other keys it steps as its arrows do.
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        triggerAction(e->key() == Qt::Key_Right ? SliderSingleStepAdd : SliderSingleStepSub);
        e->accept();
        return;
    }
    QScrollBar::keyPressEvent(e);
}
