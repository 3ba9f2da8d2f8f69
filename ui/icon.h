#pragma once
// The window icon, from the raw pixels the build makes of packaging/zorbelin.png.

#include <QByteArray>
#include <QImage>

namespace ui {

// The image that packaging/icon_pixels.cpp wrote: its width and height, two
// 32-bit numbers, then its pixels as premultiplied ARGB32. A null image for
// anything else, such as pixels cut short.
QImage ImageFromPixels(const QByteArray& pixels);

}  // namespace ui
