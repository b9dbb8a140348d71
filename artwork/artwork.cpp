#include "artwork/artwork.h"

#include <QCursor>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>

// The macro declares rcc's function, which must not land in a namespace.
static void registerArtwork()
{
    Q_INIT_RESOURCE(artwork);
}

namespace artwork {

namespace {

void ensureRegistered()
{
    static const bool registered = (registerArtwork(), true);
    Q_UNUSED(registered);
}

// Each icon is drawn at every size it comes in, as hicolor/NxN/apps/NAME.png.
QList<QSize> sizesOf(const QString &name)
{
    QList<QSize> sizes;
    QDirIterator folders(QStringLiteral(":/artwork/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (QFileInfo::exists(folder + QStringLiteral("/apps/") + name + QStringLiteral(".png"))) {
            const int side = QFileInfo(folder).fileName().section(u'x', 0, 0).toInt();
            sizes.append(QSize(side, side));
        }
    }
    return sizes;
}

// QIcon::addFile decodes a picture the moment it is added. Each icon here is
// read only when something first draws it, so a window costs nothing for its
// icon until it is shown.
class ArtworkIcon : public QIconEngine
{
public:
    explicit ArtworkIcon(const QString &name)
        : m_name(name)
        , m_sizes(sizesOf(name))
    {
    }

    QIconEngine *clone() const override { return new ArtworkIcon(m_name); }
    QString key() const override { return QStringLiteral("dornavey-artwork"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return loaded().pixmap(size, scale, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &loaded()
    {
        if (m_icon.isNull()) {
            for (const QSize &size : std::as_const(m_sizes)) {
                m_icon.addFile(QStringLiteral(":/artwork/hicolor/%1x%1/apps/%2.png").arg(size.width()).arg(m_name),
                               size);
            }
        }
        return m_icon;
    }

    QString m_name;
    QList<QSize> m_sizes;
    QIcon m_icon;
};

QIcon iconNamed(const QString &name)
{
    ensureRegistered();
    return QIcon(new ArtworkIcon(name));
}

}

QIcon mainIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation"));
}

QIcon folderIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation-folder"));
}

QIcon aboutIcon()
{
    return iconNamed(QStringLiteral("dornavey-animation-about"));
}

QPixmap aboutPicture()
{
    ensureRegistered();
    return QPixmap(QStringLiteral(":/artwork/about.png"));
}

QCursor linkCursor()
{
    ensureRegistered();
    const QImage hand(QStringLiteral(":/artwork/linkcursor.png"));
    return QCursor(QPixmap::fromImage(hand), hand.text(QStringLiteral("HotSpotX")).toInt(),
                   hand.text(QStringLiteral("HotSpotY")).toInt());
}

}
