# Gives the file that turns the program's version into text the project's
# version. The fuzz build, a project of its own, reads the version from the
# program's project line so that both builds carry the same one.
if(NOT ORVANTIX_PROJECT_VERSION)
  if(PROJECT_NAME STREQUAL "Orvantix")
    set(ORVANTIX_PROJECT_VERSION ${PROJECT_VERSION})
  else()
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt project_line REGEX "^project\\(Orvantix VERSION ")
    string(REGEX REPLACE "^project\\(Orvantix VERSION ([0-9.]+).*" "\\1" ORVANTIX_PROJECT_VERSION "${project_line}")
  endif()
endif()
set_source_files_properties(${ORVANTIX_VERSION_SOURCE} PROPERTIES
  COMPILE_DEFINITIONS "ORVANTIX_VERSION=\"${ORVANTIX_PROJECT_VERSION}\"" SKIP_PRECOMPILE_HEADERS ON)
