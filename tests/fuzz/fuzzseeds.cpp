// SPDX-License-Identifier: MIT
// Writes the test corpus's files of one kind into a folder, as a fuzz target's seeds:
// `fuzzseeds pictures FOLDER` or `fuzzseeds cues FOLDER`. Only regular files small
// enough for a fuzzer's inputs are kept; what is no file (a FIFO, a link) is left out.
#include "corpus/cuecases.h"
#include "corpus/picturecases.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 largestSeed = 64 << 10;

void keep(const QString &name, const MakeFile &make, const QTemporaryDir &scratch, const QDir &seeds)
{
    static int count = 0;
    const QString made = scratch.filePath(QString::number(count));
    if (!make(made))
        return;
    const QFileInfo file(made);
    if (file.isFile() && !file.isSymLink() && file.size() <= largestSeed) {
        QString seed = QStringLiteral("%1-%2").arg(count, 3, 10, QLatin1Char('0')).arg(name);
        seed.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
        QFile::remove(seeds.filePath(seed));
        QFile::copy(made, seeds.filePath(seed));
    }
    ++count;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString kind = arguments.value(1);
    if (arguments.size() != 3 || (kind != QLatin1String("pictures") && kind != QLatin1String("cues"))) {
        std::fprintf(stderr, "usage: fuzzseeds pictures|cues FOLDER\n");
        return 2;
    }
    QDir seeds(arguments.value(2));
    QTemporaryDir scratch;
    if (!seeds.mkpath(QStringLiteral(".")) || !scratch.isValid()) {
        std::fprintf(stderr, "fuzzseeds: cannot write into %s\n", qPrintable(seeds.path()));
        return 1;
    }
    if (kind == QLatin1String("pictures")) {
        for (const corpus::PictureCase &picture : corpus::pictureCases())
            keep(QString::fromUtf8(picture.name), picture.make, scratch, seeds);
    } else {
        for (const corpus::CueCase &cue : corpus::cueCases(0.5))
            keep(QString::fromUtf8(cue.name), cue.make, scratch, seeds);
    }
    return 0;
}
