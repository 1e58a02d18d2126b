# SPDX-License-Identifier: GPL-3.0-or-later
# Every test runs under Wine (the cross-compiling emulator), in a prefix of
# the test run's own, made first and removed last. The offscreen platform of
# Qt for Windows looks for fonts in a folder: the build machine's Liberation
# fonts. The long use reads glibc's count of the heap in use, which Windows
# has not.
set(wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_prefix_script ${PROJECT_SOURCE_DIR}/platforms/windows/run/wine_prefix.sh)
list(APPEND test_environment "WINEPREFIX=${wine_prefix}" "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation")
add_test(NAME ${p}wine_prefix_create COMMAND ${wine_prefix_script} create ${wine_prefix})
add_test(NAME ${p}wine_prefix_remove COMMAND ${wine_prefix_script} remove ${wine_prefix})
set_tests_properties(${p}wine_prefix_create PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(${p}wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine)
set(platform_fixtures wine)
set(skipped_tests tst_long_use)
