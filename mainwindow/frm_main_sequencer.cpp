#include "mainwindow/frm_main.h"

#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "platform/intervaltimer.h"
#include "platform/loadpicture.h"
#include "platform/picturebox.h"

#include <QPixmap>

using namespace mod_media;

void frm_main::Picture1_Click()
{
    Timer1->setEnabled(true);
}

// One frame a tick, read from disk each time. The character's table says on
// which tick its cue starts: before that tick's frame is loaded, or once it is in view.
void frm_main::Timer1_Timer()
{
    if (cueBeforeLoading(curchar, framenum))
        playcharsound();
    const QString stem = stemOf(curchar);
    const qint16 shown = framenum;
    try {
        Picture1->setPicture(platform::loadPicture(framePath(mediapath, stem, framenum)));
    } catch (const platform::LoadError &) {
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
