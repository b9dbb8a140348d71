// SPDX-License-Identifier: MIT
#include "caserows.h"
#include "files.h"
#include "hearing.h"
#include "loudcuecases.h"
#include "playout.h"
#include "residentmemory.h"
#include "sinkrecording.h"
#include "wavfile.h"

#include "files/filenames.h"
#include "platform/linux/soundplayer/soundplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int outputRate = SinkRecording::rate;
constexpr int quietFrequency = 441;
// 10 s, so that a cue that cuts it short shows plainly even when a busy machine lets
// seconds of it play before the player gets to the cue.
constexpr int quietCycles = 4410;
// What playing a cue may add to the process, whatever the file and however long.
constexpr qint64 extraMemoryLimit = 16 << 20;

}

// Every cue of the corpus through the real player, as it reaches a sound server's null sink.
class tst_badcues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsOrStaysSilent_data();
    void playsOrStaysSilent();
    void longCuesPlayInBoundedMemory();
    void playsFromFolderNamedNotText();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // What the sink has played since the row began.
    QByteArray output() const;
    QString loudCue();
    // Fails when the process grew by more than the limit since peakFrom().
    void peakFrom();
    void peakWithinLimit(const char *what);

    bool peakKnown = false;
    qint64 before = 0;

    QTemporaryDir dir;
    std::unique_ptr<SinkRecording> sink;
    std::unique_ptr<platform::SoundPlayer> player;
};

void tst_badcues::initTestCase()
{
    QVERIFY(dir.isValid());
    sink = std::make_unique<SinkRecording>(dir.path());
    QVERIFY(sink->start());
    // SDL and its codecs come into memory with the first cue; that is no cue's doing.
    init();
    QVERIFY(playOut(*player, loudCue()));
    cleanup();
}

QString tst_badcues::loudCue()
{
    const wav::Format plain;
    return write(QStringLiteral("loud.wav"),
                 wav::file(plain, wav::tone(plain, corpus::toneFrequency, corpus::toneCycles,
                                            hearing::loud)));
}

void tst_badcues::peakFrom()
{
    peakKnown = memory::resetPeakResident();
    before = memory::residentBytes();
}

void tst_badcues::peakWithinLimit(const char *what)
{
    const qint64 after = peakKnown ? memory::peakResidentBytes() : memory::residentBytes();
    QVERIFY2(after - before <= extraMemoryLimit,
             qPrintable(QStringLiteral("%1 took %2 MB more").arg(what).arg((after - before) >> 20)));
}

void tst_badcues::init()
{
    QVERIFY(sink->restart());
    player = std::make_unique<platform::SoundPlayer>(300ms);
}

void tst_badcues::cleanup()
{
    // The next player opens the device afresh only once this one has let it go.
    QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 10000);
    player.reset();
}

QString tst_badcues::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    return writeFile(path, bytes) ? path : QString();
}

QByteArray tst_badcues::output() const
{
    return sink->recorded();
}

void tst_badcues::playsOrStaysSilent_data()
{
    addCaseRows("index", loudCueCases());
}

void tst_badcues::playsOrStaysSilent()
{
    QFETCH(int, index);
    const corpus::CueCase &cue = loudCueCases()[index];
    const QString path = dir.filePath(QStringLiteral("case%1.wav").arg(index));
    QVERIFY(cue.make(path));

    peakFrom();
    if (cue.playable) {
        QVERIFY(playOut(*player, path));
        peakWithinLimit("the cue");
        const QList<hearing::Stretch> heard = hearing::listen(output());
        QCOMPARE(hearing::levels(heard), "l");
        QVERIFY2(qAbs(hearing::cycles(heard, 'l') - corpus::toneCycles) <= 2,
                 qPrintable(QString::number(hearing::cycles(heard, 'l'))));
        // At the wrong rate the same cycles would take longer or shorter.
        const double seconds = double(corpus::toneCycles) / corpus::toneFrequency;
        const double sounding = double(hearing::span(heard, 'l')) / outputRate;
        QVERIFY2(qAbs(sounding - seconds) < 0.01, qPrintable(QString::number(sounding)));
        return;
    }

    // Played over a long cue, so that it shows: that cue stops and nothing follows.
    const wav::Format plain;
    player->play(write(QStringLiteral("quiet.wav"),
                       wav::file(plain, wav::tone(plain, quietFrequency, quietCycles, hearing::quiet))));
    QTRY_VERIFY_WITH_TIMEOUT(hearing::levels(hearing::listen(output())).contains('q'), 10000);
    QVERIFY(playOut(*player, path));
    peakWithinLimit("the cue, played over another");
    const QList<hearing::Stretch> heard = hearing::listen(output());
    QCOMPARE(hearing::levels(heard), "q");
    QVERIFY(hearing::cycles(heard, 'q') < quietCycles / 2);

    // Nor is the player stuck on it.
    QVERIFY(sink->restart());
    QVERIFY(playOut(*player, loudCue()));
    QCOMPARE(hearing::levels(hearing::listen(output())), "l");
}

// A cue of 100 s in stereo, 17 MB, plays from its start, as does another that
// replaces it; neither is held in memory whole.
void tst_badcues::longCuesPlayInBoundedMemory()
{
    const wav::Format stereo{wav::pcm, 2, 44100, 16};
    const int cycles = 100 * corpus::toneFrequency;
    const QString loud = write(
        QStringLiteral("long-loud.wav"),
        wav::file(stereo, wav::tone(stereo, corpus::toneFrequency, cycles, hearing::loud)));
    const QString quiet = write(
        QStringLiteral("long-quiet.wav"),
        wav::file(stereo, wav::tone(stereo, quietFrequency, cycles, hearing::quiet)));
    QVERIFY(!loud.isEmpty() && !quiet.isEmpty());

    peakFrom();
    player->play(loud);
    QTRY_COMPARE_WITH_TIMEOUT(hearing::levels(hearing::listen(output())), "l", 10000);
    player->play(quiet);
    QTRY_COMPARE_WITH_TIMEOUT(hearing::levels(hearing::listen(output())), "lq", 10000);
    peakWithinLimit("two long cues");

    // A short cue ends the long one, and then the device closes.
    player->play(loudCue());
    QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 10000);
    QCOMPARE(hearing::levels(hearing::listen(output())), "lql");
}

// A media folder called "caf\xe9" in Latin-1, as the program's start-up gives its path.
void tst_badcues::playsFromFolderNamedNotText()
{
    const QByteArray folder = QFile::encodeName(dir.path()) + "/caf\xe9";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const QByteArray wav = [this] {
        QFile cue(loudCue());
        return cue.open(QIODevice::ReadOnly) ? cue.readAll() : QByteArray();
    }();
    const int fd = ::open((folder + "/pirrow.wav").constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, wav.constData(), size_t(wav.size())), ssize_t(wav.size()));
    ::close(fd);

    QVERIFY(playOut(*player, files::decodeFileName(folder + "/pirrow.wav")));
    QCOMPARE(hearing::levels(hearing::listen(output())), "l");
}

QTEST_GUILESS_MAIN(tst_badcues)
#include "tst_badcues.moc"
