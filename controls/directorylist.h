// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTreeView>

namespace controls {

class FolderTreeModel;

// A tree of the file system's folders, starting at the process's current
// folder. The folder the user chooses, by mouse or keyboard, is the list's path;
// shown again, the list starts from there.
class DirectoryList : public QTreeView
{
    Q_OBJECT

public:
    explicit DirectoryList(QWidget *parent = nullptr);
    ~DirectoryList() override;

    // With the system's own separators, as the paths made from it use.
    QString path() const;
    // The path as a person reads it, which need not name the folder: see shownName().
    QString shownPath() const;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString &search) override;

signals:
    void changed();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void verticalScrollbarValueChanged(int value) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void listFolders();
    void forgetFolders();
    void fetchInSight();
    void fetchBelow(const QModelIndex &from, int rows);
    void fetchAbove(const QModelIndex &from, int rows);
    void fetchLastOf(QModelIndex folder);
    int rowsInPage() const;

    FolderTreeModel *m_model = nullptr;
    QString m_path;
    // What the user has typed so far, as the tree's own search gathers it.
    QString m_typed;
    QElapsedTimer m_typedAt;
};

}
