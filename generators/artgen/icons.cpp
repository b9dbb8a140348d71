// SPDX-License-Identifier: MIT
#include "icons.h"

#include "canvas.h"
#include "lundek.h"
#include "pirrow.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

namespace {

// Draws into a square of side units, centred on centre, scaled to size pixels.
QImage drawSquare(int size, QPointF centre, qreal side, const std::function<void(QPainter &)> &draw)
{
    return mediagen::drawSupersampledTransparent(size, size, [&](QPainter &p) {
        // The translate acts on a point first, bringing centre to the middle of the square, and
        // the scale then turns units into pixels. For the folder at size 64, the point (16, 17)
        // moves to (16, 16) and lands on pixel (32, 32).
        p.scale(size / side, size / side);
        p.translate(QPointF(side / 2, side / 2) - centre);
        draw(p);
    });
}

void drawFolderBack(QPainter &p, const QColor &ink)
{
    QPainterPath back;
    back.moveTo(3, 27);
    back.lineTo(3, 7.5);
    back.quadTo(3, 6, 4.5, 6);
    back.lineTo(11.5, 6);
    back.lineTo(13.5, 8.5);
    back.lineTo(27.5, 8.5);
    back.quadTo(29, 8.5, 29, 10);
    back.lineTo(29, 27);
    back.closeSubpath();
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(226, 168, 58));
    p.drawPath(back);
}

void drawSnapshot(QPainter &p, const QColor &ink)
{
    // The tilt and the shifted origin must end with the card; without the restore the folder's
    // front would be drawn tilted too.
    p.save();
    p.translate(16, 10.5);
    p.rotate(-7);
    const QRectF card(-10, -7.5, 20, 15);
    p.setPen(QPen(ink.lighter(140), 0.6));
    p.setBrush(Qt::white);
    p.drawRect(card);
    // The inset of 1.4 leaves the card's white border showing. The sun and hill below are placed
    // from this rectangle's edges, so they follow if the card is resized.
    const QRectF scene = card.adjusted(1.4, 1.4, -1.4, -1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 216, 242));
    p.drawRect(scene);
    p.setBrush(QColor(255, 206, 64));
    p.drawEllipse(QPointF(scene.right() - 3.2, scene.top() + 2.8), 1.8, 1.8);
    QPainterPath hill;
    hill.moveTo(scene.left(), scene.bottom() - 3);
    hill.quadTo(scene.center().x(), scene.bottom() - 7, scene.right(), scene.bottom() - 2.5);
    hill.lineTo(scene.bottomRight());
    hill.lineTo(scene.bottomLeft());
    hill.closeSubpath();
    p.setBrush(QColor(124, 198, 96));
    p.drawPath(hill);
    p.restore();
}

void drawFolderFront(QPainter &p, const QColor &ink)
{
    QPainterPath front;
    front.moveTo(1.8, 15.5);
    front.lineTo(30.2, 15.5);
    front.lineTo(28.6, 28);
    front.lineTo(3.4, 28);
    front.closeSubpath();
    QLinearGradient light(0, 15.5, 0, 28);
    light.setColorAt(0, QColor(255, 218, 120));
    light.setColorAt(1, QColor(244, 190, 78));
    p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(light);
    p.drawPath(front);
}

} // namespace

QImage drawMainIcon(int size)
{
    // The head spans the crest's tips to the beak's point.
    return drawSquare(size, QPointF(3.5, -4.5), 45, [](QPainter &p) { mediagen::paintPirrowHead(p); });
}

// The order puts the snapshot inside the folder: before its tilt the card reaches from y 3 to 18,
// and the front, which starts at y 15.5, hides its lower edge.
QImage drawFolderIcon(int size)
{
    return drawSquare(size, QPointF(16, 17), 32, [](QPainter &p) {
        const QColor ink(132, 84, 28);
        drawFolderBack(p, ink);
        drawSnapshot(p, ink);
        drawFolderFront(p, ink);
    });
}

// The last frame is the resting pose. The square covers y 5.1 to 30.1 of the frame, and his shadow
// ends at y 28.8, so both he and it fit.
QImage drawAboutIcon(int size)
{
    // Lundek at rest, from his sprout to his shadow.
    return drawSquare(size, QPointF(mediagen::lundekCentreX, 17.6), 25,
                      [](QPainter &p) { mediagen::paintLundek(p, mediagen::lundekFrameCount - 1); });
}

} // namespace artgen
