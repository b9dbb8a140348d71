// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Layouts are given in twips; at 96 dpi a pixel is 15 of them. These are Qt's
// logical pixels, which Qt itself scales on high-DPI screens.
inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// A layout rectangle kept as data: left, top, width and height in twips.
struct TwipsBox
{
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect twipsRect(const TwipsBox &box)
{
    return twipsRect(box.left, box.top, box.width, box.height);
}

constexpr QSize twipsSize(int width, int height)
{
    return QSize(pixels(width), pixels(height));
}

}
