// SPDX-License-Identifier: MIT
#include "canvas.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace mediagen {

namespace {
constexpr int supersample = 8;
// 96 dots per inch; set explicitly so that the BMP header does not depend on the machine.
constexpr int dotsPerMeter = 3780;

QImage render(int width, int height, QImage::Format format, const QColor &ground,
             const std::function<void(QPainter &)> &draw)
{
    QImage big(width * supersample, height * supersample, format);
    big.fill(ground);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(supersample, supersample);
        draw(painter);
    }
    QImage image = big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

QImage drawSupersampled(int width, int height, const std::function<void(QPainter &)> &draw)
{
    return render(width, height, QImage::Format_RGB32, Qt::black, draw).convertToFormat(QImage::Format_RGB32);
}

QImage drawSupersampledTransparent(int width, int height, const std::function<void(QPainter &)> &draw)
{
    // Premultiplied while averaging, so that the see-through edges keep their colour.
    return render(width, height, QImage::Format_ARGB32_Premultiplied, Qt::transparent, draw)
        .convertToFormat(QImage::Format_ARGB32);
}

bool saveBmp(const QImage &image, const QString &path)
{
    return image.save(path, "BMP");
}

} // namespace mediagen
