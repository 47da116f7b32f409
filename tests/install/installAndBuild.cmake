# cmake -DBINARY_DIR= -DWORK_DIR= -DCLIENT_DIR= -DEXAMPLES_DIR= -DCXX= -P installAndBuild.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})
foreach(installed IN ITEMS lib/libqwkvrfu.so lib/cmake/qwkvrfu/qwkvrfuConfig.cmake include/qwkvrfu/package/version.h
                           share/qwkvrf/products.json)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "The installation lacks ${installed}")
  endif()
endforeach()

# The client sees nothing of the tree: only the prefix.
run(${CMAKE_COMMAND} -S ${CLIENT_DIR} -B ${WORK_DIR}/client -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLES_DIR=${EXAMPLES_DIR})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/client)

set(ENV{QWKVRF_HOME} ${WORK_DIR}/home)
run(${WORK_DIR}/client/version)
if(NOT output MATCHES "^qwkvrfu [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "The installed version client printed:\n${output}")
endif()

# A measurement through the installed libraries, their data and the simulated device's library.
run(${WORK_DIR}/client/acquire --channels 2 --rate 1000 --duration 0.1)
if(NOT output MATCHES "Dev1/ai1 +100 ")
  message(FATAL_ERROR "The installed acquisition client printed:\n${output}")
endif()

# The log of a logged acquisition is a file that the HDF5 tools read.
set(log ${WORK_DIR}/acquire.h5)
run(${WORK_DIR}/client/acquire --channels 2 --rate 1000 --duration 0.1 --log ${log})
run(h5dump ${log})
if(NOT output MATCHES "Dev1%2Fai1")
  message(FATAL_ERROR "h5dump printed no group of the second channel:\n${output}")
endif()
