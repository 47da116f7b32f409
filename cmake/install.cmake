# What `cmake --install` adds beyond the libraries and the data: the headers, laid out as in the tree so
# that a client includes them by the same names, with the row files (.inc) that they expand, and a CMake
# package with the target qwkvrfu::qwkvrfu. Every installed header compiles on its own and beside all the
# others (tests/install). The translated texts' tables are rows that only qwkvra/translations.cpp reads,
# no headers, and stay out.

include(CMakePackageConfigHelpers)

foreach(folder IN ITEMS ${PROJECT_SOURCE_DIR}/source ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/drivers
                       ${QW_GENERATED_DIR})
  install(DIRECTORY ${folder}/ DESTINATION include/qwkvrfu FILES_MATCHING PATTERN "*.h" PATTERN "*.inc"
          REGEX "/qwkvra/translations$" EXCLUDE)
endforeach()

# The platform libraries that libqwkvrfu.so links against, in the order that the linker needs.
set(QW_PACKAGE_LIBRARIES qwkvrfu qwkpwu qwtvcu qwsdxu qwosku qwobku os)
configure_package_config_file(cmake/package/qwkvrfuConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/qwkvrfuConfig.cmake
                              INSTALL_DESTINATION lib/cmake/qwkvrfu)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/qwkvrfuConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/qwkvrfuConfig.cmake
              ${PROJECT_BINARY_DIR}/package/qwkvrfuConfigVersion.cmake
        DESTINATION lib/cmake/qwkvrfu)
