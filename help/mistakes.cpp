#include "help/mistakes.h"

#include <algorithm>

namespace help {

bool Mistake::CanOccur(std::uint8_t level, std::size_t row) const {
    return level >= 1 && level <= rows.size() && row < 8 && (rows[level - 1] >> row & 1) != 0;
}

std::span<const Mistake> Mistakes() {
    return catalogue::Catalogue;
}

const Mistake* MistakeOf(std::string_view id) {
    const auto found = std::find_if(catalogue::Catalogue.begin(), catalogue::Catalogue.end(),
                                    [&](const Mistake& mistake) { return mistake.id == id; });
    return found == catalogue::Catalogue.end() ? nullptr : &*found;
}

}  // namespace help
