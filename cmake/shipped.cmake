# What ships inside the game for the online services: the settings document and the downloadable
# content, embedded in the binary so the game runs from any folder and with no network at all.
# The operator's addresses are settings of the build; left empty, the shipped copies are used.
set(KHANPURA_VERSION "1.0" CACHE STRING "The game's version: shown in the menu, compared with the settings document's")
set(KHANPURA_SETTINGS_URL "" CACHE STRING
  "Address of the settings document, without the \"/.json\" the game adds (empty: the shipped copy)")
set(KHANPURA_CONTENT_URL "" CACHE STRING
  "Address of the folder holding catalogue.json and its files (empty: the shipped copy)")
foreach(address KHANPURA_SETTINGS_URL KHANPURA_CONTENT_URL)
  if(${address} AND NOT ${address} MATCHES "^https?://[^ \"\\\\]+$")
    message(FATAL_ERROR "${address} must be an http or https address, not '${${address}}'")
  endif()
endforeach()
if(NOT KHANPURA_VERSION MATCHES "^[A-Za-z0-9._+-]+$")
  message(FATAL_ERROR "KHANPURA_VERSION may hold only letters, digits and . _ + -")
endif()

set(shipped_src "${PROJECT_SOURCE_DIR}/src/content/shipped")
set(shipped_gen "${CMAKE_BINARY_DIR}/generated/shipped")
configure_file("${shipped_src}/settings.json.in" "${shipped_gen}/settings/.json" @ONLY)
configure_file("${shipped_src}/addresses.inc.in" "${shipped_gen}/addresses.inc" @ONLY)

file(GLOB shipped_content CONFIGURE_DEPENDS "${shipped_src}/content/*")
set(shipped_pairs "settings/.json=${shipped_gen}/settings/.json")
foreach(f ${shipped_content})
  get_filename_component(n "${f}" NAME)
  list(APPEND shipped_pairs "content/${n}=${f}")
endforeach()
add_custom_command(OUTPUT "${shipped_gen}/files.inc"
  COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${shipped_gen}/files.inc" "-DFILES=${shipped_pairs}"
          -P "${PROJECT_SOURCE_DIR}/cmake/embed.cmake"
  DEPENDS ${shipped_content} "${shipped_gen}/settings/.json" "${PROJECT_SOURCE_DIR}/cmake/embed.cmake"
  COMMENT "Embedding the shipped settings and content" VERBATIM)
target_sources(khanpura_content PRIVATE "${shipped_gen}/files.inc")
target_include_directories(khanpura_content PRIVATE "${shipped_gen}")
