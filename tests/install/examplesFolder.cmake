# cmake -DBIN_DIR= -DEXAMPLES_DIR= -P examplesFolder.cmake
# The build's bin/ holds the example clients that the README and the client guide send a reader to, each
# of them, and nothing else.

file(GLOB sources ${EXAMPLES_DIR}/*.cpp)
set(examples)
foreach(source IN LISTS sources)
  cmake_path(GET source STEM name)
  list(APPEND examples ${name})
endforeach()
file(GLOB programs RELATIVE ${BIN_DIR} ${BIN_DIR}/*)
list(SORT examples)
list(SORT programs)
if(NOT programs STREQUAL examples)
  set(others ${programs})
  list(REMOVE_ITEM others ${examples})
  set(missing ${examples})
  list(REMOVE_ITEM missing ${programs})
  message(FATAL_ERROR "${BIN_DIR} holds what is no example (${others}) or lacks examples (${missing})")
endif()
