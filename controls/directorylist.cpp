// SPDX-License-Identifier: MIT
#include "controls/directorylist.h"

#include "controls/foldertreemodel.h"

#include <QDir>
#include <QHeaderView>
#include <QHideEvent>
#include <QScrollBar>

namespace controls {

DirectoryList::DirectoryList(QWidget *parent)
    : QTreeView(parent)
    , m_path(currentFolder())
{
    header()->hide();
    // Deep folders are indented past the list's width: the one column is as wide as
    // its names and the list scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString DirectoryList::path() const
{
    return QDir::toNativeSeparators(m_path);
}

QString DirectoryList::shownPath() const
{
    return shownName(path());
}

DirectoryList::~DirectoryList() = default;

// The folders are listed only while the list is shown: a hidden list costs nothing
// at start-up, and each showing lists the folders as they are then.
void DirectoryList::listFolders()
{
    m_model = new FolderTreeModel(this);
    setModel(m_model);
    // There are no drives to start from: open the way to the home folder too,
    // where a user's pictures most likely are.
    for (const QString &path : {QDir::homePath(), m_path}) {
        for (QModelIndex folder = m_model->index(path); folder.isValid(); folder = folder.parent())
            expand(folder);
    }
    QTreeView::setCurrentIndex(m_model->index(m_path));
}

// Qt's tree scrolls sideways to the column's left edge, where a deep folder's row
// shows only indentation; the folder's name is brought into sight instead.
void DirectoryList::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTreeView::scrollTo(index, hint);
    const int nameAt = visualRect(index).left();
    if (index.isValid() && (nameAt < 0 || nameAt > viewport()->width() / 2))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + nameAt - indentation());
}

// Qt's tree fetches more rows only for the folders at the very end of the list; a long
// folder further up gets its next rows as soon as its last row comes into sight, before
// the keyboard or the scroll bar can pass it.
void DirectoryList::fetchInSight()
{
    if (!m_model)
        return;
    for (QModelIndex row = indexAt(QPoint(0, 0));
         row.isValid() && visualRect(row).top() < viewport()->height(); row = indexBelow(row)) {
        const QModelIndex folder = row.parent();
        if (row.row() == m_model->rowCount(folder) - 1 && m_model->canFetchMore(folder))
            m_model->fetchMore(folder);
    }
}

void DirectoryList::verticalScrollbarValueChanged(int value)
{
    QTreeView::verticalScrollbarValueChanged(value);
    fetchInSight();
}

void DirectoryList::forgetFolders()
{
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void DirectoryList::showEvent(QShowEvent *event)
{
    const bool listed = m_model;
    if (!listed)
        listFolders();
    QTreeView::showEvent(event);
    if (!listed) {
        scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
        fetchInSight();
    }
}

void DirectoryList::hideEvent(QHideEvent *event)
{
    QTreeView::hideEvent(event);
    if (!event->spontaneous())
        forgetFolders();
}

// A screen reader chooses a folder by selecting its row, which moves no cursor.
void DirectoryList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    const QModelIndexList chosen = selected.indexes();
    if (chosen.size() == 1 && chosen.first() != currentIndex())
        setCurrentIndex(chosen.first());
}

void DirectoryList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (!m_model || !current.isValid())
        return;
    const QString chosen = m_model->filePath(current);
    if (chosen == m_path)
        return;
    m_path = chosen;
    emit changed();
}

}
