// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

namespace twips {

// Layouts are given in twips; at 96 dpi a pixel is 15 of them. These are Qt's
// logical pixels, which Qt itself scales on high-DPI screens.
inline constexpr int perPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + perPixel / 2) / perPixel;
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// A layout rectangle kept as data: left, top, width and height in twips.
struct Box
{
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect rect(const Box &box)
{
    return rect(box.left, box.top, box.width, box.height);
}

constexpr QSize size(int width, int height)
{
    return QSize(pixels(width), pixels(height));
}

}
