# The English error-text file, made from the rows of the status tables and installed with the data.
add_executable(error_text_writer ${CMAKE_CURRENT_LIST_DIR}/errorTexts.cpp)
set(english_error_texts ${QW_DATA_DIR}/Errors/English/qwkvrfu.txt)
add_custom_command(OUTPUT ${english_error_texts}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${QW_DATA_DIR}/Errors/English
                   COMMAND error_text_writer ${english_error_texts}
                   DEPENDS error_text_writer
                   COMMENT "Writing the English error texts")
add_custom_target(error_texts ALL DEPENDS ${english_error_texts})
add_dependencies(runtime error_texts)
