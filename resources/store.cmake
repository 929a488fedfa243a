# The seed database: store/seed.sql run through the sqlite3 command into the resource folder
# under the file name the app looks for (DB_INIT in app/names.h, the one place that names it).
find_program(BJ_SQLITE3 sqlite3 REQUIRED)

file(STRINGS ${CMAKE_SOURCE_DIR}/app/names.h db_init_line REGEX "DB_INIT = \"[^\"]+\"")
string(REGEX MATCH "\"([^\"]+)\"" _ "${db_init_line}")
set(BJ_SEED_DB_NAME "${CMAKE_MATCH_1}")
if(NOT BJ_SEED_DB_NAME)
  message(FATAL_ERROR "DB_INIT not found in app/names.h")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/names.h)

set(seed_sql ${CMAKE_SOURCE_DIR}/store/seed.sql)
set(seed_db ${BJ_RESOURCE_DIR}/${BJ_SEED_DB_NAME})
# Built under a side name and renamed, so an interrupted build never leaves a partial seed.
add_custom_command(OUTPUT ${seed_db}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BJ_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${seed_db}.part
  COMMAND ${BJ_SQLITE3} -bail ${seed_db}.part ".read '${seed_sql}'"
  COMMAND ${CMAKE_COMMAND} -E rename ${seed_db}.part ${seed_db}
  DEPENDS ${seed_sql}
  COMMENT "Building the seed database ${BJ_SEED_DB_NAME}"
  VERBATIM)
set(BJ_GENERATED_RESOURCES ${BJ_GENERATED_RESOURCES} ${seed_db} CACHE INTERNAL "")
