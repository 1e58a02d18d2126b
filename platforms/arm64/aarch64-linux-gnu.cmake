# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for Debian arm64 (Raspberry Pi labs) with Debian's cross
# compilers and the arm64 libraries installed beside this machine's
# (multiarch); the programs run here under qemu (build.sh test).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
