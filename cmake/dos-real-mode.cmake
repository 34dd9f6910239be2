# Real-mode MS-DOS .COM programs from the machine's own g++ and binutils:
# 16-bit code for a 386 or later (-m16), freestanding, with no libgcc or libc.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(DOS_REAL_MODE ON)

set(real_mode "-m16 -march=i386 -mregparm=3 -mpreferred-stack-boundary=2 -ffreestanding \
-fno-pic -fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables \
-fomit-frame-pointer -ffunction-sections -fdata-sections -mno-mmx -mno-sse")
set(CMAKE_C_FLAGS_INIT "${real_mode}")
set(CMAKE_CXX_FLAGS_INIT "${real_mode} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments")
set(CMAKE_EXECUTABLE_SUFFIX ".elf")
