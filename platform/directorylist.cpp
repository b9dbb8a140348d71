#include "platform/directorylist.h"

#include "platform/foldertree.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace platform {
namespace {

#if QT_CONFIG(thread)
// The list shows folders by name alone, so every entry gets the one folder icon and the
// one type (Qt's model takes an entry without a type for one still to be looked at, and
// lists it seconds later). Qt's own provider looks each entry up in the icon theme and reads the start of
// every file (files too, though only folders are shown) to tell its type: slow in a
// folder of thousands, and stuck for good on a file whose read never returns, such as
// /proc/kmsg.
class FolderIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType) const override { return m_folder; }
    QIcon icon(const QFileInfo &) const override { return m_folder; }
    QString type(const QFileInfo &) const override { return QStringLiteral("Folder"); }

private:
    const QIcon m_folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
};
#endif

}

DirectoryList::DirectoryList(QWidget *parent)
    : QTreeView(parent)
    , m_path(QDir::currentPath())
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

// The model goes before the icons it asks for.
DirectoryList::~DirectoryList()
{
    forgetFolders();
}

// The folders are listed, and watched, only while the list is shown: a hidden
// list costs nothing at start-up and wakes nobody when folders change.
void DirectoryList::listFolders()
{
    m_model = new FolderModel(this);
#if QT_CONFIG(thread)
    // The model lists folders on a thread of its own and the icons ask nothing of the
    // files, so a huge or slow folder never freezes the window.
    if (!m_icons)
        m_icons = std::make_unique<FolderIcons>();
    m_model->setIconProvider(m_icons.get());
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
#ifdef Q_OS_WIN
    // The model sorts from its root down: on Windows the drives are above C:\\.
    m_model->setRootPath(QString());
#else
    m_model->setRootPath(QDir::rootPath());
#endif
#endif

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
#if QT_CONFIG(thread)
    connect(m_model, &QFileSystemModel::directoryLoaded, this, keepStartInSight);
#endif
    connect(m_model, &QAbstractItemModel::layoutChanged, this, keepStartInSight);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, keepStartInSight);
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
