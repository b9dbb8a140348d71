// SPDX-License-Identifier: MIT
#include "caserows.h"
#include "files.h"
#include "loudcuecases.h"
#include "playout.h"
#include "sinkrecording.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// What the process holds open: each descriptor, with the file, socket or pipe behind it.
// Another process may rename or remove a file the test inherited, so only the
// descriptors themselves are compared.
QMap<int, QString> openFiles()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    QMap<int, QString> open;
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open.insert(fd.toInt(), QFile::symLinkTarget(fds.filePath(fd)));
    return open;
}

}

// A character whose cue is broken is clicked again and again: each click hands the
// player a cue it refuses, and the process must not hold one more file for it. With
// a low limit on open files the program would otherwise die after a few dozen clicks.
class tst_refusedcues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void refusedCueLeavesNoFileOpen_data();
    void refusedCueLeavesNoFileOpen();

private:
    // Plays path, as a click does, then has the device opened and closed again: paced
    // so, most clicks reach the player one by one instead of replacing each other.
    bool click(platform::SoundPlayer &player, const QString &path);

    QTemporaryDir dir;
    std::unique_ptr<SinkRecording> sink;
    QString goodCue;
};

void tst_refusedcues::initTestCase()
{
    QVERIFY(dir.isValid());
    sink = std::make_unique<SinkRecording>(dir.path());
    QVERIFY(sink->start());
    const wav::Format plain;
    goodCue = dir.filePath(QStringLiteral("good.wav"));
    QVERIFY(writeFile(goodCue, wav::file(plain, wav::tone(plain, corpus::toneFrequency, 10,
                                                          hearing::loud))));
}

bool tst_refusedcues::click(platform::SoundPlayer &player, const QString &path)
{
    const int closes = player.deviceCloses();
    player.play(path);
    player.prepare();
    return QTest::qWaitFor([&] { return player.deviceCloses() > closes; }, 20000);
}

void tst_refusedcues::refusedCueLeavesNoFileOpen_data()
{
    addCaseRows("index", loudCueCases(), [](const corpus::CueCase &cue) { return !cue.playable; });
}

void tst_refusedcues::refusedCueLeavesNoFileOpen()
{
    QFETCH(int, index);
    const QString path = dir.filePath(QStringLiteral("case%1.wav").arg(index));
    QVERIFY(loudCueCases()[index].make(path));

    // Closed at once after each cue, so that the files are counted with the device shut.
    platform::SoundPlayer player(0ms);
    // The first cue loads SDL, which keeps what it needs for good; once it has played
    // out, the player is idle.
    QVERIFY(playOut(player, goodCue));
    const QMap<int, QString> before = openFiles();
    for (int clicks = 0; clicks < 10; ++clicks)
        QVERIFY(click(player, path));
    // The last click may still be under way; a file it leaked stays open for good.
    QMap<int, QString> after;
    const auto gained = [&] {
        QStringList more;
        for (auto fd = after.cbegin(); fd != after.cend(); ++fd) {
            if (!before.contains(fd.key()))
                more.append(fd.value());
        }
        return more.join(u' ');
    };
    QTRY_VERIFY2_WITH_TIMEOUT((after = openFiles()).keys() == before.keys(),
                              qPrintable(QStringLiteral("open after the clicks, and not before: ")
                                         + gained()),
                              5000);
}

QTEST_GUILESS_MAIN(tst_refusedcues)
#include "tst_refusedcues.moc"
