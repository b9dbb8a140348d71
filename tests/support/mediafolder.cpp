#include "mediafolder.h"

#include "core/mediafiles.h"
#include "core/mod_media.h"

#include <QDataStream>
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
    // A tenth of a second of a quiet square wave: any playable PCM WAV will do.
    const quint32 samples = 2205;
    QByteArray pcm;
    for (quint32 i = 0; i < samples; ++i) {
        const qint16 value = (i / 25) % 2 ? 4000 : -4000;
        pcm.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    }
    QFile file(mod_media::soundPath(mediapath(), mod_media::stemOf(character)));
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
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
