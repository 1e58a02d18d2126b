// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zefira {

// The nine scroll-bar values of the simulator window, read at the moment a
// formula needs them. The motion code never keeps a copy: during a run the
// scroll bars are locked, so every read within the run agrees.
class Parameters {
public:
    virtual ~Parameters() = default;
    // n = 1 ... 9, as in HScroll1 ... HScroll9.
    virtual std::int16_t HScroll(int n) const = 0;
};

} // namespace zefira
