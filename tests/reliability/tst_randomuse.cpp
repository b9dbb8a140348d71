// SPDX-License-Identifier: MIT
#include "randomuse/event.h"
#include "randomuse/session.h"

#include <QApplication>
#include <QTest>

#include <random>

namespace {

constexpr int episodeLength = 500;
constexpr int eventsPerSeed = 25000;

QtMessageHandler testMessages = nullptr;

// The offscreen platform says, for nearly every window shown, that it cannot raise it
// or pass its size hints on; thousands of those would bury the figures.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        testMessages(type, context, text);
}

}

// Long random sessions of clicks, ticks, commands, the folder dialog and media that
// come and go, against a model of what the user should see and hear. A session that
// differs is shrunk to the fewest events that still show the difference.
// DORNAVEY_RANDOM_SEED=n runs seed n alone; DORNAVEY_RANDOM_EVENTS=n runs n events a seed.
class tst_randomuse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void agreesWithTheModel_data();
    void agreesWithTheModel();
};

void tst_randomuse::initTestCase()
{
    testMessages = qInstallMessageHandler(withoutPlatformNotes);
}

void tst_randomuse::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_randomuse::agreesWithTheModel_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("events");
    bool sized = false;
    const int events = qEnvironmentVariableIntValue("DORNAVEY_RANDOM_EVENTS", &sized);
    const int length = sized && events > 0 ? events : eventsPerSeed;
    bool given = false;
    const int seed = qEnvironmentVariableIntValue("DORNAVEY_RANDOM_SEED", &given);
    if (given) {
        QTest::addRow("seed %d", seed) << quint32(seed) << length;
        return;
    }
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::addRow("seed %u", seed) << seed << length;
}

void tst_randomuse::agreesWithTheModel()
{
    QFETCH(quint32, seed);
    QFETCH(int, events);

    qsizetype done = 0;
    int beeps = 0;
    qsizetype messages = 0;
    qsizetype cues = 0;
    for (quint32 episode = 0; done < events; ++episode) {
        std::seed_seq seeds{seed, episode};
        std::mt19937 random(seeds);
        const randomuse::Episode run
            = randomuse::runEpisode(random, std::min<qsizetype>(episodeLength, events - done));
        done += run.events;
        beeps += run.beeps;
        messages += run.messages;
        cues += run.cues;
        if (!run.divergence)
            continue;

        const randomuse::Divergence shortest = randomuse::shrink(*run.divergence, 3000);
        QString report = QStringLiteral("Seed %1, episode %2, after %3 events of the seed. "
                                        "The shortest sequence that shows it:\n")
                             .arg(seed)
                             .arg(episode)
                             .arg(done);
        for (qsizetype i = 0; i < shortest.events.size(); ++i)
            report += QStringLiteral("  %1. %2\n").arg(i + 1).arg(describe(shortest.events[i]));
        report += QStringLiteral("Then:\n  ") + shortest.differences.join(QStringLiteral("\n  "));
        QFAIL(qPrintable(report));
    }
    qInfo("%lld events: %d beeps, %lld message boxes, %lld cues", qlonglong(done), beeps,
          qlonglong(messages), qlonglong(cues));
}

QTEST_MAIN(tst_randomuse)
#include "tst_randomuse.moc"
