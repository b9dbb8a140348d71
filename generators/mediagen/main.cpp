// Draws the demo pictures and synthesizes the demo sound cues into one folder.
// Runs headless at build time: plain QImage painting needs no application object.

#include "canvas.h"
#include "cues.h"
#include "lundek.h"
#include "pirrow.h"
#include "synth.h"
#include "wavfile.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool report(bool written, const QString &path)
{
    if (!written)
        std::fprintf(stderr, "dornavey-mediagen: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dornavey-mediagen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "dornavey-mediagen: cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (int frame = 0; frame < mediagen::pirrowFrameCount; ++frame) {
        const QString path = out.filePath(QStringLiteral("pirrow%1.bmp").arg(frame));
        ok = report(mediagen::saveBmp(mediagen::drawPirrowFrame(frame), path), path) && ok;
    }
    for (int frame = 0; frame < mediagen::lundekFrameCount; ++frame) {
        const QString path = out.filePath(QStringLiteral("lundek%1.bmp").arg(frame));
        ok = report(mediagen::saveBmp(mediagen::drawLundekFrame(frame), path), path) && ok;
    }
    const QString pirrowCue = out.filePath(QStringLiteral("pirrow.wav"));
    ok = report(mediagen::writeWav(pirrowCue, mediagen::synthesizePirrowCue(), mediagen::cueSampleRate), pirrowCue)
         && ok;
    const QString lundekCue = out.filePath(QStringLiteral("lundek.wav"));
    ok = report(mediagen::writeWav(lundekCue, mediagen::synthesizeLundekCue(), mediagen::cueSampleRate), lundekCue)
         && ok;
    return ok ? 0 : 1;
}
