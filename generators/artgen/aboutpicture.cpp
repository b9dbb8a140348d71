// SPDX-License-Identifier: MIT
#include "aboutpicture.h"

#include "canvas.h"
#include "lundek.h"
#include "meadow.h"
#include "pirrow.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

namespace {

using namespace mediagen::meadow;

// Paints one picture back to front on a shared painter: sky, hill, meadow, then the two
// characters, each layer covering what lies under it. Coordinates are pixels of the finished
// picture, because drawSupersampled scales the painter up and shrinks the result. Helpers that
// move the painter put it back, but pen and brush can stay changed, so the order of calls matters.
const QColor skyTop(124, 190, 236);
const QColor skyLow(206, 236, 250);
const QColor sun(255, 214, 90);
const QColor hillFar(156, 212, 118);

constexpr qreal w = aboutPictureWidth;
constexpr qreal h = aboutPictureHeight;

// Where each character stands and how much larger than in his frames.
constexpr QPointF pirrowFeet(58, 204);
constexpr qreal pirrowScale = 1.75;
constexpr int pirrowPose = 1;  // the singing hop
constexpr QPointF lundekFeet(96, 296);
constexpr qreal lundekScale = 2.5;
constexpr int lundekPose = 9;  // a little hop, mouth open

// Drawn around the origin, then moved and scaled to its place. The outer puffs and the base all
// end at y 5.5, which gives the cloud a flat underside.
void drawCloud(QPainter &p, QPointF at, qreal size)
{
    p.save();
    p.translate(at);
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(cloud);
    p.drawEllipse(QPointF(-7, 1), 6, 4.5);
    p.drawEllipse(QPointF(0, -2.5), 6.5, 6);
    p.drawEllipse(QPointF(7, 1), 5.5, 4.5);
    p.drawRoundedRect(QRectF(-12, -0.5, 24, 6), 3, 3);
    p.restore();
}

void drawSky(QPainter &p)
{
    // Below y 230 the gradient stays at skyLow, so the fill leaves none of the black ground that
    // drawSupersampled starts from.
    QLinearGradient air(0, 0, 0, 230);
    air.setColorAt(0, skyTop);
    air.setColorAt(1, skyLow);
    p.fillRect(QRectF(0, 0, w, h), air);

    p.setPen(Qt::NoPen);
    // A half-transparent halo; the sun covers all but its outer 6 pixels.
    p.setBrush(QColor(255, 240, 170, 110));
    p.drawEllipse(QPointF(112, 32), 19, 19);
    p.setBrush(sun);
    p.drawEllipse(QPointF(112, 32), 13, 13);

    drawCloud(p, QPointF(30, 44), 1.3);
    drawCloud(p, QPointF(92, 84), 1.0);
    drawCloud(p, QPointF(122, 168), 0.7);
}

// Uses the pen the caller has set; with no pen it would draw nothing.
void drawTuft(QPainter &p, QPointF at)
{
    p.drawLine(at, at + QPointF(-1.6, -4));
    p.drawLine(at, at + QPointF(0.5, -4.5));
    p.drawLine(at, at + QPointF(2.4, -3.4));
}

// Five petals 72 degrees apart, each turned about the centre. They start 0.55 from it, and the
// yellow disc of radius 1.1 hides that gap. Leaves the painter without a pen.
void drawFlower(QPainter &p, QPointF centre, const QColor &petals)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int petal = 0; petal < 5; ++petal) {
        p.save();
        p.translate(centre);
        p.rotate(petal * 72);
        p.drawEllipse(QPointF(0, -1.8), 1.25, 1.25);
        p.restore();
    }
    p.setBrush(QColor(255, 206, 64));
    p.drawEllipse(centre, 1.1, 1.1);
}

void drawLand(QPainter &p)
{
    // A hill for Pirrow to stand on, and the meadow in front of it.
    QPainterPath hill;
    hill.moveTo(0, 198);
    // Halfway along, the curve is at about (58.75, 200.75), just above pirrowFeet at y 204, so he
    // stands on the hill and not over its edge.
    hill.cubicTo(30, 200, 80, 198, w, 214);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(hillFar);
    p.drawPath(hill);

    QPainterPath meadow;
    meadow.moveTo(0, 246);
    meadow.cubicTo(40, 236, 100, 240, w, 234);
    meadow.lineTo(w, h);
    meadow.lineTo(0, h);
    meadow.closeSubpath();
    p.setBrush(grass);
    p.drawPath(meadow);

    p.setPen(QPen(grassDark, 1.1, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF at : {QPointF(8, 262), QPointF(34, 252), QPointF(122, 250), QPointF(18, 300),
                             QPointF(58, 280), QPointF(130, 290), QPointF(44, 314)})
        drawTuft(p, at);
    p.setPen(QPen(grassDark.lighter(112), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF at : {QPointF(12, 206), QPointF(104, 214), QPointF(128, 222)})
        drawTuft(p, at);

    // Flowers come after the tufts, since drawFlower clears the pen that drawTuft needs.
    drawFlower(p, QPointF(14, 276), Qt::white);
    drawFlower(p, QPointF(40, 300), QColor(255, 182, 206));
    drawFlower(p, QPointF(126, 268), Qt::white);
    drawFlower(p, QPointF(64, 262), QColor(255, 182, 206));
    drawFlower(p, QPointF(120, 312), Qt::white);
}

// The transforms act on a point in reverse order: feetInFrame moves to the origin, is scaled there
// and lands on feet. At scale 1.75, a point 10 units above Pirrow's feet ends 17.5 pixels above
// them.
void drawCharacter(QPainter &p, QPointF feet, QPointF feetInFrame, qreal scale,
                   void (*paint)(QPainter &, int), int pose)
{
    p.save();
    p.translate(feet);
    p.scale(scale, scale);
    p.translate(-feetInFrame);
    paint(p, pose);
    p.restore();
}

} // namespace

QImage drawAboutPicture()
{
    return mediagen::drawSupersampled(aboutPictureWidth, aboutPictureHeight, [](QPainter &p) {
        drawSky(p);
        drawLand(p);
        drawCharacter(p, pirrowFeet, QPointF(mediagen::pirrowRestX, mediagen::pirrowGroundY), pirrowScale,
                      mediagen::paintPirrow, pirrowPose);
        drawCharacter(p, lundekFeet, QPointF(mediagen::lundekCentreX, mediagen::lundekFloorY), lundekScale,
                      mediagen::paintLundek, lundekPose);
    });
}

} // namespace artgen
