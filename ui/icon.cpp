#include "ui/icon.h"

#include <cstdint>
#include <cstring>

namespace ui {

QImage ImageFromPixels(const QByteArray& pixels) {
    std::uint32_t size[2] = {0, 0};
    if (pixels.size() < qsizetype(sizeof size)) {
        return {};
    }
    std::memcpy(size, pixels.constData(), sizeof size);
    const std::uint64_t bytes = std::uint64_t(size[0]) * size[1] * 4;
    if (size[0] == 0 || size[1] == 0 || size[0] > 1024 || size[1] > 1024 ||
        std::uint64_t(pixels.size()) != sizeof size + bytes) {
        return {};
    }
    // A copy: QImage needs its pixels aligned, whatever the alignment of the
    // resource they come from.
    return QImage(reinterpret_cast<const uchar*>(pixels.constData() + sizeof size), int(size[0]),
                  int(size[1]), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

}  // namespace ui
