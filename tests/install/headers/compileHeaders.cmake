# cmake -DBINARY_DIR= -DWORK_DIR= -DCXX= -DJOBS= -P compileHeaders.cmake
# Installs the build into a fresh prefix and compiles every installed header in a unit of its own, and all
# of them together in one unit, with nothing but the install's include folder: a header that leans on
# another it does not include, on a file that is not installed, or on a name that a second header declares
# again fails here.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})

set(include ${prefix}/include/qwkvrfu)
file(GLOB_RECURSE headers RELATIVE ${include} ${include}/*.h)
list(LENGTH headers count)
if(count LESS 500)
  message(FATAL_ERROR "Only ${count} headers are installed under ${include}")
endif()
list(SORT headers)
set(together "")
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER ${header} unit)
  file(WRITE ${WORK_DIR}/units/${unit}.cpp "#include \"${header}\"\n")
  string(APPEND together "#include \"${header}\"\n")
endforeach()
file(WRITE ${WORK_DIR}/units/everyHeaderTogether.cpp "${together}")

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DUNITS=${WORK_DIR}/units)
# Every unit is tried, so that one run names every header that fails.
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build -j ${JOBS} -- -k 0)
