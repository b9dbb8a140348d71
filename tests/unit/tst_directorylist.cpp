#include "platform/directorylist.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The folder's row: its name in full in the list's sight, and the column wide enough.
bool nameInSight(const platform::DirectoryList &list, const QModelIndex &folder)
{
    const QRect row = list.visualRect(folder);
    const int nameWidth = list.fontMetrics().horizontalAdvance(folder.data().toString())
                          + list.iconSize().width();
    return folder.isValid() && row.left() >= 0 && row.width() >= nameWidth
           && row.left() + nameWidth <= list.viewport()->width();
}

}

class tst_directorylist : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsWithoutOpeningFiles();
    void deepFoldersReadable();

private:
    // A list of the size the folder dialog gives it, shown, starting at folder.
    void showAt(const QString &folder);
    QFileSystemModel *model() const { return qobject_cast<QFileSystemModel *>(list->model()); }

    QString startingFolder;
    QTemporaryDir dir;
    std::unique_ptr<platform::DirectoryList> list;
};

void tst_directorylist::init()
{
    startingFolder = QDir::currentPath();
}

void tst_directorylist::cleanup()
{
    list.reset();
    QDir::setCurrent(startingFolder);
}

void tst_directorylist::showAt(const QString &folder)
{
    QVERIFY(QDir::setCurrent(folder));
    list = std::make_unique<platform::DirectoryList>();
    list->resize(161, 182);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}

// Files are looked at only by name: a file whose read never returns (/proc/kmsg)
// or thousands of them cost the list nothing.
void tst_directorylist::listsWithoutOpeningFiles()
{
    const QString folder = dir.filePath(QStringLiteral("start"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    for (int i = 0; i < 20; ++i) {
        // No name extension, so that only the content could tell the type.
        QFile file(QStringLiteral("%1/note%2").arg(folder).arg(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Pirrow and Lundek\n");
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_OPEN) >= 0);

    showAt(folder);
    // The folder's entries come in one batch, looked at in full; its one folder shows it came.
    QTRY_COMPARE_WITH_TIMEOUT(model()->rowCount(list->currentIndex()), 1, 10000);
    list->grab();

    alignas(inotify_event) char events[16384];
    const ssize_t length = ::read(watch, events, sizeof events);
    ::close(watch);
    QStringList opened;
    for (ssize_t at = 0; at < length;) {
        const auto *event = reinterpret_cast<const inotify_event *>(events + at);
        if (event->len > 0 && !(event->mask & IN_ISDIR))
            opened.append(QString::fromLocal8Bit(event->name));
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    QCOMPARE(opened, QStringList());
}

// Twenty and more levels down, a folder's row is indented past the list's width.
void tst_directorylist::deepFoldersReadable()
{
    QString folder = dir.path();
    for (int level = 0; level < 30; ++level)
        folder += QStringLiteral("/level%1").arg(level);
    QVERIFY(QDir().mkpath(folder));

    showAt(folder);
    QTRY_VERIFY_WITH_TIMEOUT(nameInSight(*list, list->currentIndex()), 10000);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("level29"));

    // The way back up, by keyboard, keeps each folder's name in sight.
    for (int level = 28; level >= 25; --level) {
        QTest::keyClick(list.get(), Qt::Key_Up);
        QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("level%1").arg(level));
        QVERIFY(nameInSight(*list, list->currentIndex()));
    }
}

QTEST_MAIN(tst_directorylist)
#include "tst_directorylist.moc"
