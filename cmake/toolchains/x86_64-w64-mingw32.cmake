# Windows x64 from Linux: Debian's MinGW-w64 cross compiler (the posix thread
# model, which std::thread and the framework need). Everything the C and C++
# runtimes bring is linked in statically, so a built plug-in or program needs
# nothing but Windows' own DLLs.
#
# The libraries Debian has no Windows build of (zlib, libpng, libjpeg) come
# from scripts/setup-windows-deps.sh, installed under SOLVANE_WINDOWS_DEPS.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(solvane_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${solvane_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${solvane_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  ${solvane_mingw}-windres)

if(NOT SOLVANE_WINDOWS_DEPS)
    if(DEFINED ENV{SOLVANE_WINDOWS_DEPS})
        set(SOLVANE_WINDOWS_DEPS "$ENV{SOLVANE_WINDOWS_DEPS}")
    else()
        set(SOLVANE_WINDOWS_DEPS "/opt/solvane-windows-deps")
    endif()
endif()
set(SOLVANE_WINDOWS_DEPS "${SOLVANE_WINDOWS_DEPS}" CACHE PATH "Prefix of the Windows builds of zlib, libpng and libjpeg")
# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SOLVANE_WINDOWS_DEPS SOLVANE_BUILDING_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${solvane_mingw} "${SOLVANE_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The framework's CMake package is the build machine's (its helper, juceaide,
# runs here); nothing else is looked up as a package.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${SOLVANE_WINDOWS_DEPS}/include")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${SOLVANE_WINDOWS_DEPS}/include")

set(solvane_static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${solvane_static_runtime} -L${SOLVANE_WINDOWS_DEPS}/lib")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${solvane_static_runtime} -L${SOLVANE_WINDOWS_DEPS}/lib")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${solvane_static_runtime} -L${SOLVANE_WINDOWS_DEPS}/lib")

# zlib after libpng (not while the setup script builds zlib and libpng
# themselves), and the Windows libraries the framework calls into: an
# executable made with -mwindows gets them, a DLL does not.
set(solvane_windows_libraries
    "-lz -lgdi32 -luser32 -lkernel32 -lcomdlg32 -lcomctl32 -lole32 -loleaut32 -luuid -lshell32 -lshlwapi"
    " -limm32 -lwinmm -lversion -lwininet -lws2_32 -lwsock32 -ldxgi -ld2d1 -ldwrite -lsetupapi -ladvapi32")
string(CONCAT solvane_windows_libraries ${solvane_windows_libraries})
if(NOT SOLVANE_BUILDING_WINDOWS_DEPS)
    set(CMAKE_C_STANDARD_LIBRARIES "${solvane_windows_libraries}" CACHE STRING "" FORCE)
    set(CMAKE_CXX_STANDARD_LIBRARIES "${solvane_windows_libraries}" CACHE STRING "" FORCE)
endif()
