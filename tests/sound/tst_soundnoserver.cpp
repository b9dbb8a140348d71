#include "wavfixture.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// When there is no sound to be had, the program must not notice.
class SoundNoServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playAndDestructionReturnWhileTheServerNeverAnswers();
    void nothingOnStderrWithoutASoundDevice();

private:
    QTemporaryDir dir;
    QString cue;
};

void SoundNoServerTest::initTestCase()
{
    QVERIFY(dir.isValid());
    cue = dir.filePath("pirrow.wav");
    QVERIFY(wavfixture::write(cue, wavfixture::wav(wavfixture::toneSamples(441, 441, 0.5))));
}

// A server that accepts the connection and never answers holds SDL's device open for half
// a minute or more.
void SoundNoServerTest::playAndDestructionReturnWhileTheServerNeverAnswers()
{
    QLocalServer server;
    QVERIFY(server.listen(dir.filePath("silent")));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(server.fullServerName()));
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    QTimer ticker;
    QSignalSpy ticks(&ticker, &QTimer::timeout);
    ticker.start(10);

    auto player = std::make_unique<platform::SoundPlayer>();
    player->play(cue);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 20000);
    QLocalSocket *const worker = server.nextPendingConnection();

    // The worker waits on the server, which the test does not answer, while ticks go on.
    const qsizetype before = ticks.count();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= before + 20, 20000);
    QCOMPARE(worker->state(), QLocalSocket::ConnectedState);
    QVERIFY(!player->isDeviceOpen());

    player->play(cue);
    player.reset();
    const qsizetype afterReset = ticks.count();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= afterReset + 5, 20000);
    // Still connected: destruction did not wait for the worker to give up.
    QCOMPARE(worker->state(), QLocalSocket::ConnectedState);
}

// With no server SDL falls back to ALSA, which finds no card; that is no news for the user.
void SoundNoServerTest::nothingOnStderrWithoutASoundDevice()
{
    const QString noCards = dir.filePath("no-cards.conf");
    QVERIFY(wavfixture::write(noCards, {}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("SDL_AUDIODRIVER");
    env.insert("PULSE_SERVER", "unix:" + dir.filePath("nobody-listens"));
    env.insert("ALSA_CONFIG_PATH", noCards);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(PLAYCUE, {cue});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(SoundNoServerTest)
#include "tst_soundnoserver.moc"
