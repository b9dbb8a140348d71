// SPDX-License-Identifier: MIT
// Draws the program's own artwork into one folder: the about window's picture,
// the cursor of its link fields, and the three window icons at every size asked
// for, laid out as hicolor/NxN/apps/NAME.png like an icon theme and beside each as
// NAME.bmp, which the program reads; and the program's icon for Windows,
// dornavey-animation.ico, with every size up to 256 pixels.
// Runs headless at build time: plain QImage painting needs no application object.

#include "aboutpicture.h"
#include "alphabmp.h"
#include "iconfile.h"
#include "icons.h"
#include "linkcursor.h"

#include "formats/bytewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <utility>

namespace {

bool savePng(const QImage &image, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name);
    const bool written = out.mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
    if (!written)
        std::fprintf(stderr, "dornavey-artgen: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return written;
}

bool saveBytes(const QByteArray &bytes, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name);
    const bool written = formats::writeFile(path, bytes);
    if (!written)
        std::fprintf(stderr, "dornavey-artgen: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: dornavey-artgen OUTDIR ICONSIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    bool ok = savePng(artgen::drawAboutPicture(), out, QStringLiteral("about.png"));
    ok = savePng(artgen::drawLinkCursor(), out, QStringLiteral("linkcursor.png")) && ok;
    QList<QImage> windowsIcon;
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "dornavey-artgen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("hicolor/%1x%1/apps/").arg(size);
        const QImage mainIcon = artgen::drawMainIcon(size);
        if (size <= 256)
            windowsIcon.append(mainIcon);
        const QList<std::pair<QImage, QString>> icons{
                {mainIcon, QStringLiteral("dornavey-animation")},
                {artgen::drawFolderIcon(size), QStringLiteral("dornavey-animation-folder")},
                {artgen::drawAboutIcon(size), QStringLiteral("dornavey-animation-about")}};
        for (const auto &[icon, name] : icons) {
            ok = savePng(icon, out, apps + name + QStringLiteral(".png")) && ok;
            ok = saveBytes(artgen::alphaBmp(icon), out, apps + name + QStringLiteral(".bmp")) && ok;
        }
    }
    ok = saveBytes(artgen::iconFile(windowsIcon), out, QStringLiteral("dornavey-animation.ico")) && ok;
    return ok ? 0 : 1;
}
