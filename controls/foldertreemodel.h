// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <vector>

namespace controls {

// The model of DirectoryList: the file system's folders as a tree of names alone, one
// column. A folder is read when first opened, by name only; its rows are put in order
// and shown a batch at a time, as the list scrolls or a key moves to them, so a folder of
// a hundred thousand costs the reading of the names and the ordering of what is in sight.
// The names are the system's: on Unix, bytes decoded by files::decodeFileName, which need
// not be text.
class FolderTreeModel : public QAbstractItemModel
{
public:
    explicit FolderTreeModel(QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // The folder at path, listing the folders on the way just as far as it;
    // invalid when there is none.
    QModelIndex index(const QString &path);
    QString filePath(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // The rest of the folder's rows, all at once.
    void fetchAll(const QModelIndex &parent);
    // The folder's rows as far as the first, in their order, whose name as shown starts
    // with text, in any case; none when no name does.
    void fetchThrough(const QModelIndex &parent, const QString &text);

    // How many rows a fetch adds: more than a list shows at once.
    static constexpr int batch = 256;

private:
    struct Folder;

    Folder *folderAt(const QModelIndex &index) const;
    QModelIndex indexOf(Folder *folder) const;
    // Moves the count first of the names not yet shown into the folder's rows.
    void appendRows(Folder *folder, qsizetype count);
    // Shows the rows as far as the unshown name exact, which is one of them (a copy: the
    // names are put in order as it is shown).
    void appendRowsThrough(Folder *folder, QString exact);
    Folder *child(Folder *folder, const QString &name);

    std::unique_ptr<Folder> m_top;
    QIcon m_icon;
};

// Folder names in the order people read them: letters without regard to case, runs
// of digits by their value ("folder9" before "folder10").
bool folderNameLess(const QString &a, const QString &b);

// A folder's name or path as the list shows it. Only the path the model gives names the
// folder: a name need not be text, and what is shown of it then is not its name.
QString shownName(const QString &name);
// The process's current folder, empty when the system cannot name it (deleted, or too
// long a path).
QString currentFolder();

}
