# The error-text files of the six languages, made from the rows of the status tables and their
# translations, and installed with the data.
add_executable(error_text_writer ${CMAKE_CURRENT_LIST_DIR}/errorTexts.cpp)
target_link_libraries(error_text_writer PRIVATE qwkvra_objects)
set_target_properties(error_text_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QW_TOOL_DIR})
set(error_text_files)
foreach(language IN ITEMS English French German Japanese Korean ChineseS)
  list(APPEND error_text_files ${QW_DATA_DIR}/Errors/${language}/qwkvrfu.txt)
endforeach()
add_custom_command(OUTPUT ${error_text_files}
                   COMMAND error_text_writer ${QW_DATA_DIR}/Errors
                   DEPENDS error_text_writer
                   COMMENT "Writing the error texts")
add_custom_target(error_texts ALL DEPENDS ${error_text_files})
add_dependencies(runtime error_texts)
