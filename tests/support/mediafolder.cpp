#include "mediafolder.h"

#include "files.h"
#include "wavfile.h"

#include "core/mediafiles.h"
#include "core/mod_media.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

MediaFolder::MediaFolder()
{
    QDir(m_root.path()).mkdir(QStringLiteral("media"));
}

QString MediaFolder::mediaFolder() const
{
    return m_root.path() + QStringLiteral("/media");
}

QString MediaFolder::mediapath() const
{
    return mediaFolder() + QLatin1Char('/');
}

QColor MediaFolder::frameColour(qint16 character, int frame)
{
    return QColor(40 * character, 10 * frame, 200);
}

int MediaFolder::frameShown(const QPixmap &picture, qint16 character)
{
    if (picture.isNull())
        return -1;
    const QColor seen = picture.toImage().pixelColor(0, 0);
    for (int frame = 0; frame < mod_media::frameCount(character); ++frame) {
        if (seen == frameColour(character, frame))
            return frame;
    }
    return -1;
}

void MediaFolder::writeFrames(qint16 character)
{
    const QString stem = mod_media::stemOf(character);
    for (int frame = 0; frame < mod_media::frameCount(character); ++frame) {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(frameColour(character, frame));
        image.save(mod_media::framePath(mediapath(), stem, frame), "BMP");
    }
}

void MediaFolder::writeSound(qint16 character)
{
    // A tenth of a second of a quiet tone: any playable PCM WAV will do.
    const wav::Format format;
    writeFile(mod_media::soundPath(mediapath(), mod_media::stemOf(character)),
              wav::file(format, wav::tone(format, 441, 44, 0.1)));
}

void MediaFolder::writeAll()
{
    for (qint16 character : {mod_media::pirrow, mod_media::lundek}) {
        writeFrames(character);
        writeSound(character);
    }
}

void MediaFolder::remove(const QString &fileName)
{
    QFile::remove(mediapath() + fileName);
}
