#pragma once

#include <QStandardItemModel>

namespace platform {

// The file system's folders as a tree, for a Qt without threads, where
// QFileSystemModel lists nothing. Each folder is listed when first opened, on
// the caller's thread: such a system's files are in memory.
class FolderTree : public QStandardItemModel
{
public:
    explicit FolderTree(QObject *parent = nullptr);

    using QStandardItemModel::index;
    // The folder at path, listing every folder on the way; invalid when there is none.
    QModelIndex index(const QString &path);
    QString filePath(const QModelIndex &index) const;

    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
};

}
