# The host programs and their tests for another Linux architecture, with
# Debian's cross compiler for CROSS_TRIPLET (aarch64-linux-gnu unless given),
# the libraries of that architecture from multiarch (dpkg --add-architecture)
# where they are installed, and qemu-user to run what was built: ctest starts
# each test through it, and the tests start the programs through it
# (HERC_EMULATOR).
if(NOT CROSS_TRIPLET)
  set(CROSS_TRIPLET aarch64-linux-gnu)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLET)
string(REGEX MATCH "^[^-]+" cross_arch "${CROSS_TRIPLET}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_arch})
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CROSS_TRIPLET})
# The target's C library from multiarch where it is installed (dpkg
# --add-architecture), else from the cross compiler's own tree.
if(EXISTS /lib/${CROSS_TRIPLET}/libc.so.6 AND EXISTS /usr/lib/${CROSS_TRIPLET}/libstdc++.so.6)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cross_arch})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cross_arch};-L;/usr/${CROSS_TRIPLET})
endif()

# Libraries and headers of the target alone; programs of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /)
