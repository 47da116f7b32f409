# The kinds of target in this tree. Each takes every .cpp file below the calling folder.

# Headers that the build makes lie in QW_GENERATED_DIR, under the same names as in the tree.
set(QW_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
include_directories(${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/drivers
                    ${QW_GENERATED_DIR})

# Makes a target that holds nothing but a precompiled header for others to reuse.
function(qw_precompiled_header name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE
    <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <condition_variable> <cstdint> <cstring>
    <functional> <limits> <list> <map> <memory> <mutex> <optional> <set> <source_location> <span> <string>
    <string_view> <unordered_map> <utility> <variant> <vector> ${ARGN})
endfunction()
qw_precompiled_header(standard_headers)

# Adds every folder of `parent` that has a CMakeLists.txt.
function(qw_add_subdirectories parent)
  file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(qw_take_sources target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  target_sources(${target} PRIVATE ${sources})
  target_precompile_headers(${target} REUSE_FROM standard_headers)
endfunction()

# qw_component(name [LEAF] [LINK library...]): a part of libqwkvrfu.so.
# The platform libraries get private copies of the leaves.
function(qw_component name)
  cmake_parse_arguments(ARG "LEAF" "" "LINK" ${ARGN})
  add_library(${name}_objects OBJECT)
  qw_take_sources(${name}_objects)
  target_sources(qwkvrfu PRIVATE $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(qwkvrfu PRIVATE ${ARG_LINK})
  if(ARG_LEAF)
    target_sources(leaves PRIVATE $<TARGET_OBJECTS:${name}_objects>)
  endif()
endfunction()

set(QW_RELOCATIONS ${CMAKE_CURRENT_LIST_DIR}/relocations.py)

# Every shared library of the tree destroys its statics when it is unloaded, after its unload hook, and
# has its own handler for calls of pure virtual functions.
add_library(library_hooks OBJECT ${CMAKE_CURRENT_LIST_DIR}/staticDestructors.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/pureVirtual.cpp)
set_property(TARGET library_hooks PROPERTY POSITION_INDEPENDENT_CODE ON)

# What every shared library of the tree gets: the hooks above, the search for its companions in its own
# folder, where they all lie, and relocations rewritten once it is linked, so that the loader looks up none
# of its references to its own vtables, VTTs and type information and applies its relative relocations in
# one short pass (cmake/relocations.py).
function(qw_shared_library_settings name)
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:library_hooks>)
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${Python3_EXECUTABLE} ${QW_RELOCATIONS} $<TARGET_FILE:${name}> VERBATIM)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${QW_RELOCATIONS})
endfunction()

# qw_platform_library(name [IMPORTED] [LINK library...]): a shared library of platform/ or drivers/.
# libqwkvrfu.so and its clients link against the IMPORTED ones; the others are loaded by name.
function(qw_platform_library name)
  cmake_parse_arguments(ARG "IMPORTED" "" "LINK" ${ARGN})
  add_library(${name} SHARED)
  qw_take_sources(${name})
  qw_shared_library_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} leaves)
  target_link_options(${name} PRIVATE LINKER:--exclude-libs,libleaves.a ${QW_NO_UNDEFINED})
  install(TARGETS ${name} LIBRARY DESTINATION lib)
  add_dependencies(runtime ${name})
  if(ARG_IMPORTED)
    target_link_libraries(qwkvrfu PUBLIC ${name})
  endif()
endfunction()

# qw_data(file... [DESTINATION folder]): read-only data that lies under share/qwkvrf.
function(qw_data)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    cmake_path(GET file FILENAME name)
    configure_file(${file} ${QW_DATA_DIR}/${ARG_DESTINATION}/${name} COPYONLY)
  endforeach()
endfunction()
file(MAKE_DIRECTORY ${QW_DATA_DIR})
install(DIRECTORY ${QW_DATA_DIR} DESTINATION share)

# Everything that a running client needs: the libraries and the data made by the build.
add_custom_target(runtime ALL)

# qw_driver_library(name [LINK library...]): a library of drivers/, which the framework loads by name and
# which builds on libqwkvrfu.so.
function(qw_driver_library name)
  qw_platform_library(${name} ${ARGN})
endfunction()
