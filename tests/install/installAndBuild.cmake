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

# expect(PATTERN WHAT): fails unless the last output matches.
function(expect pattern what)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "The installed ${what} printed:\n${output}")
  endif()
endfunction()

# Measurements through the installed libraries, their data and the simulated device's library.
run(${WORK_DIR}/client/acquire --channels 2 --rate 1000 --duration 0.1)
expect("Dev1/ai1 +100 " "acquisition client")

run(${WORK_DIR}/client/generate --channels 2 --rate 10000 --samples 500 --amplitude 2)
expect("wrote 500 samples per channel" "generation client")
expect("Dev1/ao1 +500 +-2\\.0000 +2\\.0000 " "generation client")

run(${WORK_DIR}/client/events --samples 500 --every 50 --rate 10000)
expect("every 50 samples: 500 samples acquired\n" "events client")
expect("\ndone\n" "events client")
expect("10 intervals of 50 samples in a run of 500" "events client")

run(${WORK_DIR}/client/sensors --samples 200)
expect("oven +degC +0 +400 " "sensors client")
expect("motor +g +-5 +5 " "sensors client")

run(${WORK_DIR}/client/saveAndLoad --name Installed --channels 3 --rate 1000 --samples 50)
expect("saved Installed with 3 channels\nloaded Installed with 3 channels\ndeleted Installed\n" "saving client")
expect("Dev1/ai2 +50 " "saving client")
# The saved task is gone: the same name saves again.
run(${WORK_DIR}/client/saveAndLoad --name Installed --channels 1 --samples 10)
expect("Dev1/ai0 +10 " "saving client")

run(${WORK_DIR}/client/chassis --channels 2 --samples 100)
expect("saved zMOD1 with zMOD1Mod1 in slot 1 and zMOD1Mod2 in slot 2\n" "chassis client")
expect("deleted zMOD1 and its modules\n" "chassis client")
expect("zMOD1Mod2/ai1 +100 " "chassis client")

# A refused setting fails with the report of the string packs, which the library finds by itself: what
# was refused and what is allowed.
execute_process(COMMAND ${WORK_DIR}/client/acquire --rate 1e7 RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "An acquisition at an impossible rate ended with ${result}:\n${output}")
endif()
expect("acquire failed:\nMessage:\nThe requested value is outside the range that the attribute allows\\.\n"
       "acquisition client at an impossible rate")
expect("\nAttribute: SampleClockRate\nRequested value: +10\\.0e6\n" "acquisition client at an impossible rate")
expect("\n\nStatus code: -200077" "acquisition client at an impossible rate")
expect("Maximum value: +250\\.0e3" "acquisition client at an impossible rate")

# A copy out of the store and back in, and an import from a file that is not there, which is refused.
run(${WORK_DIR}/client/copyConfiguration export ${WORK_DIR}/copied.ini)
expect("exported to " "configuration copying client")
# The device's section names its bus in words.
file(READ ${WORK_DIR}/copied.ini copied)
if(NOT copied MATCHES "\n\\[MovraDevice Dev1\\]\r?\n[^[]*\nBusType = PCI\r?\n")
  message(FATAL_ERROR "The exported configuration does not name the bus of Dev1 in words:\n${copied}")
endif()
run(${WORK_DIR}/client/copyConfiguration import ${WORK_DIR}/copied.ini)
expect("imported from " "configuration copying client")
execute_process(COMMAND ${WORK_DIR}/client/copyConfiguration import ${WORK_DIR}/missing.ini RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 1 OR output MATCHES "imported from")
  message(FATAL_ERROR "An import from a missing file ended with ${result}:\n${output}")
endif()
# The refusal is the library's, and it names the file.
expect("cannot be read.*missing\\.ini" "configuration copying client importing a missing file")

# The log of a logged acquisition is a file that the HDF5 tools read.
set(log ${WORK_DIR}/acquire.h5)
run(${WORK_DIR}/client/acquire --channels 2 --rate 1000 --duration 0.1 --log ${log})
run(h5dump ${log})
expect("Dev1%2Fai1" "h5dump of the logged acquisition")

# Every example and script answers --help with its usage and 0, and an argument that it cannot take with
# 2 and a line that names that argument.
file(GLOB sources ${EXAMPLES_DIR}/*.cpp)
set(programs)
foreach(source IN LISTS sources)
  cmake_path(GET source STEM name)
  list(APPEND programs ${WORK_DIR}/client/${name})
endforeach()
find_program(python3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
list(APPEND programs "${python3}|${EXAMPLES_DIR}/readLog.py" ${BINARY_DIR}/tools/error_text_writer)
list(LENGTH programs count)
if(count LESS 12)
  message(FATAL_ERROR "Only ${count} programs to ask: ${programs}")
endif()
# answers(PROGRAM CODE PATTERN ARGUMENT...): fails unless the program ends with CODE and prints PATTERN.
function(answers program code pattern)
  string(REPLACE "|" ";" command "${program}")
  execute_process(COMMAND ${command} ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL code OR NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${command} ${ARGN} ended with ${result}, not ${code}, or did not print ${pattern}:\n${output}")
  endif()
endfunction()
foreach(program IN LISTS programs)
  answers("${program}" 0 "^usage: " --help)
  answers("${program}" 2 "--bogus[^\n]* \\(see --help\\)\n$" --bogus)
endforeach()
if(EXISTS ${WORK_DIR}/--help)
  message(FATAL_ERROR "A program took --help for a file name")
endif()
answers(${WORK_DIR}/client/sensors 0 "N must be at least 2|at least 2" --help)
answers(${WORK_DIR}/client/sensors 2 "^sensors: --samples takes a whole number of at least 2, not \"1\" \\(see --help\\)\n$"
        --samples 1)
answers(${WORK_DIR}/client/acquire 2 "^acquire: --channels takes a whole number from 1 to 32, not \"40\"" --channels 40)
answers(${WORK_DIR}/client/acquire 2 "^acquire: --rate needs a value" --rate)
answers(${WORK_DIR}/client/acquire 2 "^acquire: --duration of 1e\\+300 s at --rate 10000 makes 1e\\+304 samples"
        --duration 1e300)
answers(${WORK_DIR}/client/copyConfiguration 2 "^copyConfiguration: copy is neither export nor import" copy x)
answers(${WORK_DIR}/client/copyConfiguration 1 "missing/copied\\.ini cannot be written: its folder [^\n]*missing does not exist"
        export ${WORK_DIR}/missing/copied.ini)

# The calibration client takes its password from the environment, or the installation's, and refuses one on
# the command line, where every user of the machine would see it.
answers(${WORK_DIR}/client/calibrate 0 "adjusted [^\n]*/ai0 at 2 V" --value 2)
set(ENV{QWKVRF_CALIBRATION_PASSWORD} simcal)
answers(${WORK_DIR}/client/calibrate 0 "adjusted [^\n]*/ai0 at 3 V" --value 3)
# A value outside the range that the help gives is refused before anything runs: the device keeps the
# calibration that it had, the date of its self calibration too.
function(keptCalibration variable)
  file(GLOB kept ${WORK_DIR}/home/simulated/calibration/*.txt)
  set(text "")
  foreach(each IN LISTS kept)
    file(READ ${each} content)
    string(APPEND text "${each}:\n${content}")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
keptCalibration(before)
if(NOT before MATCHES "\nself [1-9]")
  message(FATAL_ERROR "The device kept no self calibration to compare:\n${before}")
endif()
foreach(outside IN ITEMS 11 -10.5)
  answers(${WORK_DIR}/client/calibrate 2 "^calibrate: --value takes a number from -10 to 10, not \"${outside}\" \\(see --help\\)\n$"
          --value ${outside})
endforeach()
keptCalibration(after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "A refused calibrate changed the device's calibration from\n${before}\nto\n${after}")
endif()
set(ENV{QWKVRF_CALIBRATION_PASSWORD} "not the password")
answers(${WORK_DIR}/client/calibrate 1 "Status code: -201280")
unset(ENV{QWKVRF_CALIBRATION_PASSWORD})
answers(${WORK_DIR}/client/calibrate 2 "^calibrate: --password is not taken: set the password in QWKVRF_CALIBRATION_PASSWORD \\(see --help\\)\n$"
        --password simcal)

# A run that fails after saving its chassis deletes it again: the next run saves the same name.
answers(${WORK_DIR}/client/chassis 1 "Status code: -200077" --rate 1e9)
run(${WORK_DIR}/client/chassis --channels 1 --samples 10)
expect("saved zMOD1 with zMOD1Mod1 in slot 1 and zMOD1Mod2 in slot 2\n" "chassis client after a failed run")
