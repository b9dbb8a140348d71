// SPDX-License-Identifier: MIT
#include "pirrow.h"

#include "canvas.h"
#include "meadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace mediagen {

namespace {

using namespace meadow;

// Paints Pirrow from a table of poses, one for each frame. drawPirrowFrame lays the scenery down
// and then the figure; the two paint functions put the figure or the head alone on a caller's
// painter. drawFigure places shadow, legs and notes in frame pixels, but moves the origin to the
// body's centre for the other parts, which are drawn around (0, 0). Later strokes cover earlier
// ones, so the order of calls is the order of layers.
const QColor sky(168, 216, 242);
const QColor outline(84, 44, 36);
const QColor plumage(242, 124, 74);
const QColor belly(255, 216, 146);
const QColor crest(228, 92, 60);
const QColor wingNear(212, 88, 60);
const QColor wingFar(176, 68, 48);
const QColor beak(255, 196, 48);
const QColor mouth(150, 40, 50);
const QColor legs(226, 140, 40);
const QColor noteInk(98, 62, 156);

constexpr qreal groundY = pirrowGroundY;
constexpr QPointF restCentre(pirrowRestX, pirrowRestY);
constexpr qreal bodyRx = 17;
constexpr qreal bodyRy = 15.5;

struct Note
{
    QPointF at;
    qreal size = 1;
};

// The defaults are the rest pose, so the table names only what differs. Entries must name their
// fields in the order declared here, as designated initializers require.
struct Pose
{
    QPointF centre = restCentre;
    qreal squashX = 1;
    qreal squashY = 1;
    qreal tilt = 0;          // degrees, clockwise: positive dips the head
    qreal wing = 166;        // direction of the near wing from its shoulder, degrees
    qreal wingSpan = 1;      // spread open, a wing reaches well past the body
    bool farWing = false;    // the other wing shows only while flapping
    qreal farWingAngle = 0;
    bool eyesClosed = false;
    bool singing = false;
    bool airborne = false;
    std::array<Note, 2> notes{};
    int noteCount = 0;
};

// Crouch, leap up singing, flap on the way down, stand: the last pose is the rest picture.
const auto poses = std::to_array<Pose>({
    Pose{.centre{36, 50}, .squashX = 1.09, .squashY = 0.89, .tilt = 7, .wing = 196, .eyesClosed = true},
    Pose{.centre{35, 35}, .squashX = 0.95, .squashY = 1.06, .tilt = -9, .wing = 222, .wingSpan = 1.4,
         .farWing = true, .farWingAngle = 250, .singing = true, .airborne = true,
         .notes{Note{{59, 20}}}, .noteCount = 1},
    Pose{.centre{35, 41}, .tilt = -4, .wing = 122, .wingSpan = 1.35,
         .singing = true, .airborne = true,
         .notes{Note{{63, 12}, 0.85}, Note{{56, 27}}}, .noteCount = 2},
    Pose{},
});
// The frame number indexes the table directly, so both must change together. The size is taken
// from the type because poses itself is not constexpr.
static_assert(std::tuple_size_v<decltype(poses)> == pirrowFrameCount, "a pose for every frame");

void drawBackground(QPainter &p)
{
    p.fillRect(QRectF(0, 0, pirrowWidth, pirrowHeight), sky);

    p.setPen(Qt::NoPen);
    p.setBrush(cloud);
    p.drawEllipse(QPointF(11, 15), 6, 4.5);
    p.drawEllipse(QPointF(18, 11.5), 6.5, 6);
    p.drawEllipse(QPointF(25, 15), 5.5, 4.5);
    p.drawRoundedRect(QRectF(6, 13.5, 24, 6), 3, 3);

    QPainterPath hill;
    // The control point pulls the curve only halfway: the hilltop lies near y = 65.25, a little
    // above groundY, so feet at 67 stand within the grass.
    hill.moveTo(0, 68);
    hill.quadTo(36, 63, pirrowWidth, 67);
    hill.lineTo(pirrowWidth, pirrowHeight);
    hill.lineTo(0, pirrowHeight);
    hill.closeSubpath();
    p.setBrush(grass);
    p.drawPath(hill);

    p.setPen(QPen(grassDark, 0.9, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {5.0, 15.0, 27.0, 47.0, 58.0, 68.0}) {
        const qreal y = x < 36 ? 71 : 70;
        p.drawLine(QPointF(x, y), QPointF(x - 1.2, y - 3));
        p.drawLine(QPointF(x, y), QPointF(x + 0.4, y - 3.4));
        p.drawLine(QPointF(x, y), QPointF(x + 1.8, y - 2.6));
    }

    for (const QPointF centre : {QPointF(9, 76), QPointF(52, 77), QPointF(65, 74)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int petal = 0; petal < 5; ++petal) {
            p.save();
            p.translate(centre);
            p.rotate(petal * 72);
            p.drawEllipse(QPointF(0, -1.3), 0.9, 0.9);
            p.restore();
        }
        p.setBrush(QColor(255, 206, 64));
        p.drawEllipse(centre, 0.8, 0.8);
    }
}

// The shadow stays on the ground and shrinks as the body rises. The leap to y = 35 is a lift of
// 12, so spread is 1 - 12/28, about 0.57, and the half-width falls from 14 to 8. The crouch gives
// a negative lift, which counts as 0. A lift must stay below 28 to leave any shadow.
void drawShadow(QPainter &p, const Pose &pose)
{
    const qreal lift = restCentre.y() - pose.centre.y();
    const qreal spread = 1 - qMax<qreal>(lift, 0) / 28;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 140, 56, 150));
    p.drawEllipse(QPointF(pose.centre.x(), groundY + 0.8), 14 * spread, 2.4 * spread);
}

// Works outside the body's tilt and squash so that standing feet stay flat on groundY; only the
// body's underside follows squashY.
void drawLegs(QPainter &p, const Pose &pose)
{
    // The hips start 2 pixels inside the body, which is painted later and hides the joints.
    const qreal bottom = pose.centre.y() + bodyRy * pose.squashY - 2;
    p.setPen(QPen(legs, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const qreal dx : {-4.5, 3.5}) {
        const QPointF hip(pose.centre.x() + dx, bottom);
        if (pose.airborne) {
            const QPointF foot(hip.x() - 1.5, hip.y() + 6.5);
            p.drawLine(hip, foot);
            p.drawLine(foot, foot + QPointF(2.6, 1.2));
            p.drawLine(foot, foot + QPointF(0.6, 2.4));
            p.drawLine(foot, foot + QPointF(-1.6, 1.4));
        } else {
            const QPointF foot(hip.x(), groundY);
            // A gap under 7 pixels between hip and ground bends the knee. Crouched, the hip is at
            // 50 + 15.5 * 0.89 - 2, about 61.8, so bend is 1.8 and the knee moves out 2.6 pixels,
            // against 1.45 at rest.
            const qreal bend = qMax<qreal>(0, 7 - (foot.y() - hip.y()));
            const QPointF knee(hip.x() + 1 + bend * 0.9, (hip.y() + foot.y()) / 2);
            p.drawPolyline(std::array<QPointF, 3>{hip, knee, foot}.data(), 3);
            p.drawLine(foot, foot + QPointF(3.2, 0));
            p.drawLine(foot, foot + QPointF(2.2, -1.0));
            p.drawLine(foot, foot + QPointF(-2.0, 0));
        }
    }
}

// The root lies around the origin and the tip at (16, 0), so rotating the painter swings the wing
// about its shoulder.
QPainterPath wingShape()
{
    QPainterPath wing;
    wing.moveTo(0, -4);
    wing.cubicTo(6, -6, 12, -4, 16, 0);
    wing.cubicTo(12, 2, 11, 3.2, 9, 3.2);
    wing.cubicTo(8, 5, 5, 5, 4, 4);
    wing.cubicTo(2, 5, 0, 4.5, -1, 3);
    wing.closeSubpath();
    return wing;
}

// Angles run clockwise from the beak's side, as y points down: 166 lays the wing back and slightly
// down, 222 raises it behind.
void drawWing(QPainter &p, qreal angle, qreal span, const QColor &colour)
{
    p.save();
    p.translate(-2, -1);
    p.rotate(angle);
    // Scaling after the rotate call stretches the wing along its own length. Thickness grows half
    // as fast: a span of 1.4 puts the tip at 22.4 and thickens by 1.2.
    p.scale(span, 1 + (span - 1) / 2);
    p.setPen(QPen(outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(wingShape());
    p.setPen(QPen(outline.lighter(130), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, -1.2), QPointF(11, 0.4));
    p.drawLine(QPointF(3, 1.2), QPointF(7.5, 2.2));
    p.restore();
}

void drawTail(QPainter &p)
{
    p.setPen(QPen(outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(wingNear);
    const std::array<QPointF, 3> tips{QPointF(-27, -10), QPointF(-28.5, -4.5), QPointF(-26, 1)};
    for (const QPointF &tip : tips) {
        QPainterPath feather;
        feather.moveTo(-12, -3);
        // Control points midway between root and tip bow the feather's two edges apart. The root
        // at x = -12 is covered later by the body.
        feather.quadTo((tip.x() - 12) / 2, tip.y() - 3, tip.x(), tip.y());
        feather.quadTo((tip.x() - 12) / 2, tip.y() + 3, -12, 3);
        feather.closeSubpath();
        p.drawPath(feather);
    }
}

void drawCrest(QPainter &p)
{
    p.setPen(QPen(outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(crest);
    const std::array<QPointF, 3> tips{QPointF(0, -22.5), QPointF(5, -24), QPointF(9.5, -21)};
    for (const QPointF &tip : tips) {
        QPainterPath tuft;
        tuft.moveTo(tip.x() - 3, -13);
        tuft.quadTo(tip.x() - 2.5, tip.y() + 3, tip.x(), tip.y());
        tuft.quadTo(tip.x() + 1.5, tip.y() + 4, tip.x() + 2.5, -13);
        tuft.closeSubpath();
        p.drawPath(tuft);
    }
}

void drawBody(QPainter &p)
{
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), bodyRx, bodyRy);
    p.setPen(Qt::NoPen);
    p.setBrush(plumage);
    p.drawPath(body);

    p.save();
    // The belly reaches past the body's edge, so it is clipped. The restore must come before the
    // outline, which would otherwise lose its outer half.
    p.setClipPath(body);
    p.setBrush(belly);
    p.drawEllipse(QPointF(5, 7), 11.5, 8.5);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(-4, -9), 7, 4);
    p.restore();

    p.setPen(QPen(outline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

void drawFace(QPainter &p, const Pose &pose)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 150, 170));
    p.drawEllipse(QPointF(10, 3.5), 2.8, 1.9);

    if (pose.eyesClosed) {
        QPainterPath lid;
        lid.moveTo(4.2, -3.8);
        lid.quadTo(8, -9, 11.8, -3.8);
        p.setPen(QPen(outline, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lid);
    } else {
        p.setPen(QPen(outline, 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, -5), 4.6, 4.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 28, 30));
        p.drawEllipse(QPointF(9.4, -4.4), 2.6, 2.8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10.3, -5.7), 0.95, 0.95);
    }

    p.setPen(QPen(outline, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (pose.singing) {
        p.setBrush(mouth);
        p.drawPolygon(std::array<QPointF, 3>{QPointF(14.5, -2), QPointF(20, 0.6), QPointF(14.5, 3)}.data(), 3);
        p.setBrush(beak);
        p.drawPolygon(std::array<QPointF, 3>{QPointF(14, -5), QPointF(24, -2.6), QPointF(14.5, -0.6)}.data(), 3);
        p.drawPolygon(std::array<QPointF, 3>{QPointF(14.5, 1.2), QPointF(21.5, 4.8), QPointF(14, 4.2)}.data(), 3);
    } else {
        p.setBrush(beak);
        p.drawPolygon(std::array<QPointF, 3>{QPointF(14, -4), QPointF(23.5, -0.4), QPointF(14, 3)}.data(), 3);
        p.drawLine(QPointF(15, -0.4), QPointF(20, -0.4));
    }
}

void drawNote(QPainter &p, const Note &note)
{
    p.save();
    p.translate(note.at);
    p.scale(note.size, note.size);
    p.setPen(Qt::NoPen);
    p.setBrush(noteInk);
    p.save();
    // The inner save confines this slant to the note's head; stem and flag stay upright.
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 2.4, 1.7);
    p.restore();
    p.setPen(QPen(noteInk, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.0, -0.6), QPointF(2.0, -8.5));
    QPainterPath flag;
    flag.moveTo(2.0, -8.5);
    flag.cubicTo(3.5, -7, 5.5, -6, 4.5, -3.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flag);
    p.restore();
}

void drawFigure(QPainter &p, const Pose &pose)
{
    drawShadow(p, pose);
    drawLegs(p, pose);

    p.save();
    // The body is squashed along its own axes, then tilted, then moved into place; calling these
    // in another order would skew or misplace it.
    p.translate(pose.centre);
    p.rotate(pose.tilt);
    p.scale(pose.squashX, pose.squashY);
    // Painted before the body, which hides the wing's root. The shift adds to the one in drawWing
    // and puts this shoulder at (-5, -5).
    if (pose.farWing) {
        p.save();
        p.translate(-3, -4);
        drawWing(p, pose.farWingAngle, pose.wingSpan, wingFar);
        p.restore();
    }
    drawTail(p);
    drawCrest(p);
    drawBody(p);
    drawFace(p, pose);
    drawWing(p, pose.wing, pose.wingSpan, wingNear);
    p.restore();

    for (int i = 0; i < pose.noteCount; ++i)
        drawNote(p, pose.notes[i]);
}

} // namespace

// A frame outside the table makes at() throw std::out_of_range. The lambda can hold a reference
// because the table lives as long as the program.
QImage drawPirrowFrame(int frame)
{
    const Pose &pose = poses.at(frame);
    return drawSupersampled(pirrowWidth, pirrowHeight, [&pose](QPainter &p) {
        drawBackground(p);
        drawFigure(p, pose);
    });
}

// Leaves the painter's pen and brush changed, and throws for a bad frame as drawPirrowFrame does.
void paintPirrow(QPainter &p, int frame)
{
    drawFigure(p, poses.at(frame));
}

// Relies on the rest pose being last in the table. Place and size come from the caller's transform
// alone.
void paintPirrowHead(QPainter &p)
{
    const Pose &rest = poses.back();
    drawCrest(p);
    drawBody(p);
    drawFace(p, rest);
}

} // namespace mediagen
