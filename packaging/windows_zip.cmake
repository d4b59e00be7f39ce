# What the Windows zip holds (cpack -G ZIP in the build directory: mantika-1.0-win64.zip):
# the two windows, mantika and the seven console programs side by side, the README, the
# licence, and the manual page as plain text.
set(text_dir ${CMAKE_CURRENT_BINARY_DIR}/text)
find_program(MANTIKA_GROFF groff REQUIRED)
add_custom_command(OUTPUT ${text_dir}/mantika.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${text_dir}
  # grotty without bold, underline or overstrike: text any editor shows.
  COMMAND sh -c "${MANTIKA_GROFF} -mandoc -Tutf8 -P-cbou ${CMAKE_CURRENT_SOURCE_DIR}/mantika.1 > ${text_dir}/mantika.txt"
  DEPENDS mantika.1 VERBATIM)
add_custom_target(manual_text ALL DEPENDS ${text_dir}/mantika.txt)

install(TARGETS Mantika_mini Mantika_micro mantika limits_s limits_d limits_e mantissa intbytes
  truthval machgap RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${text_dir}/mantika.txt
  DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME mantika)
set(CPACK_PACKAGE_VENDOR "Mantika developers")
set(CPACK_PACKAGE_FILE_NAME mantika-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
