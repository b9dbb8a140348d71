// SPDX-License-Identifier: MIT
#include "mainwindow/frm_main.h"

#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "platform/sound.h"

using namespace mod_media;

void frm_main::Picture1_Click()
{
    Timer1->setEnabled(true);
    // Nothing the user sees: the run's cue, a tick or two away, then finds the sound
    // device open instead of waiting for it.
    platform::prepareSound();
}

// One frame a tick, read from disk each time. A character's cue starts on one
// tick of the run, before that tick's frame loads or once it is in view.
void frm_main::Timer1_Timer()
{
    if (cueBeforeLoading(curchar, framenum))
        playcharsound();
    const QString stem = stemOf(curchar);
    const qint16 shown = framenum;
    if (!Picture1->load(framePath(mediapath, stem, framenum))) {
        pictureFailed();
        return;
    }
    ++framenum;
    if (framenum == frameCount(curchar)) {
        framenum = 0;
        Timer1->setEnabled(false);
    }
    if (cueAfterShowing(curchar, shown))
        playcharsound();
}
