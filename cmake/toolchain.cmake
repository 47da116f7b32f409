# Compiler, linker and cache settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(
  -Wall -Wextra -Werror -Wno-missing-field-initializers
  -fPIC -fno-semantic-interposition
  -ffp-contract=off  # results are the same bits on every processor
  -fno-omit-frame-pointer  # a raise records its call stack by following the frame pointers
  # A status names its source file relative to the tree.
  -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= -fmacro-prefix-map=../../=)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    # GCC 12 reports these falsely inside the standard library's strings and vectors.
    -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds
    -fno-gnu-unique)  # a unique symbol would pin its library and defeat dlclose
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(
    -fbracket-depth=1024  # the class-registration folds nest one level per class
    -fconstexpr-steps=16777216  # the attribute table's compile-time checks sort every row
    -Xclang -fno-pch-timestamp)  # lets the cache reuse a precompiled header
endif()

set(QW_SANITIZE "" CACHE STRING "The value of -fsanitize=, or empty")
option(QW_FUZZ "Build the fuzz targets (with fuzzer-no-link among the sanitizers)" OFF)
if(QW_SANITIZE)
  add_compile_options(-fsanitize=${QW_SANITIZE} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QW_SANITIZE})
endif()

# Shared libraries name every symbol they need, except under clang's sanitizers, whose runtimes (and
# libFuzzer's coverage hooks) only the executable carries.
if(QW_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(QW_NO_UNDEFINED "")
else()
  set(QW_NO_UNDEFINED LINKER:--no-undefined)
endif()

# A shared library calls its own functions without asking the loader, which then has only the references
# between libraries to look up at start.
set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -Wl,-Bsymbolic-functions")
# The code that runs at load (static initialisers) lies together in .text.startup, and code that rarely
# runs in .text.unlikely, so that loading touches few pages of a library's code.
set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -Wl,-z,keep-text-section-prefix")
# The build rewrites each shared library's relocations after linking (cmake/relocations.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

find_program(QW_MOLD mold)
if(QW_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_program(QW_CCACHE ccache)
if(QW_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${QW_CCACHE})
  add_compile_options(-fpch-preprocess)
endif()

# The build tree is laid out like an installation, so the libraries find each other and their data
# by the same relative paths in both. bin/ holds the example clients alone; the test programs with the
# helper programs they start, the benchmarks with theirs, the fuzz targets and the build's own tools lie in folders of their
# own beside it, so that they all reach lib/ alike.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(QW_TEST_PROGRAM_DIR ${PROJECT_BINARY_DIR}/test-programs)
set(QW_BENCHMARK_DIR ${PROJECT_BINARY_DIR}/benchmarks)
set(QW_TOOL_DIR ${PROJECT_BINARY_DIR}/tools)
set(QW_FUZZER_DIR ${PROJECT_BINARY_DIR}/fuzzers)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
set(QW_DATA_DIR ${PROJECT_BINARY_DIR}/share/qwkvrf)
