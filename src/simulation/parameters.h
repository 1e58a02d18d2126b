// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace zefira {

// The nine scroll-bar values of the simulator window, as a run takes them
// when it starts. The run keeps this copy: the motion never reads the
// window.
struct Parameters {
    std::array<std::int16_t, 9> values{};

    // n = 1 ... 9, as in HScroll1 ... HScroll9.
    constexpr std::int16_t HScroll(int n) const { return values[n - 1]; }
};

} // namespace zefira
