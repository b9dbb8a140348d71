// SPDX-License-Identifier: MIT
#include "mediafolder.h"

#include "files.h"
#include "wavfile.h"

#include "core/mediafiles.h"
#include "core/mod_media.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

MediaFolder::MediaFolder()
{
    // Everything made below the temporary root goes with it when m_root is destroyed.
    QDir(m_root.path()).mkdir(QStringLiteral("media"));
}

QString MediaFolder::mediaFolder() const
{
    return m_root.path() + QStringLiteral("/media");
}

QString MediaFolder::mediapath() const
{
    // File names are appended straight to this path, so it has to end in the separator.
    return QDir::toNativeSeparators(mediaFolder()) + QDir::separator();
}

QColor MediaFolder::frameColour(qint16 character, int frame)
{
    // Red tells the character and green the frame: frame 3 of character 2 is (80, 30, 200). Frames
    // above 25 would push green past 255 and make the colour invalid.
    return QColor(40 * character, 10 * frame, 200);
}

int MediaFolder::frameShown(const QPixmap &picture, qint16 character)
{
    if (picture.isNull())
        return -1;
    // One pixel is enough, as writeFrames() fills the whole picture with a single colour.
    const QColor seen = picture.toImage().pixelColor(0, 0);
    for (int frame = 0; frame < mod_media::frameCount(character); ++frame) {
        if (seen == frameColour(character, frame))
            return frame;
    }
    return -1;
}

QString MediaFolder::misdrawn(QWidget *box, const QImage &picture)
{
    QWidget *behind = box->parentWidget();
    // The box's geometry is in its parent's coordinates, the same ones the grab of the parent
    // uses. The box needs at least one free pixel column to its left for the background sample.
    const QRect area = box->geometry();
    // Grabs the parent rather than the box, so that the picture shows what lies behind the box
    // too. RGB32 makes every pixel opaque, which lets whole QRgb values be compared.
    const QImage drawn = behind->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Just left of the box lies what the window shows where no control is.
    const QRgb background = drawn.pixel(area.left() - 1, area.top());
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            // A picture smaller than the box leaves a margin that must show the background; a
            // larger one is compared only as far as the box reaches.
            const bool inPicture = x < picture.width() && y < picture.height();
            const QRgb expected = inPicture ? picture.pixel(x, y) : background;
            const QRgb seen = drawn.pixel(area.left() + x, area.top() + y);
            if (seen != expected) {
                // The mask drops the alpha byte, leaving six hex digits.
                return QStringLiteral("at %1,%2 of the box: #%3, not #%4 of the %5")
                    .arg(x).arg(y).arg(seen & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(inPicture ? "picture" : "background");
            }
        }
    }
    return {};
}

void MediaFolder::writeFrames(qint16 character)
{
    const QString stem = mod_media::stemOf(character);
    for (int frame = 0; frame < mod_media::frameCount(character); ++frame) {
        // BMP stores the pixels without loss, so frameShown() can compare colours exactly.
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
    // A file that is not there is no error; the result is not looked at.
    QFile::remove(mediapath() + fileName);
}
