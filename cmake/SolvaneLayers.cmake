# The layers: one static library per folder, each exporting its own folder as
# its only include folder and linking only the layers below it, so that an
# include that points up does not compile.
#
#   solvane_add_layer(<target> [OBJECT] [PLUGIN_CODE] FOLDER <folder> LINKS <lower layers and libraries>)
#
# PLUGIN_CODE layers are the plug-in's shared code: built with the definitions
# the framework's shared code is built with, as the formats expect of it.
#
# Layers are declared lowest first; solvane_check_layers() then reads every
# layer's links back from the targets and stops the configuration when one
# points at a layer declared after it.

function(solvane_strict_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    endif()

    # GCC 12 takes the framework's listener lists, inlined into our code, for
    # storing a dangling pointer (it is removed again before the function
    # returns): a warning about the framework, kept, but no error.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
        target_compile_options(${target} PRIVATE -Wno-error=dangling-pointer)
    endif()
endfunction()

function(solvane_add_layer name)
    cmake_parse_arguments(layer "OBJECT;PLUGIN_CODE" "FOLDER" "LINKS" ${ARGN})
    file(GLOB layer_sources CONFIGURE_DEPENDS "${layer_FOLDER}/*.cpp" "${layer_FOLDER}/*.h")

    if(layer_OBJECT)
        add_library(${name} OBJECT ${layer_sources})
    else()
        add_library(${name} STATIC ${layer_sources})
    endif()

    target_include_directories(${name} PUBLIC "${layer_FOLDER}")
    target_link_libraries(${name} PUBLIC ${layer_LINKS})
    solvane_strict_warnings(${name})

    if(layer_PLUGIN_CODE)
        target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:solvanePhaser,COMPILE_DEFINITIONS>)
    endif()

    set_property(GLOBAL APPEND PROPERTY SOLVANE_LAYERS ${name})
endfunction()

# Every layer's own links, checked against the order of declaration.
function(solvane_check_layers)
    get_property(layers GLOBAL PROPERTY SOLVANE_LAYERS)
    set(below "")
    foreach(layer IN LISTS layers)
        get_target_property(links ${layer} LINK_LIBRARIES)
        if(links)
            foreach(link IN LISTS links)
                if(link IN_LIST layers AND NOT link IN_LIST below)
                    message(FATAL_ERROR "Layer ${layer} links ${link}, which is not below it")
                endif()
            endforeach()
        endif()
        list(APPEND below ${layer})
    endforeach()
endfunction()
