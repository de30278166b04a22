# Cross-builds for the phone's CPU (64-bit ARM) with Debian's aarch64 cross
# compiler and the :arm64 libraries of a multiarch install (`scripts/setup.sh
# arm64`). Test programs run under qemu-user, so ctest works as on the build
# machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
# Programs (javac, git) are the build machine's; libraries and headers the
# target's, found under the root path and in the multiarch folders of /usr.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The programs load the multiarch libraries of /usr/lib/aarch64-linux-gnu and
# /lib/aarch64-linux-gnu, the C library and loader among them. (With the cross
# compiler's own C library under /usr/aarch64-linux-gnu instead, a program
# that starts a thread hangs under qemu.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
