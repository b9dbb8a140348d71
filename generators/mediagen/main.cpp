// SPDX-License-Identifier: MIT
// Draws the demo pictures and synthesizes the demo sound cues into one folder, then
// lists the names of the files it wrote, one a line, in a file of their own: the
// build's stamp, written only once every file is in place.
// Runs headless at build time: plain QImage painting needs no application object.

#include "core/characters.h"
#include "core/mediafiles.h"

#include "canvas.h"
#include "cues.h"
#include "lundek.h"
#include "pirrow.h"
#include "synth.h"
#include "monowav.h"

#include "formats/bytewriter.h"

#include <QDir>
#include <QFile>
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

QImage drawFrame(qint16 character, int frame)
{
    return character == mod_media::pirrow ? mediagen::drawPirrowFrame(frame)
                                          : mediagen::drawLundekFrame(frame);
}

std::vector<std::int16_t> synthesizeCue(qint16 character)
{
    return character == mod_media::pirrow ? mediagen::synthesizePirrowCue()
                                          : mediagen::synthesizeLundekCue();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dornavey-mediagen OUTDIR LIST\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString list = QString::fromLocal8Bit(argv[2]);
    QFile::remove(list);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "dornavey-mediagen: cannot create %s\n", argv[1]);
        return 1;
    }

    // The file names are the program's own, from its table of the characters.
    const QString folder = out.path() + QLatin1Char('/');
    bool ok = true;
    QByteArray written;
    const auto wrote = [&](bool done, const QString &path) {
        ok = report(done, path) && ok;
        written += out.relativeFilePath(path).toUtf8() + '\n';
    };
    for (const mod_media::Character &character : mod_media::characters) {
        const QString stem = QString::fromLatin1(character.stem);
        for (int frame = 0; frame < character.frames; ++frame) {
            const QString path = mod_media::framePath(folder, stem, frame);
            wrote(mediagen::saveBmp(drawFrame(character.code, frame), path), path);
        }
        const QString cue = mod_media::soundPath(folder, stem);
        const std::vector<std::int16_t> samples = synthesizeCue(character.code);
        wrote(mediagen::writeMonoWav(cue, samples, mediagen::cueSampleRate), cue);
    }
    return ok && report(formats::writeFile(list, written), list) ? 0 : 1;
}
