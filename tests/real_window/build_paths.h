// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the build put what a test drives. Each such test has them from a
// small source of its own that tests/CMakeLists.txt writes, so that none of
// its other objects holds the clone's folder.
namespace build_paths {
extern const char* const layout;  // tests/layout/layout.json
extern const char* const program; // the program, for the tests that start it
} // namespace build_paths
