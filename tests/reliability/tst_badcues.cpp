#include "corpus/cuecases.h"
#include "files.h"
#include "hearing.h"
#include "wavfile.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int outputRate = 44100;
constexpr int quietFrequency = 441;
constexpr int quietCycles = 882; // 2 s

const QList<corpus::CueCase> &cases()
{
    static const QList<corpus::CueCase> all = corpus::cueCases(hearing::loud);
    return all;
}

}

// Every cue of the corpus through the real player on SDL's disk driver, which writes
// what it would play to a file, with no sound server involved.
class tst_badcues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsOrStaysSilent_data();
    void playsOrStaysSilent();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // The device's file is whole once the device has closed after the cue.
    bool waitForClose();
    QByteArray output() const;

    QTemporaryDir dir;
    std::unique_ptr<platform::SoundPlayer> player;
};

void tst_badcues::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("device.raw")));
}

void tst_badcues::init()
{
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

bool tst_badcues::waitForClose()
{
    return QTest::qWaitFor([&] { return player->isDeviceOpen(); }, 10000)
        && QTest::qWaitFor([&] { return !player->isDeviceOpen(); }, 10000);
}

QByteArray tst_badcues::output() const
{
    QFile device(dir.filePath("device.raw"));
    return device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray();
}

void tst_badcues::playsOrStaysSilent_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << i;
}

void tst_badcues::playsOrStaysSilent()
{
    QFETCH(int, index);
    const corpus::CueCase &cue = cases()[index];
    const QString path = dir.filePath(QStringLiteral("case%1.wav").arg(index));
    QVERIFY(cue.make(path));

    if (cue.playable) {
        player->play(path);
        QVERIFY(waitForClose());
        const QList<hearing::Stretch> heard = hearing::listen(output());
        QCOMPARE(hearing::levels(heard), "l");
        QVERIFY2(qAbs(hearing::cycles(heard, 'l') - corpus::toneCycles) <= 2,
                 qPrintable(QString::number(hearing::cycles(heard, 'l'))));
        // At the wrong rate the same cycles would take longer or shorter; the output is stereo.
        const double seconds = double(corpus::toneCycles) / corpus::toneFrequency;
        const double sounding = double(hearing::span(heard, 'l')) / 2 / outputRate;
        QVERIFY2(qAbs(sounding - seconds) < 0.01, qPrintable(QString::number(sounding)));
        return;
    }

    // Played over a long cue, so that it shows: that cue stops and nothing follows.
    const wav::Format plain;
    player->play(write(QStringLiteral("quiet.wav"),
                       wav::file(plain, wav::tone(plain, quietFrequency, quietCycles, hearing::quiet))));
    QTRY_VERIFY_WITH_TIMEOUT(hearing::levels(hearing::listen(output())).contains('q'), 10000);
    player->play(path);
    QVERIFY(waitForClose());
    const QList<hearing::Stretch> heard = hearing::listen(output());
    QCOMPARE(hearing::levels(heard), "q");
    QVERIFY(hearing::cycles(heard, 'q') < quietCycles / 2);

    // Nor is the player stuck on it.
    player->play(write(QStringLiteral("loud.wav"),
                       wav::file(plain, wav::tone(plain, corpus::toneFrequency, corpus::toneCycles,
                                                  hearing::loud))));
    QVERIFY(waitForClose());
    QCOMPARE(hearing::levels(hearing::listen(output())), "l");
}

QTEST_GUILESS_MAIN(tst_badcues)
#include "tst_badcues.moc"
