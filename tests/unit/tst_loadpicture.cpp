// SPDX-License-Identifier: MIT
#include "files.h"

#include "files/loadpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <windows.h>
#endif

class tst_loadpicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loads_data();
    void loads();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void readsTheFileAgainEachTime();
    void loadsUpToTheSizeLimit_data();
    void loadsUpToTheSizeLimit();
#ifdef Q_OS_LINUX
    void opensNothingButARegularFile_data();
    void opensNothingButARegularFile();
#endif
#ifdef Q_OS_WIN
    void connectsToNoPipe();
#endif

private:
    QString writePicture(const QString &name, QColor colour, const char *format = "BMP");

    std::unique_ptr<QTemporaryDir> dir;
};

// As the program's start, which lets Qt decode pictures up to the limit.
void tst_loadpicture::initTestCase()
{
    files::setDecodingLimit();
}

void tst_loadpicture::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

void tst_loadpicture::cleanup()
{
    dir.reset();
}

QString tst_loadpicture::writePicture(const QString &name, QColor colour, const char *format)
{
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir->filePath(name);
    if (!image.save(path, format))
        qFatal("cannot write %s", format);
    return path;
}

void tst_loadpicture::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("plain") << "pirrow3.bmp" << QByteArray("BMP");
#ifdef Q_OS_WIN
    // Windows takes no double quote in a file name.
    QTest::newRow("spaces and quotes") << "my 'odd' pic's.bmp" << QByteArray("BMP");
#else
    QTest::newRow("spaces and quotes") << "my \"odd\" pic's.bmp" << QByteArray("BMP");
#endif
    QTest::newRow("non-ASCII") << QStringLiteral("Löwe–ünd.bmp") << QByteArray("BMP");
    // Read by Qt itself and by one of its plugins, neither by the BMP reader.
    QTest::newRow("PNG under a BMP name") << "pirrow3.bmp" << QByteArray("PNG");
    QTest::newRow("icon under a BMP name") << "pirrow3.bmp" << QByteArray("ICO");
}

void tst_loadpicture::loads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const std::optional<QPixmap> picture = files::loadPicture(writePicture(name, Qt::red, format));
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(5, 7));
    QCOMPARE(picture->toImage().pixelColor(4, 6), QColor(Qt::red));
}

void tst_loadpicture::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::newRow("empty") << MakeFile([](const QString &path) { return writeFile(path, {}); });
    QTest::newRow("not a picture") << MakeFile([](const QString &path) {
        return writeFile(path, "Pirrow is a bird, not a bitmap.\n");
    });
    QTest::newRow("truncated") << MakeFile([](const QString &path) {
        QImage image(5, 7, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        return image.save(&whole, "BMP") && writeFile(path, whole.data().left(20));
    });
    for (const OddFile &odd : oddFiles())
        QTest::newRow(odd.name) << MakeFile(odd.make);
}

void tst_loadpicture::refusesWhatIsNoPicture()
{
    QFETCH(MakeFile, make);
    const QString path = dir->filePath("frame.bmp");
    QVERIFY(make(path));
    QVERIFY(!files::loadPicture(path));
}

void tst_loadpicture::readsTheFileAgainEachTime()
{
    const QString path = writePicture("frame.bmp", Qt::red);
    QCOMPARE(files::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::red));
    writePicture("frame.bmp", Qt::green);
    QCOMPARE(files::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::green));
    QFile::remove(path);
    QVERIFY(!files::loadPicture(path));
}

void tst_loadpicture::loadsUpToTheSizeLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("loads");
    // 256 MiB at four bytes a pixel, whatever the file's depth: one bit here, so that
    // the files and pictures stay small.
    QTest::newRow("6000 by 6000") << QSize(6000, 6000) << true;
    QTest::newRow("8192 by 8192, at the limit") << QSize(8192, 8192) << true;
    QTest::newRow("8192 by 8193, past it") << QSize(8192, 8193) << false;
}

void tst_loadpicture::loadsUpToTheSizeLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, loads);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QImage image(size, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    image.setPixel(size.width() - 1, size.height() - 1, 1);
    const QString path = dir->filePath("large.bmp");
    QVERIFY(image.save(path, "BMP"));
    image = QImage();

    const std::optional<QPixmap> picture = files::loadPicture(path);
    QCOMPARE(bool(picture), loads);
    if (!loads)
        return;
    QCOMPARE(picture->size(), size);
    const QImage shown = picture->toImage();
    QCOMPARE(shown.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(size.width() - 2, size.height() - 1), QColor(Qt::white));
}

#ifdef Q_OS_LINUX
void tst_loadpicture::opensNothingButARegularFile_data()
{
    // What is made at the picture's path, and the thing itself, whose opens are watched.
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("target");
    const auto fifo = [](const QString &path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    };
    QTest::newRow("FIFO") << MakeFile(fifo) << "frame.bmp";
    QTest::newRow("link to a FIFO") << MakeFile([fifo](const QString &path) {
        return fifo(path + ".fifo") && QFile::link(path + ".fifo", path);
    }) << "frame.bmp.fifo";
    QTest::newRow("folder") << MakeFile([](const QString &path) { return QDir().mkdir(path); })
                            << "frame.bmp";
}

// Opening a FIFO releases a program waiting to write to it, which then fails; opening a
// device may start it. Neither may learn that the program looked for a picture.
void tst_loadpicture::opensNothingButARegularFile()
{
    QFETCH(MakeFile, make);
    QFETCH(QString, target);
    const QString path = dir->filePath("frame.bmp");
    QVERIFY(make(path));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir->filePath(target)).constData(),
                                IN_OPEN | IN_DONT_FOLLOW)
            >= 0);

    QVERIFY(!files::loadPicture(path));
    alignas(inotify_event) char events[4096];
    const ssize_t length = ::read(watch, events, sizeof events);
    ::close(watch);
    QCOMPARE(length, ssize_t(-1));
}
#endif

#ifdef Q_OS_WIN
// Opening a named pipe by its path connects to the program serving it.
void tst_loadpicture::connectsToNoPipe()
{
    const QString path
        = QStringLiteral("\\\\.\\pipe\\dornavey-picture-%1").arg(QCoreApplication::applicationPid());
    const HANDLE server
        = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(path.utf16()), PIPE_ACCESS_OUTBOUND,
                           PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr);
    QVERIFY(server != INVALID_HANDLE_VALUE);
    QVERIFY(!files::loadPicture(path));
    // Still waiting for its first client.
    const bool connected = ConnectNamedPipe(server, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(server);
    QVERIFY(!connected);
    QCOMPARE(error, DWORD(ERROR_PIPE_LISTENING));
}
#endif

QTEST_MAIN(tst_loadpicture)
#include "tst_loadpicture.moc"
