#include "canvas.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace mediagen {

namespace {
constexpr int supersample = 8;
// 96 dots per inch; set explicitly so that the BMP header does not depend on the machine.
constexpr int dotsPerMeter = 3780;
} // namespace

QImage drawSupersampled(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QImage big(width * supersample, height * supersample, QImage::Format_RGB32);
    big.fill(Qt::black);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(supersample, supersample);
        draw(painter);
    }
    QImage image = big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

bool saveBmp(const QImage &image, const QString &path)
{
    return image.save(path, "BMP");
}

} // namespace mediagen
