/*
 * Builds a folder tree row by row as it is asked for. Each item carries its path and a mark saying
 * whether its subfolders have been read. Views reach fetchMore through hasChildren and
 * canFetchMore, while index calls it itself for each unread folder on the way down, so both routes
 * fill the same items.
 */
#include "platform/foldertree.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace platform {
namespace {

enum Role { pathRole = Qt::UserRole + 1, listedRole };

QStandardItem *folderItem(const QString &name, const QString &path)
{
    auto *item = new QStandardItem(QApplication::style()->standardIcon(QStyle::SP_DirIcon), name);
    item->setData(path, pathRole);
    item->setEditable(false);
    return item;
}

}

FolderTree::FolderTree(QObject *parent)
    : QStandardItemModel(parent)
{
    invisibleRootItem()->appendRow(folderItem(QDir::rootPath(), QDir::rootPath()));
}

QModelIndex FolderTree::index(const QString &path)
{
    // The path is made absolute and clean so that its parts can be matched in turn: /home/ann
    // gives home, then ann, compared as /home and /home/ann.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStandardItem *folder = invisibleRootItem()->child(0);
    QString reached = folder->data(pathRole).toString();
    for (const QString &name : clean.mid(reached.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (canFetchMore(folder->index()))
            fetchMore(folder->index());
        reached = QDir(reached).filePath(name);
        QStandardItem *next = nullptr;
        for (int row = 0; row < folder->rowCount() && !next; ++row) {
            if (folder->child(row)->data(pathRole).toString() == reached)
                next = folder->child(row);
        }
        // Hidden folders are not listed either, so a path through one ends here.
        if (!next)
            return QModelIndex();
        folder = next;
    }
    return folder->index();
}

QString FolderTree::filePath(const QModelIndex &index) const
{
    return index.data(pathRole).toString();
}

// Until a folder is listed it may hold others; once listed, it shows whether it does.
bool FolderTree::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return true;
    return !parent.data(listedRole).toBool() || QStandardItemModel::hasChildren(parent);
}

bool FolderTree::canFetchMore(const QModelIndex &parent) const
{
    return parent.isValid() && !parent.data(listedRole).toBool();
}

void FolderTree::fetchMore(const QModelIndex &parent)
{
    QStandardItem *folder = itemFromIndex(parent);
    if (!folder || folder->data(listedRole).toBool())
        return;
    // Marked before any row goes in, so that a view reacting to the insertions does not list the
    // folder again. Nothing clears the mark: a folder that reads as empty stays so.
    folder->setData(true, listedRole);
    const QDir dir(folder->data(pathRole).toString());
    QList<QStandardItem *> rows;
    for (const QString &name :
         dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        rows.append(folderItem(name, dir.filePath(name)));
    for (QStandardItem *row : rows)
        folder->appendRow(row);
}

}
