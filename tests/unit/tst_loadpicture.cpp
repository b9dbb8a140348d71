#include "platform/loadpicture.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_loadpicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loads_data();
    void loads();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void readsTheFileAgainEachTime();

private:
    QString writeBmp(const QString &name, QColor colour);

    std::unique_ptr<QTemporaryDir> dir;
};

void tst_loadpicture::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

void tst_loadpicture::cleanup()
{
    dir.reset();
}

QString tst_loadpicture::writeBmp(const QString &name, QColor colour)
{
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir->filePath(name);
    image.save(path, "BMP");
    return path;
}

void tst_loadpicture::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "pirrow3.bmp";
    QTest::newRow("spaces and quotes") << "my \"odd\" pic's.bmp";
    QTest::newRow("non-ASCII") << QStringLiteral("Löwe–ünd.bmp");
}

void tst_loadpicture::loads()
{
    QFETCH(QString, name);
    const std::optional<QPixmap> picture = platform::loadPicture(writeBmp(name, Qt::red));
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(5, 7));
    QCOMPARE(picture->toImage().pixelColor(4, 6), QColor(Qt::red));
}

void tst_loadpicture::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("not a picture") << "text";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("link loop") << "loop";
}

void tst_loadpicture::refusesWhatIsNoPicture()
{
    QFETCH(QString, kind);
    const QString path = dir->filePath("frame.bmp");
    if (kind == "empty") {
        QFile(path).open(QIODevice::WriteOnly);
    } else if (kind == "text") {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Pirrow is a bird, not a bitmap.\n");
    } else if (kind == "truncated") {
        QFile whole(writeBmp("whole.bmp", Qt::blue));
        whole.open(QIODevice::ReadOnly);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(whole.read(20));
    } else if (kind == "folder") {
        QDir(dir->path()).mkdir("frame.bmp");
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "loop") {
        QVERIFY(QFile::link(dir->filePath("other.bmp"), path));
        QVERIFY(QFile::link(path, dir->filePath("other.bmp")));
    }
    QVERIFY(!platform::loadPicture(path));
}

void tst_loadpicture::readsTheFileAgainEachTime()
{
    const QString path = writeBmp("frame.bmp", Qt::red);
    QCOMPARE(platform::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::red));
    writeBmp("frame.bmp", Qt::green);
    QCOMPARE(platform::loadPicture(path).value_or(QPixmap()).toImage().pixelColor(0, 0),
             QColor(Qt::green));
    QFile::remove(path);
    QVERIFY(!platform::loadPicture(path));
}

QTEST_MAIN(tst_loadpicture)
#include "tst_loadpicture.moc"
