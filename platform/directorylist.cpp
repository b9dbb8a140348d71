#include "platform/directorylist.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

DirectoryList::DirectoryList(QWidget *parent)
    : QTreeView(parent)
    , m_path(QDir::currentPath())
{
    header()->hide();
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString DirectoryList::path() const
{
    return QDir::toNativeSeparators(m_path);
}

// The folders are listed, and watched, only while the list is shown: a hidden
// list costs nothing at start-up and wakes nobody when folders change.
void DirectoryList::listFolders()
{
    m_model = new QFileSystemModel(this);
    // The model lists folders on a thread of its own, so a huge or slow folder
    // never freezes the window.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_model->setRootPath(QDir::rootPath());

    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);

    // There are no drives to start from: open the way to the home folder too,
    // where a user's pictures most likely are.
    for (const QString &path : {QDir::homePath(), m_path}) {
        for (QModelIndex folder = m_model->index(path); folder.isValid(); folder = folder.parent())
            expand(folder);
    }
    QTreeView::setCurrentIndex(m_model->index(m_path));

    // The rows on the way to the starting folder arrive later, from the model's
    // thread, and are sorted later still; keep the folder in sight meanwhile,
    // until the user takes the list in hand.
    m_keepStartInSight = true;
    const auto keepStartInSight = [this] {
        if (m_keepStartInSight)
            scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, keepStartInSight);
    connect(m_model, &QFileSystemModel::layoutChanged, this, keepStartInSight);
    connect(m_model, &QFileSystemModel::rowsInserted, this, keepStartInSight);
}

void DirectoryList::forgetFolders()
{
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void DirectoryList::showEvent(QShowEvent *event)
{
    if (!m_model)
        listFolders();
    QTreeView::showEvent(event);
    if (m_keepStartInSight)
        scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

void DirectoryList::hideEvent(QHideEvent *event)
{
    QTreeView::hideEvent(event);
    if (!event->spontaneous())
        forgetFolders();
}

bool DirectoryList::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_keepStartInSight = false;
        break;
    default:
        break;
    }
    return QTreeView::viewportEvent(event);
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    m_keepStartInSight = false;
    QTreeView::keyPressEvent(event);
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
