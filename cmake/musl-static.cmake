# The host programs linked statically with musl (Debian's musl-tools), so that
# they run on any x86-64 Linux system whatever its C library. musl-gcc drives
# gcc with musl's headers and libraries; the programs' C++ needs no C++
# library, so it serves for both languages.
set(CMAKE_C_COMPILER musl-gcc)
set(CMAKE_CXX_COMPILER musl-gcc)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
