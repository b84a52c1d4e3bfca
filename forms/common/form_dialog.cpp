#include "forms/common/form_dialog.h"

#include <QKeyEvent>

void FormDialog::reject()
{
    done(2);
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // QDialog would end the window on Esc and press a button on Enter.
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}
