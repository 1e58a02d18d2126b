// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture1's outer size in twips, as the simulator window lays it out: the
// tests' and the benchmarks' stand-in surfaces report it.
namespace fakes {

inline constexpr float kW = 10455;
inline constexpr float kH = 3495;

} // namespace fakes
