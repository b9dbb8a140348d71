// SPDX-License-Identifier: MIT
#include "controls/directorylist.h"
#include "controls/foldertreemodel.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <limits>

namespace {

// The folder's row: its name in full in the list's sight, and the column wide enough.
bool nameInSight(const controls::DirectoryList &list, const QModelIndex &folder)
{
    const QRect row = list.visualRect(folder);
    const int nameWidth = list.fontMetrics().horizontalAdvance(folder.data().toString())
                          + list.iconSize().width();
    return folder.isValid() && row.left() >= 0 && row.width() >= nameWidth
           && row.left() + nameWidth <= list.viewport()->width();
}

// The folder's row wholly in the list's sight, from top to bottom, and its name in full.
bool rowInSight(const controls::DirectoryList &list, const QModelIndex &folder)
{
    const QRect row = list.visualRect(folder);
    return nameInSight(list, folder) && row.top() >= 0 && row.bottom() < list.viewport()->height();
}

// The names a folder shows as its rows, in order.
QStringList rowNames(const QAbstractItemModel &model, const QModelIndex &folder)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(folder); ++row)
        names.append(model.index(row, 0, folder).data().toString());
    return names;
}

// The descriptors the process holds open, by number.
QStringList openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

}

class tst_directorylist : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsWithoutOpeningFiles();
    void hiddenFoldersNotListed();
    void listingsLeaveNoFolderOpen();
    void deepFoldersReadable();
    void longFolderInOrderAsUserPagesThrough();
    void keysMoveWithinLongFolder_data();
    void keysMoveWithinLongFolder();
    void screenReadersHearNamesOnly();

private:
    // A list of the size the folder dialog gives it, shown, starting at folder.
    void showAt(const QString &folder);
    controls::FolderTreeModel *model() const
    {
        return static_cast<controls::FolderTreeModel *>(list->model());
    }

    QString startingFolder;
    QTemporaryDir dir;
    std::unique_ptr<controls::DirectoryList> list;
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
    list = std::make_unique<controls::DirectoryList>();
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

// Folders whose names begin with a dot are the system's and the programs' own settings,
// not where a user keeps pictures.
void tst_directorylist::hiddenFoldersNotListed()
{
    const QString folder = dir.filePath(QStringLiteral("home"));
    for (const char *name : {".config", "media", ".hidden.d", "...", "pictures"})
        QVERIFY(QDir().mkpath(folder + u'/' + QLatin1String(name)));

    showAt(folder);
    QCOMPARE(rowNames(*model(), list->currentIndex()),
             (QStringList{QStringLiteral("media"), QStringLiteral("pictures")}));
}

// The dialog lists the folders each time it is shown, and a user may open and close
// folders all day: no listing may keep a folder open.
void tst_directorylist::listingsLeaveNoFolderOpen()
{
    const QString folder = dir.filePath(QStringLiteral("a/b/c"));
    for (const char *name : {"one", "two", "three"})
        QVERIFY(QDir().mkpath(folder + u'/' + QLatin1String(name)));
    // The first showing loads what every later one shares (fonts, icons).
    showAt(folder);
    list->hide();
    const QStringList before = openDescriptors();

    for (int showing = 0; showing < 20; ++showing) {
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QCOMPARE(rowNames(*model(), list->currentIndex()),
                 (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
        // Opened and closed again, each listed afresh.
        const QModelIndex one = model()->index(0, 0, list->currentIndex());
        list->expand(one);
        list->collapse(one);
        list->hide();
    }
    QCOMPARE(openDescriptors(), before);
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

// A folder of thousands shows its first names at once, and the rest in the order people
// read them as the user pages down through it, before the folder after it.
void tst_directorylist::longFolderInOrderAsUserPagesThrough()
{
    const int count = 600;
    const QString folder = dir.filePath(QStringLiteral("long"));
    QStringList expected{QStringLiteral("alpha"), QStringLiteral("Beta")};
    for (int i = 1; i <= count; ++i)
        expected.append(QStringLiteral("Folder%1").arg(i));
    expected.append(QStringLiteral("gamma"));
    // Made out of order, as a folder's entries come.
    for (int i = int(expected.size()) - 1; i >= 0; i -= 2)
        QVERIFY(QDir().mkpath(folder + u'/' + expected[i]));
    for (int i = int(expected.size()) - 2; i >= 0; i -= 2)
        QVERIFY(QDir().mkpath(folder + u'/' + expected[i]));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("zzz after"))));

    showAt(folder);
    const QModelIndex start = list->currentIndex();
    QCOMPARE(start.data().toString(), QStringLiteral("long"));
    QVERIFY(list->isExpanded(start));
    // Only what is in sight, and some more, is made at first.
    QVERIFY(model()->rowCount(start) > 0);
    QVERIFY(model()->rowCount(start) < count);

    QStringList seen;
    for (int press = 0; press < 2 * count && list->currentIndex().parent() != QModelIndex()
                        && seen.size() <= expected.size(); ++press) {
        QTest::keyClick(list.get(), Qt::Key_Down);
        if (list->currentIndex().parent() != start)
            break;
        seen.append(list->currentIndex().data().toString());
    }
    QCOMPARE(seen, expected);
    QCOMPARE(list->currentIndex(), start.siblingAtRow(start.row() + 1));
}

void tst_directorylist::keysMoveWithinLongFolder_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Where no row is named, the keys move as far as they do among rows read from the first.
    QTest::newRow("PageDown") << QList{Qt::Key_PageDown} << QString() << QString();
    QTest::newRow("PageDown twice") << QList{Qt::Key_PageDown, Qt::Key_PageDown} << QString() << QString();
    QTest::newRow("PageDown, PageUp") << QList{Qt::Key_PageDown, Qt::Key_PageUp} << QString() << QString();
    QTest::newRow("Down") << QList{Qt::Key_Down} << QString() << QString();
    QTest::newRow("a name typed") << QList<Qt::Key>() << QStringLiteral("f799") << QStringLiteral("f799");
    QTest::newRow("a name typed, in any case") << QList<Qt::Key>() << QStringLiteral("F2")
                                               << QStringLiteral("f253");
    // With the folder's parent as the tree's top, the folder's last row is the tree's.
    QTest::newRow("End") << QList{Qt::Key_End} << QString() << QStringLiteral("f800");
    QTest::newRow("End, Up") << QList{Qt::Key_End, Qt::Key_Up} << QString() << QStringLiteral("f799");
    QTest::newRow("End, Home") << QList{Qt::Key_End, Qt::Key_Home} << QString() << QStringLiteral("keys");
}

// Only the first rows of a long folder are read at first; each key moves as if all were,
// and the row it moves to is in sight.
void tst_directorylist::keysMoveWithinLongFolder()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // More than the tree reads on its own as it lays its rows out, a batch a time.
    const int count = 800;
    const QString top = dir.filePath(QStringLiteral("keys top"));
    const QString folder = top + QStringLiteral("/keys");
    for (int i = 1; i <= count; ++i)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/f%1").arg(i)));
    // A typed name is one search however slowly a busy machine delivers its letters.
    const int pause = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    const auto restorePause = qScopeGuard([pause] { QApplication::setKeyboardInputInterval(pause); });
    showAt(folder);
    const QModelIndex start = list->currentIndex();
    const int read = model()->rowCount(start);
    QVERIFY(read < count);
    // From a row at the bottom of the list's sight, as Down would leave it.
    const auto pressFrom = [&](int row) {
        list->setCurrentIndex(model()->index(row, 0, start));
        list->scrollTo(list->currentIndex());
        QTest::keyClicks(list.get(), typed);
        for (Qt::Key key : keys)
            QTest::keyClick(list.get(), key);
        return list->currentIndex();
    };
    if (keys.contains(Qt::Key_End))
        list->setRootIndex(model()->index(top));

    // Near the end of the rows read so far.
    const int from = read - 5;
    if (expected.isEmpty()) {
        const QModelIndex reference = pressFrom(100);
        QCOMPARE(reference.parent(), start);
        expected = QStringLiteral("f%1").arg(from + 1 + reference.row() - 100);
    }
    const QModelIndex reached = pressFrom(from);
    QCOMPARE(reached.data().toString(), expected);
    if (expected != QLatin1String("keys"))
        QCOMPARE(reached.parent(), start);
    QTRY_VERIFY(rowInSight(*list, list->currentIndex()));
}

// A screen reader announces the folders' names, which is all the list shows, and
// whether each is open; it chooses a folder by selecting its row.
void tst_directorylist::screenReadersHearNamesOnly()
{
    const QString folder = dir.filePath(QStringLiteral("outer/inner"));
    QVERIFY(QDir().mkpath(folder));
    showAt(dir.filePath(QStringLiteral("outer")));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(list.get());
    QCOMPARE(tree->role(), QAccessible::Tree);
    QAccessibleTableInterface *table = tree->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 1);
    const auto rowNamed = [table](const QString &name) {
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface *cell = table->cellAt(row, 0);
            if (cell && cell->text(QAccessible::Name) == name)
                return row;
        }
        return -1;
    };
    const int outer = rowNamed(QStringLiteral("outer"));
    QVERIFY(outer >= 0);
    QVERIFY(table->cellAt(outer, 0)->state().expandable);
    QVERIFY(table->cellAt(outer, 0)->state().expanded);

    const int inner = rowNamed(QStringLiteral("inner"));
    QVERIFY(inner >= 0);
    QVERIFY(table->selectRow(inner));
    QCOMPARE(QDir(list->path()), QDir(folder));
}

QTEST_MAIN(tst_directorylist)
#include "tst_directorylist.moc"
