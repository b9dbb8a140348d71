// SPDX-License-Identifier: MIT
// Any bytes as a picture file, through the program's own loader: it may refuse them, but
// must not crash, hang, leak or read out of bounds, and what it shows keeps to the
// size limit the loader promises.
#include "files/loadpicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString picturePath;

// Qt's readers warn of damaged files; that is no finding, and printing it slows the run.
void dropWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "picture_fuzzer";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // As the program's start does.
    files::setDecodingLimit();
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    picturePath = folder.filePath(QStringLiteral("pirrow3.bmp"));
    qInstallMessageHandler(dropWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(picturePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    const std::optional<QPixmap> picture = files::loadPicture(picturePath);
    // 256 MiB at four bytes a pixel.
    if (picture && (picture->isNull() || qint64(picture->width()) * picture->height() > (qint64(64) << 20)))
        std::abort();
    return 0;
}
