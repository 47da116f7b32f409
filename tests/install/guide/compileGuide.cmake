# cmake -DBINARY_DIR= -DWORK_DIR= -DGUIDE= -DEXAMPLES_DIR= -DPYTHON= -DCXX= -P compileGuide.cmake
# Installs the build into a fresh prefix and compiles every C++ block of the guide against it alone, beside
# the examples' helpers (examples/exampleSupport.h), which the guide tells a client to copy.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})
run(${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/snippets.py ${GUIDE} ${WORK_DIR}/snippets.cpp)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DSNIPPETS=${WORK_DIR}/snippets.cpp -DEXAMPLES_DIR=${EXAMPLES_DIR})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
