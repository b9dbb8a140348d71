// Draws the program's own artwork into one folder: the about window's picture,
// the cursor of its link fields, and the three window icons at every size asked
// for, laid out as hicolor/NxN/apps/NAME.png like an icon theme.
// Runs headless at build time: plain QImage painting needs no application object.

#include "aboutpicture.h"
#include "icons.h"
#include "linkcursor.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool savePng(const QImage &image, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name);
    const bool written = out.mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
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
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "dornavey-artgen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("hicolor/%1x%1/apps/").arg(size);
        ok = savePng(artgen::drawMainIcon(size), out, apps + QStringLiteral("dornavey-animation.png")) && ok;
        ok = savePng(artgen::drawFolderIcon(size), out, apps + QStringLiteral("dornavey-animation-folder.png"))
             && ok;
        ok = savePng(artgen::drawAboutIcon(size), out, apps + QStringLiteral("dornavey-animation-about.png")) && ok;
    }
    return ok ? 0 : 1;
}
