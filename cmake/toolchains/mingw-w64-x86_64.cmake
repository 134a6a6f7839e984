# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread model, for std::thread).
# The C and C++ runtimes are linked statically, so the bundle and the host tool need nothing but
# Windows' own DLLs.
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR AMD64)

set (TALEQ_MINGW_TRIPLET x86_64-w64-mingw32)
set (TALEQ_MINGW_SYSROOT /usr/${TALEQ_MINGW_TRIPLET})
set (CMAKE_C_COMPILER   ${TALEQ_MINGW_TRIPLET}-gcc-posix)
set (CMAKE_CXX_COMPILER ${TALEQ_MINGW_TRIPLET}-g++-posix)
set (CMAKE_RC_COMPILER  ${TALEQ_MINGW_TRIPLET}-windres)

# Libraries and headers come from the mingw sysroot only; programs (the JUCE code generator,
# ccache) still come from the build machine.
set (CMAKE_FIND_ROOT_PATH ${TALEQ_MINGW_SYSROOT})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set (CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
