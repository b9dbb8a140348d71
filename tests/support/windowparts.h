// SPDX-License-Identifier: MIT
#pragma once

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"

#include <QWidget>

// The main window's picture box and timer, which most tests look at, by their names.
inline controls::PictureBox *picture1Of(const QWidget *window)
{
    return controls::findControl<controls::PictureBox>(window, "Picture1");
}

inline controls::IntervalTimer *timer1Of(const QWidget *window)
{
    return controls::findControl<controls::IntervalTimer>(window, "Timer1");
}
