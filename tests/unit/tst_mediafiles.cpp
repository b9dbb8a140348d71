// SPDX-License-Identifier: MIT
#include "core/mediafiles.h"
#include "core/mod_media.h"

#include <QDir>
#include <QTest>

using namespace mod_media;

// Compares the paths built by the media path functions with the exact strings expected. The
// functions are already called while the table is filled, so each row holds a finished result
// beside its expected text, and the test itself only compares the two.
class tst_mediafiles : public QObject
{
    Q_OBJECT

private slots:
    void paths_data();
    void paths();
};

void tst_mediafiles::paths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // The separators that the paths add are the system's; folders come as they are.
    const QString sep = QDir::separator();
    // Kept for the next row, which builds a picture path on top of this result.
    const QString toys = programMediaPath(QStringLiteral("/opt/toys"));
    QTest::newRow("media folder beside the program") << toys << "/opt/toys" + sep + "media" + sep;
    QTest::newRow("rest picture there") << restPicturePath(toys, stemOf(pirrow))
                                        << "/opt/toys" + sep + "media" + sep + "pirrow3.bmp";
    // The separator is added even after a root folder that already ends in one, so with "/" as
    // separator the result is "//media/".
    QTest::newRow("program in the root folder") << programMediaPath(QStringLiteral("/"))
                                                << "/" + sep + "media" + sep;
    QTest::newRow("chosen root folder") << chosenMediaPath(QStringLiteral("/")) << "/" + sep;
    QTest::newRow("chosen folder") << chosenMediaPath(QStringLiteral("/home/ann/pics"))
                                   << "/home/ann/pics" + sep;
    // The folder passed in must already end in its separator, as none is added here. The frame
    // number follows the stem directly, without padding.
    QTest::newRow("Lundek frame 10") << framePath(QStringLiteral("/pics/"), stemOf(lundek), 10)
                                     << "/pics/lundek10.bmp";
    QTest::newRow("Pirrow frame 0") << framePath(QStringLiteral("/pics/"), stemOf(pirrow), 0)
                                    << "/pics/pirrow0.bmp";
    // The rest picture is the character's last frame, number 12 for Lundek and 3 for Pirrow.
    QTest::newRow("Lundek rest picture") << restPicturePath(QStringLiteral("/pics/"), stemOf(lundek))
                                         << "/pics/lundek12.bmp";
    QTest::newRow("Lundek sound cue") << soundPath(QStringLiteral("/pics/"), stemOf(lundek))
                                      << "/pics/lundek.wav";
    QTest::newRow("non-ASCII folder kept as it is")
        << soundPath(QStringLiteral("/home/zoë/Bilder/"), stemOf(pirrow))
        << QStringLiteral("/home/zoë/Bilder/pirrow.wav");
}

void tst_mediafiles::paths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

// Only strings are compared, so no application object is created.
QTEST_APPLESS_MAIN(tst_mediafiles)
#include "tst_mediafiles.moc"
