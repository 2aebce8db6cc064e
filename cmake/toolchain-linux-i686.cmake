# 32-bit x86 Linux: the same portable code as the shipped 32-bit Windows
# program, on the same instruction set (SSE2 math, from Kx52Options.cmake).
# Statically linked, so that its tests and kx52-batch run under qemu-i386 on a
# 64-bit machine without 32-bit libraries at run time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
find_program(KX52_QEMU_I386 qemu-i386)
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR AND KX52_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KX52_QEMU_I386})
endif()
