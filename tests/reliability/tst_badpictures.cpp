// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"
#include "caserows.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mod_media.h"
#include "corpus/picturecases.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#ifndef Q_OS_WIN
#include "permissionchecks.h"
#endif
#include "recording.h"
#include "residentmemory.h"
#include "shown.h"
#include "windowparts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using namespace mod_media;

namespace {

const QString incorrectPath = QStringLiteral("Incorrect path. Please select the correct folder.");
// What one load may add to the process at its peak: the file's bytes and one decode of
// its pixels, with room to spare, and never more than twice the pixels.
qint64 extraMemoryLimit(const corpus::PictureCase &picture, qint64 fileBytes)
{
    const qint64 pixels = picture.expected.sizeInBytes();
    return qMax(qint64(64) << 20, qMin(2 * pixels, fileBytes + pixels * 5 / 4 + (qint64(16) << 20)));
}

// Only the top bits of each channel: what a file of fewer bits a channel can tell. A
// see-through pixel's colour is nothing anyone sees, and the screen's copy keeps none.
QImage significant(const QImage &picture, int bits)
{
    const uint keep = 0xff & (0xff << (8 - bits));
    const bool alpha = picture.hasAlphaChannel();
    QImage kept = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (bits != 8) {
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                const QRgb colour = kept.pixel(x, y);
                kept.setPixel(x, y, qRgba(qRed(colour) & keep, qGreen(colour) & keep,
                                          qBlue(colour) & keep, qAlpha(colour)));
            }
        }
    }
    return alpha ? kept.convertToFormat(QImage::Format_ARGB32_Premultiplied) : kept;
}

const QList<corpus::PictureCase> &cases()
{
    static const QList<corpus::PictureCase> all = corpus::pictureCases();
    return all;
}

}

// Every picture of the corpus goes through the windows the way a user meets it:
// as the rest picture at start-up and at the folder dialog's OK, and as a frame.
class tst_badpictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsOrRecovers_data();
    void loadsOrRecovers();

private:
    // Media with the case in place of fileName, the program's current folder in it.
    void prepare(const corpus::PictureCase &picture, const QString &fileName);
    void startProgram();
    // Runs load and fails when it took more than limit at its peak.
    void measured(const char *what, qint64 limit, const std::function<void()> &load);
    QImage shown(const corpus::PictureCase &picture) const
    {
        return significant(picture1Of(window.get())->picture().toImage(), picture.channelBits);
    }

    QString startingFolder;
    std::unique_ptr<MediaFolder> media;
    std::unique_ptr<frm_main> window;
};

void tst_badpictures::initTestCase()
{
    // The first window loads fonts, plugins and the like; none of that is a load's doing.
    startingFolder = QDir::currentPath();
    media = std::make_unique<MediaFolder>();
    media->writeAll();
    startProgram();
    QVERIFY(window->isVisible());
    window.reset();
    media.reset();
}

void tst_badpictures::init()
{
    // The offscreen platform's own notes aside, a load says nothing, whatever the file.
#ifdef Q_OS_WIN
    // A file that another program holds open, one of the rows, keeps its folder on the disk.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support |QTemporaryDir: Unable to remove )")));
#else
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
#endif
    media = std::make_unique<MediaFolder>();
    media->writeAll();
    recording::startAfresh(media->programFolder());
}

void tst_badpictures::cleanup()
{
    window.reset();
    QDir::setCurrent(startingFolder);
    media.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_badpictures::prepare(const corpus::PictureCase &picture, const QString &fileName)
{
    media->remove(fileName);
    QVERIFY2(picture.make(media->mediapath() + fileName), picture.name);
    // The dialog's list starts in the current folder, so its OK tries the case once more.
    QDir::setCurrent(media->mediaFolder());
}

void tst_badpictures::startProgram()
{
    recording::setProgramFolder(media->programFolder());
    window = std::make_unique<frm_main>();
    window->Form_Load();
}

void tst_badpictures::measured(const char *what, qint64 limit, const std::function<void()> &load)
{
    const bool peakKnown = memory::resetPeakResident();
    const qint64 before = memory::residentBytes();
    load();
    const qint64 after
        = peakKnown ? memory::peakResidentBytes() : memory::residentBytes();
    QVERIFY2(
        after - before <= limit,
        qPrintable(QStringLiteral("%1 took %2 MB more").arg(what).arg((after - before) >> 20)));
}

void tst_badpictures::loadsOrRecovers_data()
{
    addCaseRows("index", cases());
}

void tst_badpictures::loadsOrRecovers()
{
    QFETCH(int, index);
    const corpus::PictureCase &picture = cases()[index];
    const bool valid = !picture.expected.isNull();

#ifdef Q_OS_WIN
    if (picture.unreadable)
        QSKIP("Windows keeps no read permission in a file's permission bits");
#else
    std::optional<PermissionChecks> permissions;
    if (picture.unreadable) {
        permissions.emplace();
        if (!permissions->inForce())
            QSKIP("This process may read any file and cannot give that up");
    }
#endif

    // The rest picture at start-up, and again at the dialog's OK.
    prepare(picture, QStringLiteral("pirrow3.bmp"));
    const qint64 limit
        = extraMemoryLimit(picture, QFileInfo(media->mediapath() + QStringLiteral("pirrow3.bmp")).size());
    measured("start-up", limit, [&] { startProgram(); });
    if (valid) {
        QVERIFY(window->isVisible());
        QCOMPARE(shown(picture), significant(picture.expected, picture.channelBits));
        QCOMPARE(recording::log().beeps, 0);
    } else {
        QVERIFY(!window->isVisible());
        QVERIFY(isShown(window->findfile()));
        QCOMPARE(recording::log().beeps, 1);
        QVERIFY(recording::log().messages.isEmpty());

        auto *ok = controls::findControl<QPushButton>(window->findfile(), "Command1");
        measured("OK", limit, [&] { ok->click(); });
        QCOMPARE(recording::log().messages, QStringList{incorrectPath});
        QVERIFY(isShown(window->findfile()));
        QVERIFY(!window->isVisible());
        QCOMPARE(curchar, nocharacter);
    }
    window.reset();
    recording::reset();

    // The first frame of a run. Windows removes no folder that is a process's current one.
    QDir::setCurrent(startingFolder);
    media = std::make_unique<MediaFolder>();
    media->writeAll();
    prepare(picture, QStringLiteral("pirrow0.bmp"));
    startProgram();
    QVERIFY(window->isVisible());
    window->Picture1_Click();
    measured("first frame", limit, [&] { window->Timer1_Timer(); });
    if (valid) {
        QVERIFY(window->isVisible());
        QCOMPARE(shown(picture), significant(picture.expected, picture.channelBits));
        QCOMPARE(window->nextFrame(), 1);
        QVERIFY(timer1Of(window.get())->isEnabled());
        QCOMPARE(recording::log().beeps, 0);
    } else {
        QVERIFY(!window->isVisible());
        QVERIFY(isShown(window->findfile()));
        QCOMPARE(recording::log().beeps, 1);
        QVERIFY(!timer1Of(window.get())->isEnabled());
        QCOMPARE(window->nextFrame(), 0);
    }
}

QTEST_MAIN(tst_badpictures)
#include "tst_badpictures.moc"
