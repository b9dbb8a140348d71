// SPDX-License-Identifier: MIT
#include "appearance/deferredicon.h"

#include <QIconEngine>
#include <QPixmap>

namespace appearance {
namespace {

// Puts off building an icon until it is drawn or asked for a size or pixmap: those calls go
// through made(), which runs the stored function once and keeps its icon to answer them from then
// on.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    QIconEngine *clone() const override
    {
        // A copy taken before the first use runs the function again for itself; one taken later
        // gets an empty function and the finished icon.
        auto *copy = new DeferredIconEngine(m_make);
        copy->m_icon = m_icon;
        return copy;
    }

    QString key() const override { return QStringLiteral("dornavey-deferred"); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &made()
    {
        if (m_make) {
            m_icon = m_make();
            // Empty means done, so even a null icon is not built twice; what the function captured
            // is released too.
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

}

QIcon deferredIcon(std::function<QIcon()> make)
{
    // The QIcon owns the engine and deletes it.
    return QIcon(new DeferredIconEngine(std::move(make)));
}

}
