# Fails when a file of the plug-in's own code includes a header of an operating
# system: those belong in platform/ and tools/. Run as
#   cmake -DSOURCE_DIR=<source folder> [-DSHALLOW=ON] -P NoOsHeaders.cmake
# SHALLOW looks at the folder's own files and not into its subfolders (the
# CLAP layer's platform folders, linux/ and windows/).
if(SHALLOW)
    file(GLOB files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
else()
    file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
endif()
set(os_headers "unistd\\.h|fcntl\\.h|poll\\.h|dlfcn\\.h|pthread\\.h|dirent\\.h|termios\\.h|sys/|X11/|xcb/|windows\\.h|winsock|shlobj|mach/|CoreFoundation/|Cocoa/|AppKit/|jack/|alsa/")
set(found "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${os_headers})")
    foreach(line IN LISTS lines)
        list(APPEND found "${file}: ${line}")
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" report)
    message(FATAL_ERROR "Operating system headers in ${SOURCE_DIR}:\n${report}")
endif()
list(LENGTH files count)
message(STATUS "${count} files, no operating system header")
