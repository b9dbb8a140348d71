// SPDX-License-Identifier: MIT
#include "artwork/artwork.h"

#include "appearance/deferredicon.h"

#include <QCursor>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// The macro declares rcc's function, which must not land in a namespace.
static void registerArtwork()
{
    Q_INIT_RESOURCE(artwork);
}

namespace artwork {

namespace {

void ensureRegistered()
{
    static const bool registered = (registerArtwork(), true);
    Q_UNUSED(registered);
}

// Each window icon is drawn at every size it comes in, as hicolor/NxN/apps/NAME.bmp.
QList<QSize> sizesOf(const QString &name)
{
    QList<QSize> sizes;
    QDirIterator folders(QStringLiteral(":/artwork/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (QFileInfo::exists(folder + QStringLiteral("/apps/") + name + QStringLiteral(".bmp"))) {
            const int side = QFileInfo(folder).fileName().section(u'x', 0, 0).toInt();
            sizes.append(QSize(side, side));
        }
    }
    return sizes;
}

// QIcon::addFile, QPixmap and QImage guess the format, for which Qt loads every image
// format plugin to ask it; told the format, with detection off, it does not.
QImage read(const QString &path, const QByteArray &format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Read when first drawn: a window made at start-up would otherwise decode its icon's
// every size before it is shown, and the windows made later may never show. The
// icons are BMP files with an alpha channel, so that the main window's, read at
// start-up, needs no PNG decoder. Start-up: 0.1 MiB less peak memory than PNG
// (docs/performance.md, "Start-up departures").
QIcon iconNamed(const QString &name)
{
    ensureRegistered();
    return appearance::deferredIcon([name] {
        QIcon icon;
        for (const QSize &size : sizesOf(name)) {
            icon.addPixmap(QPixmap::fromImage(
                    read(QStringLiteral(":/artwork/hicolor/%1x%1/apps/%2.bmp").arg(size.width()).arg(name),
                         QByteArrayLiteral("bmp"))));
        }
        return icon;
    });
}

}

QIcon mainIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation"));
}

QIcon folderIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation-folder"));
}

QIcon aboutIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation-about"));
}

QPixmap aboutPicture()
{
    ensureRegistered();
    return QPixmap::fromImage(read(QStringLiteral(":/artwork/about.png"), QByteArrayLiteral("png")));
}

QCursor linkCursor()
{
    ensureRegistered();
    const QImage hand = read(QStringLiteral(":/artwork/linkcursor.png"), QByteArrayLiteral("png"));
    return QCursor(QPixmap::fromImage(hand), hand.text(QStringLiteral("HotSpotX")).toInt(),
                   hand.text(QStringLiteral("HotSpotY")).toInt());
}

}
