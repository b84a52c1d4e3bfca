#include "forms/main_form.h"

#include <QTimer>

void TMainForm::Timer1Timer()
{
    // Stopped first and never started again: the sequence runs once.
    Timer1->stop();
}
