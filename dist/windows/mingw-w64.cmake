# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need). Used both to build Qt once and to build Tessaly against it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSALY_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${TESSALY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${TESSALY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${TESSALY_MINGW}-windres)
set(CMAKE_AR /usr/bin/${TESSALY_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${TESSALY_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TESSALY_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
