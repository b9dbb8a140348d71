// SPDX-License-Identifier: MIT
#include "lundek.h"

#include "canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <utility>

namespace mediagen {

namespace {

// Draws a round character from a table with one pose a frame, either in his room or alone on a
// caller's painter. Both entry points look up the pose and hand it to drawFigure, which draws the
// shadow and speed lines, then moves the origin to the body's centre. The sprout, body and face
// are therefore drawn in units around (0, 0), and the painter's transform alone lifts, turns and
// squashes them.
const QColor wall(255, 236, 204);
const QColor wallDots(250, 218, 190);
const QColor floorTop(240, 200, 150);
const QColor floorEdge(222, 178, 128);
const QColor outline(64, 40, 96);
const QColor fur(150, 110, 216);
const QColor tummy(200, 178, 244);
const QColor feet(118, 82, 184);
const QColor sprout(86, 172, 84);
const QColor sproutDark(52, 122, 56);

constexpr qreal radius = 7.6;
// The body's lowest point at rest, 0.4 below floorY, so that he overlaps the floor line slightly.
constexpr qreal restBottom = 26.4;
constexpr qreal centreX = lundekCentreX;
constexpr qreal floorY = lundekFloorY;

// The defaults are the resting pose, so the table names only what differs. Designated initializers
// must follow the order of declaration, so reordering these fields breaks the table.
struct Pose
{
    qreal lift = 0;        // pixels above the floor
    qreal turn = 0;        // degrees, clockwise
    qreal squashX = 1;
    qreal squashY = 1;
    bool eyesClosed = false;
    bool mouthOpen = false;
    bool whoosh = false;   // speed lines while it spins
};

// The index is the frame number. The about picture uses entry 9 and the about icon the last one,
// so moving entries changes those pictures too.
const auto poses = std::to_array<Pose>({
    Pose{.squashX = 1.24, .squashY = 0.76, .eyesClosed = true},
    Pose{.lift = 1.5, .squashX = 0.84, .squashY = 1.18, .mouthOpen = true},
    Pose{.lift = 4.5, .turn = 35, .squashX = 0.95, .squashY = 1.05, .mouthOpen = true},
    Pose{.lift = 6.2, .turn = 100, .mouthOpen = true, .whoosh = true},
    Pose{.lift = 7.0, .turn = 170, .mouthOpen = true, .whoosh = true},
    Pose{.lift = 6.5, .turn = 240, .mouthOpen = true, .whoosh = true},
    Pose{.lift = 5.0, .turn = 305, .mouthOpen = true, .whoosh = true},
    Pose{.lift = 2.5, .turn = 350, .squashX = 0.9, .squashY = 1.1},
    Pose{.squashX = 1.28, .squashY = 0.72, .eyesClosed = true},
    Pose{.lift = 2.0, .squashX = 0.9, .squashY = 1.1, .mouthOpen = true},
    Pose{.turn = 6, .squashX = 1.12, .squashY = 0.88},
    Pose{.turn = -5, .squashX = 0.95, .squashY = 1.05, .eyesClosed = true},
    Pose{},
});
static_assert(std::tuple_size_v<decltype(poses)> == lundekFrameCount, "a pose for every frame");

void drawBackground(QPainter &p)
{
    p.fillRect(QRectF(0, 0, lundekWidth, lundekHeight), wall);
    p.fillRect(QRectF(0, floorY, lundekWidth, lundekHeight - floorY), floorTop);
    p.setPen(QPen(floorEdge, 0.8));
    p.drawLine(QPointF(0, floorY), QPointF(lundekWidth, floorY));
    p.setPen(QPen(floorEdge, 0.6));
    p.drawLine(QPointF(0, 30.2), QPointF(lundekWidth, 30.2));

    p.setPen(Qt::NoPen);
    p.setBrush(wallDots);
    // Rows sit at y 3, 9, 15 and 21; the next, at 27, would be below the floor line. Odd rows
    // start 3 pixels further right, which staggers the dots.
    for (int row = 0; row * 6 + 3 < floorY; ++row) {
        for (qreal x = row % 2 ? 6 : 3; x < lundekWidth; x += 6)
            p.drawEllipse(QPointF(x, row * 6 + 3), 0.9, 0.9);
    }
}

void drawShadow(QPainter &p, const Pose &pose)
{
    // The shadow shrinks as he rises: at the highest lift, 7, it keeps about 0.42 of its size. A
    // lift of 12 would bring it to nothing, so poses must stay below that.
    const qreal spread = 1 - pose.lift / 12;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 80, 110));
    p.drawEllipse(QPointF(centreX, floorY + 1.4), 7.5 * spread * pose.squashX, 1.4 * spread);
}

void drawSprout(QPainter &p)
{
    QPainterPath stem;
    // The stem starts just inside the body's circle, and drawBody runs afterwards and covers its
    // root.
    stem.moveTo(0, -radius + 0.6);
    stem.quadTo(-0.4, -radius - 1.8, 0.7, -radius - 3.2);
    p.setPen(QPen(sproutDark, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);

    p.setPen(QPen(sproutDark, 0.5));
    p.setBrush(sprout);
    for (const auto &[x, angle] : {std::pair{-1.3, -30.0}, std::pair{2.6, 25.0}}) {
        p.save();
        p.translate(x, -radius - 3.6);
        p.rotate(angle);
        p.drawEllipse(QPointF(0, 0), 1.9, 1.05);
        p.restore();
    }
}

void drawBody(QPainter &p)
{
    // The feet go first so that the body hides their upper halves.
    p.setPen(QPen(outline, 0.6));
    p.setBrush(feet);
    p.drawEllipse(QPointF(-3.6, radius - 0.4), 2.5, 1.4);
    p.drawEllipse(QPointF(3.6, radius - 0.4), 2.5, 1.4);

    QPainterPath body;
    body.addEllipse(QPointF(0, 0), radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawPath(body);
    p.save();
    // The tummy reaches down to 8.4, past the radius of 7.6, and the clip trims it to the body.
    // The clip is lifted before the outline is stroked, as it would cut off the outer half of that
    // line.
    p.setClipPath(body);
    p.setBrush(tummy);
    p.drawEllipse(QPointF(0, 4.2), 5.2, 4.2);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(-3.4, -4.4), 2.2, 1.3);
    p.restore();
    p.setPen(QPen(outline, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

void drawFace(QPainter &p, const Pose &pose)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 130, 170, 150));
    p.drawEllipse(QPointF(-4.9, 1.8), 1.3, 0.9);
    p.drawEllipse(QPointF(4.9, 1.8), 1.3, 0.9);

    for (const qreal x : {-2.7, 2.7}) {
        if (pose.eyesClosed) {
            QPainterPath lid;
            lid.moveTo(x - 1.8, -0.6);
            lid.quadTo(x, -3.2, x + 1.8, -0.6);
            p.setPen(QPen(outline, 0.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(lid);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, -1), 2.3, 2.6);
            p.setBrush(QColor(34, 24, 44));
            // The offsets are the same for both eyes, not mirrored, so the two pupils look the
            // same way.
            p.drawEllipse(QPointF(x + 0.3, -0.7), 1.5, 1.7);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x + 0.8, -1.4), 0.5, 0.5);
        }
    }

    if (pose.mouthOpen) {
        QPainterPath mouth;
        mouth.moveTo(-1.5, 2.4);
        mouth.lineTo(1.5, 2.4);
        mouth.quadTo(1.4, 4.8, 0, 4.8);
        mouth.quadTo(-1.4, 4.8, -1.5, 2.4);
        p.setPen(QPen(outline, 0.5));
        p.setBrush(QColor(130, 40, 72));
        p.drawPath(mouth);
    } else {
        QPainterPath smile;
        smile.moveTo(-1.5, 2.6);
        smile.quadTo(0, 4.1, 1.5, 2.6);
        p.setPen(QPen(outline, 0.7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smile);
    }
}

void drawWhoosh(QPainter &p, const QPointF &centre, qreal turn)
{
    p.save();
    p.translate(centre);
    p.rotate(turn);
    p.setPen(QPen(QColor(186, 146, 226), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal r = radius + 3.2;
    // Trails behind the turn: Qt counts arc angles anticlockwise from three o'clock, in 1/16 degree.
    p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 100 * 16, 70 * 16);
    // The second arc lies 180 degrees from the first, so the trails stay opposite each other at
    // every turn.
    p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 280 * 16, 70 * 16);
    p.restore();
}

void drawFigure(QPainter &p, const Pose &pose)
{
    drawShadow(p, pose);

    // Subtracting the squashed radius keeps the bottom of an upright body at restBottom - lift.
    // With squashY 0.76 and no lift the centre drops from 18.8 to about 20.6, so a squash presses
    // him onto the floor.
    const QPointF centre(centreX, restBottom - radius * pose.squashY - pose.lift);
    if (pose.whoosh)
        drawWhoosh(p, centre, pose.turn);

    p.save();
    p.translate(centre);
    p.rotate(pose.turn);
    // The scale acts before the turn, so a squash follows the body's own axes. The speed lines are
    // drawn outside this transform and stay circular.
    p.scale(pose.squashX, pose.squashY);
    drawSprout(p);
    drawBody(p);
    drawFace(p, pose);
    p.restore();
}

} // namespace

// A frame outside the table makes at throw std::out_of_range; the lookup comes before any drawing.
QImage drawLundekFrame(int frame)
{
    const Pose &pose = poses.at(frame);
    return drawSupersampled(lundekWidth, lundekHeight, [&pose](QPainter &p) {
        drawBackground(p);
        drawFigure(p, pose);
    });
}

// Leaves the pen and brush changed, since drawShadow sets them without saving; a caller that needs
// its own must save the painter first.
void paintLundek(QPainter &p, int frame)
{
    drawFigure(p, poses.at(frame));
}

} // namespace mediagen
