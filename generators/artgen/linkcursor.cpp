// SPDX-License-Identifier: MIT
#include "linkcursor.h"

#include "canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

namespace {

// Draws a white hand with a black outline on a transparent canvas and attaches the hot spot to the
// finished image as text. hand builds the silhouette as one path, and drawLinkCursor fills and
// strokes it, then adds the inner lines.
constexpr int side = 32;
// The middle of the fingertip's top edge.
constexpr int hotSpotX = 10;
// The finger spans x 8.5 to 12.5 from y 1 down, so its middle, 10.5, falls in pixel column 10.
// Moving the finger means changing these too.
constexpr int hotSpotY = 1;

QPainterPath hand()
{
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill); // the parts overlap: their union is the hand
    shape.addRoundedRect(QRectF(8.5, 1, 4, 14), 2, 2);      // the pointing finger
    shape.addRoundedRect(QRectF(12.5, 8, 4, 8), 2, 2);      // three curled fingers
    shape.addRoundedRect(QRectF(16.5, 9, 4, 8), 2, 2);
    shape.addRoundedRect(QRectF(20.5, 10.5, 3.5, 7), 1.75, 1.75);
    shape.addRoundedRect(QRectF(8.5, 12, 15.5, 9.5), 3, 3); // the palm
    shape.addRect(QRectF(10.5, 19, 11, 5.5));               // the wrist

    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-1.75, -5, 3.5, 10), 1.75, 1.75);
    QTransform lean;
    // The thumb is turned about its own middle first and then moved into place.
    lean.translate(7.2, 15.2);
    lean.rotate(-38);
    shape.addPath(lean.map(thumb));
    // Merging the parts removes their inner edges, which the pen would otherwise stroke across the
    // hand.
    return shape.simplified();
}

} // namespace

QImage drawLinkCursor()
{
    QImage image = mediagen::drawSupersampledTransparent(side, side, [](QPainter &p) {
        p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(hand());
        p.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap));
        // These lines bring back the gaps between the fingers.
        p.drawLine(QPointF(12.5, 12), QPointF(12.5, 14.5));
        p.drawLine(QPointF(16.5, 12.5), QPointF(16.5, 15));
        p.drawLine(QPointF(20.5, 13.5), QPointF(20.5, 16));
        p.drawLine(QPointF(10.5, 24.5), QPointF(21.5, 24.5));
    });
    image.setText(QStringLiteral("HotSpotX"), QString::number(hotSpotX));
    image.setText(QStringLiteral("HotSpotY"), QString::number(hotSpotY));
    return image;
}

} // namespace artgen
