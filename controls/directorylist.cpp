// SPDX-License-Identifier: MIT
#include "controls/directorylist.h"

#include "controls/foldertreemodel.h"

#include <QApplication>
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

// A folder shows its rows a batch at a time, and Qt's tree moves only among the rows it
// has: a key that moves past the last row read so far would leave the folder for the row
// after it. Each key first reads the rows it moves across, so that it moves as it would
// were every row read.
QModelIndex DirectoryList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (m_model && currentIndex().isValid()) {
        switch (action) {
        case MoveDown:
        case MoveNext:
            fetchBelow(currentIndex(), 1);
            break;
        case MovePageDown:
            fetchBelow(currentIndex(), rowsInPage());
            break;
        case MoveUp:
        case MovePrevious:
            fetchAbove(currentIndex(), 1);
            break;
        case MovePageUp:
            fetchAbove(currentIndex(), rowsInPage());
            break;
        case MoveEnd:
            fetchLastOf(rootIndex());
            break;
        default:
            break;
        }
    }
    return QTreeView::moveCursor(action, modifiers);
}

// More than a page moves, whatever the rows' height.
int DirectoryList::rowsInPage() const
{
    const int rowHeight = qMax(1, currentIndex().isValid() ? this->rowHeight(currentIndex()) : 1);
    return viewport()->height() / rowHeight + 2;
}

// A row below from leaves a folder only at the folder's last row; a folder with more to
// show shows a batch more there, which is more than a page.
void DirectoryList::fetchBelow(const QModelIndex &from, int rows)
{
    for (QModelIndex row = from; row.isValid() && rows-- >= 0; row = indexBelow(row)) {
        for (QModelIndex last = row;
             last.isValid() && last.row() == m_model->rowCount(last.parent()) - 1;
             last = last.parent()) {
            if (m_model->canFetchMore(last.parent()))
                m_model->fetchMore(last.parent());
        }
    }
}

// The row above a folder's next one is the last row of all the folder holds.
void DirectoryList::fetchAbove(const QModelIndex &from, int rows)
{
    for (QModelIndex row = from; row.isValid() && rows-- >= 0; row = indexAbove(row)) {
        if (row.row() > 0)
            fetchLastOf(row.siblingAtRow(row.row() - 1));
    }
}

// Every row of folder and of its last rows that are open, down to the last row it shows.
void DirectoryList::fetchLastOf(QModelIndex folder)
{
    while (!folder.isValid() || isExpanded(folder)) {
        m_model->fetchAll(folder);
        const int rows = m_model->rowCount(folder);
        if (rows == 0)
            return;
        folder = m_model->index(rows - 1, 0, folder);
    }
}

// Qt's tree searches only the rows it has: before it does, each folder from the current
// row's up to the top shows its rows as far as the first whose name begins with the typed
// text, the first of its rows a search could come to.
void DirectoryList::keyboardSearch(const QString &search)
{
    if (search.isEmpty() || !m_typedAt.isValid()
        || m_typedAt.restart() > QApplication::keyboardInputInterval())
        m_typed = search;
    else
        m_typed += search;
    if (!m_typedAt.isValid())
        m_typedAt.start();
    // Typing one letter again and again goes from one row it begins to the next.
    const bool sameKey = m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size();
    if (m_model && !search.isEmpty()) {
        for (QModelIndex folder = currentIndex().parent();; folder = folder.parent()) {
            const QString typed = sameKey ? m_typed.left(1) : m_typed;
            m_model->fetchThrough(folder, typed);
            // Where Qt's count of the pause between keys differs from this one's.
            if (typed != search)
                m_model->fetchThrough(folder, search);
            if (!folder.isValid())
                break;
        }
    }
    QTreeView::keyboardSearch(search);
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
