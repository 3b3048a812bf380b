# settings_add_translations(<target> TS_FILES <file.ts>... SOURCES <file>... [LAYOUTS <layout.json>...]
#                           [OUTPUT_TARGETS <variable>])
#
# The target's translations: each .ts file (kept in data/translations/) is compiled by
# lrelease and embedded in the target's resources as :/translations/<name>.qm, where the
# programs find them at start-up. `cmake --build build --target update_translations` runs
# lupdate over the sources and over the texts users see in the stored layouts, which
# tools/listlayouttexts lists for it, since lupdate reads no JSON. Entries keep no source
# locations, so a .ts file changes only where a text does. A static library's embedded
# translations are object libraries of their own; OUTPUT_TARGETS names them, for an export.
function(settings_add_translations target)
  cmake_parse_arguments(arg "" "OUTPUT_TARGETS" "TS_FILES;SOURCES;LAYOUTS" ${ARGN})
  set(sources ${arg_SOURCES})
  if(arg_LAYOUTS)
    set(texts ${CMAKE_CURRENT_BINARY_DIR}/${target}_layouttexts.cpp)
    add_custom_command(OUTPUT ${texts}
                       COMMAND listlayouttexts ${texts} ${arg_LAYOUTS}
                       DEPENDS listlayouttexts ${arg_LAYOUTS}
                       COMMENT "Texts of the layouts of ${target}, for lupdate"
                       VERBATIM)
    add_custom_target(${target}_layouttexts DEPENDS ${texts})
    list(APPEND sources ${texts})
  endif()
  qt_add_translations(${target}
                      TS_FILES ${arg_TS_FILES}
                      SOURCES ${sources}
                      RESOURCE_PREFIX /translations
                      LUPDATE_OPTIONS -locations none -no-obsolete
                      OUTPUT_TARGETS resource_targets)
  if(arg_OUTPUT_TARGETS)
    set(${arg_OUTPUT_TARGETS} ${resource_targets} PARENT_SCOPE)
  endif()
  if(arg_LAYOUTS)
    add_dependencies(${target}_lupdate ${target}_layouttexts)
  endif()
endfunction()
