#pragma once
// The logic speaks UTF-8 in standard strings; Qt speaks QString.

#include <QString>
#include <string_view>

namespace ui {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
