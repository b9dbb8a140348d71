// SPDX-License-Identifier: MIT
#include "controls/foldertreemodel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStyle>

#include <algorithm>
#include <limits>

#if defined(Q_OS_UNIX)
#include "files/filenames.h"

#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace controls {

// A folder and those of its subfolders that are rows; the rest of their names wait in
// unshown, the next ones to show at its end.
struct FolderTreeModel::Folder
{
    QString name;
    QString path;
    Folder *parent = nullptr;
    int row = 0;
    bool listed = false;
    std::vector<std::unique_ptr<Folder>> rows;
    QStringList unshown;
};

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif

// The names of the folders in path that a user is meant to see: no hidden ones.
QStringList folderNames(const QString &path)
{
    QStringList names;
#if defined(Q_OS_UNIX)
    // The system says which entries are folders as it lists them; only links and file
    // systems that do not say are looked at one by one. Qt's iterator would build a
    // file information object for every entry, ten times the cost in a huge folder.
    const QByteArray folder = files::encodeFileName(path);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder)
            names.append(files::decodeFileName(entry->d_name));
    }
    ::closedir(dir);
#else
    QDirIterator entries(path, QDir::AllDirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
#endif
    return names;
}

qsizetype digitsFrom(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return end;
}

// Digits after their leading zeros: a longer run is a larger number.
QStringView number(const QString &text, qsizetype from, qsizetype to)
{
    while (from + 1 < to && text.at(from) == u'0')
        ++from;
    return QStringView(text).mid(from, to - from);
}

}

// Names are bytes here, which Qt's own reading turns into text that names no folder.
QString shownName(const QString &name)
{
#if defined(Q_OS_UNIX)
    return files::readableFileName(name);
#else
    return name;
#endif
}

QString currentFolder()
{
#if defined(Q_OS_UNIX)
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? files::decodeFileName(folder) : QString();
#else
    return QDir::currentPath();
#endif
}

bool folderNameLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const qsizetype endA = digitsFrom(a, i), endB = digitsFrom(b, j);
            const QStringView numberA = number(a, i, endA), numberB = number(b, j, endB);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB))
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const char32_t x = a.at(i).toCaseFolded().unicode(), y = b.at(j).toCaseFolded().unicode();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Names that differ in case alone still have an order.
    return a < b;
}

FolderTreeModel::FolderTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_top(std::make_unique<Folder>())
    , m_icon(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
{
    // The roots (drives on Windows, "/" elsewhere) are few and shown at once.
    m_top->listed = true;
    for (const QFileInfo &drive : QDir::drives()) {
        auto root = std::make_unique<Folder>();
        root->path = drive.absoluteFilePath();
        root->name = QDir::toNativeSeparators(root->path);
        root->parent = m_top.get();
        root->row = int(m_top->rows.size());
        m_top->rows.push_back(std::move(root));
    }
}

FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Folder *FolderTreeModel::folderAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Folder *>(index.internalPointer()) : m_top.get();
}

QModelIndex FolderTreeModel::indexOf(Folder *folder) const
{
    return folder == m_top.get() ? QModelIndex() : createIndex(folder->row, 0, folder);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Folder *folder = folderAt(parent);
    if (column != 0 || row < 0 || size_t(row) >= folder->rows.size())
        return QModelIndex();
    return createIndex(row, 0, folder->rows[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const
{
    return child.isValid() ? indexOf(folderAt(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : int(folderAt(parent)->rows.size());
}

int FolderTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return shownName(folderAt(index)->name);
    case Qt::DecorationRole:
        return m_icon;
    default:
        return QVariant();
    }
}

// The list hides its header, but a screen reader still names the column.
QVariant FolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QCoreApplication::translate("controls::FolderTreeModel", "Folder");
    return QVariant();
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString FolderTreeModel::filePath(const QModelIndex &index) const
{
    return index.isValid() ? folderAt(index)->path : QString();
}

// Until a folder is read it may hold others; once read, it shows whether it does.
bool FolderTreeModel::hasChildren(const QModelIndex &parent) const
{
    const Folder *folder = folderAt(parent);
    return !folder->listed || !folder->rows.empty() || !folder->unshown.isEmpty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Folder *folder = folderAt(parent);
    return !folder->listed || !folder->unshown.isEmpty();
}

void FolderTreeModel::fetchMore(const QModelIndex &parent)
{
    appendRows(folderAt(parent), batch);
}

void FolderTreeModel::fetchAll(const QModelIndex &parent)
{
    appendRows(folderAt(parent), std::numeric_limits<qsizetype>::max());
}

void FolderTreeModel::fetchThrough(const QModelIndex &parent, const QString &text)
{
    Folder *folder = folderAt(parent);
    appendRows(folder, 0);
    const QString *first = nullptr;
    for (const QString &name : std::as_const(folder->unshown)) {
        if ((!first || folderNameLess(name, *first))
            && shownName(name).startsWith(text, Qt::CaseInsensitive))
            first = &name;
    }
    if (first)
        appendRowsThrough(folder, *first);
}

void FolderTreeModel::appendRows(Folder *folder, qsizetype count)
{
    if (!folder->listed) {
        folder->listed = true;
        folder->unshown = folderNames(folder->path);
    }
    count = std::min(count, folder->unshown.size());
    if (count == 0)
        return;
    // The next names to show go, in order, to the end of unshown, the first one last;
    // the others stay as they were read.
    QStringList &names = folder->unshown;
    const auto less = [](const QString &a, const QString &b) { return folderNameLess(a, b); };
    if (count == names.size())
        std::sort(names.rbegin(), names.rend(), less);
    else
        std::partial_sort(names.rbegin(), names.rbegin() + count, names.rend(), less);
    const int first = int(folder->rows.size());
    beginInsertRows(indexOf(folder), first, first + int(count) - 1);
    for (qsizetype n = 0; n < count; ++n) {
        auto row = std::make_unique<Folder>();
        row->name = names.takeLast();
        row->path = QDir(folder->path).filePath(row->name);
        row->parent = folder;
        row->row = int(folder->rows.size());
        folder->rows.push_back(std::move(row));
    }
    endInsertRows();
}

FolderTreeModel::Folder *FolderTreeModel::child(Folder *folder, const QString &name)
{
    const auto named = [&](const auto &row) { return row->name.compare(name, fileNameCase) == 0; };
    if (!folder->listed)
        appendRows(folder, batch);
    auto found = std::find_if(folder->rows.begin(), folder->rows.end(), named);
    if (found != folder->rows.end())
        return found->get();
    const auto waiting = std::find_if(folder->unshown.begin(), folder->unshown.end(),
                                      [&](const QString &other) { return other.compare(name, fileNameCase) == 0; });
    if (waiting == folder->unshown.end())
        return nullptr;
    appendRowsThrough(folder, *waiting);
    return folder->rows.back().get();
}

// Shown in its place: every name before it first.
void FolderTreeModel::appendRowsThrough(Folder *folder, const QString exact)
{
    const qsizetype before = std::count_if(folder->unshown.begin(), folder->unshown.end(),
                                           [&](const QString &other) { return folderNameLess(other, exact); });
    appendRows(folder, before + 1);
}

QModelIndex FolderTreeModel::index(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    for (const auto &root : m_top->rows) {
        if (!clean.startsWith(root->path, fileNameCase))
            continue;
        Folder *folder = root.get();
        for (const QString &name : clean.mid(root->path.size()).split(u'/', Qt::SkipEmptyParts)) {
            folder = child(folder, name);
            if (!folder)
                return QModelIndex();
        }
        return indexOf(folder);
    }
    return QModelIndex();
}

}
