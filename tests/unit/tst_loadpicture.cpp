// SPDX-License-Identifier: MIT
#include "files.h"

#include "files/loadpicture.h"
#include "formats/bmpfile.h"
#include "formats/bytewriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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

// Checks files::loadPicture from both sides: files it must turn into a picture of the right size
// and colours, and paths for which it must return nothing. Each row gets an empty temporary
// folder, makes something in it and hands the path to the loader; the pipe test alone uses a path
// outside it. Where refusing is not enough, the tests also measure how: by the bytes the process
// has read, by the opens that inotify reports, or by whether a pipe has met a client. The decoding
// limit is set once, before the first row, and holds for all of them.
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
    void refusesTooLargeFromItsHeader_data();
    void refusesTooLargeFromItsHeader();
    void opensNothingButARegularFile_data();
    void opensNothingButARegularFile();
#endif
#ifdef Q_OS_WIN
    void connectsToNoPipe();
#endif

private:
    // Writes a small picture of one colour into the row's folder and returns its path. The format
    // is independent of the name's ending.
    QString writePicture(const QString &name, QColor colour, const char *format = "BMP");

    // Made anew for every row; destroying it deletes the folder with all the files in it.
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
    // The sides differ, so a loader that swaps width and height is caught by the size check.
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir->filePath(name);
    // The format is given outright because Qt would otherwise take it from the file name, and some
    // rows store a PNG or an icon under a BMP name. qFatal ends the program, as QVERIFY cannot be
    // used in a function that returns a value.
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
    // The dash lies outside Latin-1, so a path squeezed through that encoding on the way would not
    // find the file.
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
    // QVERIFY leaves the function on failure, so the lines below never look into an empty
    // optional.
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(5, 7));
    // The far corner of a 5 by 7 picture, counted from 0.
    QCOMPARE(picture->toImage().pixelColor(4, 6), QColor(Qt::red));
}

void tst_loadpicture::refusesWhatIsNoPicture_data()
{
    // Each row holds a function that makes something at the given path and returns whether that
    // worked.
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
        // A BMP begins with a file header of 14 bytes, so 20 bytes end inside the next header,
        // within the width and long before any pixel.
        return image.save(&whole, "BMP") && writeFile(path, whole.data().left(20));
    });
    // The shared list adds its rows here, so a new entry in it is tested without a change to this
    // function.
    for (const OddFile &odd : oddFiles())
        QTest::newRow(odd.name) << MakeFile(odd.make);
}

void tst_loadpicture::refusesWhatIsNoPicture()
{
    QFETCH(MakeFile, make);
    const QString path = dir->filePath("frame.bmp");
    // If making the file failed, the loader would refuse a missing file and the row would pass for
    // the wrong reason.
    QVERIFY(make(path));
    QVERIFY(!files::loadPicture(path));
}

void tst_loadpicture::readsTheFileAgainEachTime()
{
    const QString path = writePicture("frame.bmp", Qt::red);
    // An empty result becomes a null pixmap, whose pixel has no valid colour, so the comparison
    // fails without an empty optional being read.
    QCOMPARE(files::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::red));
    // Same path, new content: a picture kept from the first load would still be red.
    writePicture("frame.bmp", Qt::green);
    QCOMPARE(files::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::green));
    // Once the file is gone, an earlier picture of it must not be returned either.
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
    // 8192 * 8192 * 4 is 268435456 bytes, exactly 256 MiB, so the limit itself is still allowed.
    // One more row adds 32768 bytes and goes past it.
    QTest::newRow("8192 by 8192, at the limit") << QSize(8192, 8192) << true;
    QTest::newRow("8192 by 8193, past it") << QSize(8192, 8193) << false;
}

void tst_loadpicture::loadsUpToTheSizeLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, loads);
    // The pattern matches any message with text in it, so both loading and refusing must happen
    // without a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // At one bit a pixel, 8192 by 8192 takes 8 MiB here, not 256.
    QImage image(size, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so the fill makes all white and setPixel blackens the
    // last pixel alone.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    image.setPixel(size.width() - 1, size.height() - 1, 1);
    const QString path = dir->filePath("large.bmp");
    QVERIFY(image.save(path, "BMP"));
    // Gives the memory back before the loader needs its own.
    image = QImage();

    const std::optional<QPixmap> picture = files::loadPicture(path);
    QCOMPARE(bool(picture), loads);
    if (!loads)
        return;
    QCOMPARE(picture->size(), size);
    const QImage shown = picture->toImage();
    // One black pixel with a white neighbour in the last row shows that each bit lands in its own
    // column; a shift by one would fail one of the two checks.
    QCOMPARE(shown.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(size.width() - 2, size.height() - 1), QColor(Qt::white));
}

#ifdef Q_OS_LINUX
namespace {

// What the process has read from files so far, in bytes.
qint64 bytesRead()
{
    // The rchar line counts the bytes that read calls have returned to the whole process, whether
    // or not a disk was involved.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/io");
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("/proc/self/io has no rchar");
}

// PNG and JPEG store their numbers with the high byte first.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

}

// One pixel past the limit, in files as large as their headers make them (with no disk
// taken: the pixels are a hole). Such a file is refused from its first bytes.
void tst_loadpicture::refusesTooLargeFromItsHeader_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("fileBytes");
    // 8193 * 8192 * 4 is 268468224 bytes, 32768 past the limit.
    const quint32 width = 8193;
    const quint32 height = 8192;
    const qint64 pixels = qint64(width) * height;

    formats::ByteWriter bmp;
    // BMP rows are padded to a multiple of four bytes: 8193 * 3 = 24579 becomes 24580, and 8192
    // such rows make 201359360 bytes.
    const quint32 bmpPixelBytes = quint32((width * 3 + 3) / 4 * 4 * height);
    formats::writeBmpHeaders(bmp, {.width = qint32(width), .height = qint32(height)}, 0, 0,
                             bmpPixelBytes);
    QTest::newRow("BMP") << bmp.bytes() << qint64(bmp.bytes().size()) + bmpPixelBytes;

    // The 13 is the length of the IHDR data: two sides of four bytes and five more. Those five
    // contain zero bytes, so their count must be passed, or the string would end at the first
    // zero.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + "IHDR"
                           + bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x02\0\0\0", 5)
                           + bigEndian32(0);
    QTest::newRow("PNG") << png << pixels;
    // Sides whose product passes any 64-bit count of pixels.
    const QByteArray widestPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + "IHDR"
                                 + bigEndian32(0xffffffff) + bigEndian32(0xffffffff)
                                 + QByteArray("\x08\x02\0\0\0", 5) + bigEndian32(0);
    QTest::newRow("PNG with the widest sides its header holds") << widestPng << pixels;

    formats::ByteWriter gif;
    gif.raw("GIF89a").u16(quint16(width)).u16(quint16(height)).u8(0).u8(0).u8(0);
    QTest::newRow("GIF") << gif.bytes() << pixels;

    const QByteArray jfif = QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // Segment lengths count their own two bytes: 16 is 2 + 14 for the JFIF data, and 11 is 2 + 1 +
    // 2 + 2 + 4. The height comes before the width here, unlike in the other formats.
    const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0", 4) + bigEndian16(16) + jfif
                            + QByteArray("\xff\xc0", 2) + bigEndian16(11) + QByteArray("\x08", 1)
                            + bigEndian16(quint16(height)) + bigEndian16(quint16(width))
                            + QByteArray("\x01\x01\x11\x00", 4);
    QTest::newRow("JPEG") << jpeg << pixels;

    // The sides are written out as text and must match width and height above. A pixel takes three
    // bytes, hence the file size.
    const QByteArray ppm = "P6\n# made past the limit\n8193 8192\n255\n";
    QTest::newRow("PPM") << ppm << ppm.size() + 3 * pixels;
}

void tst_loadpicture::refusesTooLargeFromItsHeader()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, fileBytes);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QFile file(dir->filePath(QStringLiteral("large.bmp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(head), head.size());
    // Extends the file past the header without writing anything, which leaves the hole.
    QVERIFY(file.resize(fileBytes));
    file.close();

    // The counter covers the whole process, including the reading of the counter itself, so only
    // the difference counts and the bound is loose: 1 MiB, against files of 67117056 bytes or
    // more.
    const qint64 before = bytesRead();
    QVERIFY(!files::loadPicture(file.fileName()));
    const qint64 read = bytesRead() - before;
    QVERIFY2(read < (1 << 20), qPrintable(QStringLiteral("%1 bytes of the file were read").arg(read)));
}

void tst_loadpicture::opensNothingButARegularFile_data()
{
    // What is made at the picture's path, and the thing itself, whose opens are watched.
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("target");
    const auto fifo = [](const QString &path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    };
    QTest::newRow("FIFO") << MakeFile(fifo) << "frame.bmp";
    // The FIFO is watched and not the link, since a loader that follows the link would open the
    // FIFO. The lambda copies fifo, because it runs after this function has returned.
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
    // Non-blocking, so that the read below returns at once when nothing was reported.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    // The watch begins after the thing is made and before the loader runs, so it sees no opens
    // from the setup.
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir->filePath(target)).constData(),
                                IN_OPEN | IN_DONT_FOLLOW)
            >= 0);

    QVERIFY(!files::loadPicture(path));
    // Large enough for an event with the longest file name: with too small a buffer the read would
    // also return -1, and an open would go unnoticed.
    alignas(inotify_event) char events[4096];
    const ssize_t length = ::read(watch, events, sizeof events);
    ::close(watch);
    // With no event waiting, the non-blocking read returns -1; an open would give a positive
    // length.
    QCOMPARE(length, ssize_t(-1));
}
#endif

#ifdef Q_OS_WIN
// Opening a named pipe by its path connects to the program serving it.
void tst_loadpicture::connectsToNoPipe()
{
    // The process number keeps two runs of the test on one machine from using the same pipe.
    const QString path
        = QStringLiteral("\\\\.\\pipe\\dornavey-picture-%1").arg(QCoreApplication::applicationPid());
    // With PIPE_NOWAIT, the ConnectNamedPipe call below reports the state of the pipe at once and
    // does not wait for a client.
    const HANDLE server
        = CreateNamedPipeW(reinterpret_cast<const wchar_t *>(path.utf16()), PIPE_ACCESS_OUTBOUND,
                           PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr);
    QVERIFY(server != INVALID_HANDLE_VALUE);
    QVERIFY(!files::loadPicture(path));
    // Still waiting for its first client.
    const bool connected = ConnectNamedPipe(server, nullptr);
    // Read before CloseHandle, which may replace the error code.
    const DWORD error = GetLastError();
    CloseHandle(server);
    QVERIFY(!connected);
    // This code means that no client has come yet. A loader that had opened the pipe would leave
    // another one, even if it had closed it again.
    QCOMPARE(error, DWORD(ERROR_PIPE_LISTENING));
}
#endif

// QPixmap needs a GUI application object, which this macro creates before it runs the tests.
QTEST_MAIN(tst_loadpicture)
#include "tst_loadpicture.moc"
