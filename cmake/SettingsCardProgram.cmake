# One call makes a card program out of the kit:
#
#   settings_add_card_program(<Name>
#       PROGRAM <function>         the function in FORM_SOURCES that describes the program, declared
#                                  exactly `SetupProgram <function>();` (setupctrls/setupprogram.h)
#       FORM_SOURCES <files...>    the main form's class and that function
#       LAYOUT <form.json>         the main form's stored layout
#       PHOTO <card.jpg>           the card photograph the layout names
#       ICON <icon.ico>            the program icon of its windows
#       APP_ID <id>                the reverse-domain application id (com.varnel.Settings): the
#                                  name of its desktop entry <id>.desktop, its icons <id>.png and
#                                  <id>.svg and its AppStream metadata <id>.metainfo.xml, and the
#                                  class of its windows (StartupWMClass)
#       [EXECUTABLE <name>]        the installed executable, lower case (default: the name in
#                                  lower case); the build tree keeps <Name>
#       [ICON_DRAWING <card>]      the drawing of the desktop's icons, a card makeappicons knows
#                                  (tools/appicondrawing.h); without it they are drawn from ICON
#       [DESKTOP_NAME <text>]      the entry's Name (default <Name>), Comment and Keywords
#       [DESKTOP_COMMENT <text>]   (default "Set up the card")
#       [DESKTOP_KEYWORDS <words>] (default PCI card)
#       [DESCRIPTION <text>]       what --help, the man page and the AppStream metadata say the
#                                  program does (default the DESKTOP_COMMENT)
#       [SUMMARY <text>]           the AppStream summary (default the DESKTOP_COMMENT)
#       [SCREENSHOT <url>]         the AppStream screenshot (default <SETTINGS_HOMEPAGE>/<exe>.png)
#       [MAN_OPTIONS <file.roff>]  the program's own options for its man page, as man(7) text
#       [MAIN <main.cpp>]          a main() of its own; without it, main() answers --help and
#                                  --version (ProgramCommandLine) and runs <function>().exec()
#       [LIBRARIES <targets...>]   what the form uses beyond the kit, the toolkit and Qt Widgets
#                                  (Settings::Driver for the card driver binding)
#       [TRANSLATIONS <file.ts...>]) the program's translations (settings_add_translations), of
#                                  its sources and its layout's texts
#
# It makes the form library <name>form (the name in lower case; an object library, so the
# bundled layout, photograph and icon register themselves in whatever links it, the program and
# its tests alike), the program <Name>, its install rules, and what a desktop needs: its desktop
# entry, AppStream metadata, icons at every size and as SVG, and its man page. It registers it
# with the checks that cover every program: the random UI walk and the installation check
# (settings_card_programs, settings_link_card_programs), and gives Setup Designer and the lister
# of layout texts its classes through the same list.
#
# Every program's command line takes --layout <file>: its main form from that layout instead of
# the bundled one.
#
# The layout, photograph and icon are bundled under ":/" with their file names, so the layout
# names the photograph by its file name and the program function the layout and icon as
# ":/<file>". Give them names no other program uses: the UI walk links every program at once.
#
# A main() of its own tells its SetupProgram the application id and the organization its settings
# are kept under (SETTINGS_DEVELOPER), which every program's compilation knows as
# SETTINGS_APPLICATION_ID and SETTINGS_ORGANIZATION, and the layout its command line names:
#   program.setApplicationId(QStringLiteral(SETTINGS_APPLICATION_ID));
#   program.setOrganization(QStringLiteral(SETTINGS_ORGANIZATION));
#   if (!outcome.layoutPath.isEmpty())
#       program.setLayoutPath(outcome.layoutPath);

include_guard(GLOBAL)
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/settingstranslations.cmake)

# What every program's AppStream metadata names; the tree's root sets them beside project().
if(NOT DEFINED SETTINGS_HOMEPAGE)
  set(SETTINGS_HOMEPAGE "https://www.example.com")
endif()
if(NOT DEFINED SETTINGS_DEVELOPER)
  set(SETTINGS_DEVELOPER "The card's maker")
endif()
if(NOT DEFINED SETTINGS_RELEASE_DATE)
  string(TIMESTAMP SETTINGS_RELEASE_DATE "%Y-%m-%d" UTC)
endif()

set(SETTINGS_CARD_PROGRAM_TEMPLATES ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the card programs' file templates")

# Text for XML: the characters that would end or open markup.
function(settings_xml_escape variable text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Text for man(7): backslashes and hyphens as troff wants them.
function(settings_roff_escape variable text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The desktop entry, the AppStream metadata and the man page of a card program, made from the
# templates beside this file, and their install rules.
function(settings_add_desktop_files name app_id executable uses_driver desktop_name comment keywords
                                    description summary screenshot man_options)
  list(JOIN keywords ";" desktop_keywords)
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.desktop)
  configure_file(${SETTINGS_CARD_PROGRAM_TEMPLATES}/cardprogram.desktop.in ${entry} @ONLY)
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  foreach(text desktop_name summary description)
    settings_xml_escape(xml_${text} "${${text}}")
  endforeach()
  set(xml_keywords "")
  foreach(keyword ${keywords})
    settings_xml_escape(keyword "${keyword}")
    string(APPEND xml_keywords "    <keyword>${keyword}</keyword>\n")
  endforeach()
  set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml)
  configure_file(${SETTINGS_CARD_PROGRAM_TEMPLATES}/cardprogram.metainfo.xml.in ${metainfo} @ONLY)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  string(TOUPPER ${executable} man_title)
  settings_roff_escape(man_summary "${summary}")
  settings_roff_escape(man_description "${description}")
  settings_roff_escape(man_desktop_name "${desktop_name}")
  set(man_program_options "")
  if(man_options)
    get_filename_component(man_options ${man_options} ABSOLUTE)
    file(READ ${man_options} man_program_options)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${man_options})
  endif()
  foreach(part environment files)
    set(man_driver_${part} "")
    if(uses_driver)
      file(READ ${SETTINGS_CARD_PROGRAM_TEMPLATES}/cardprogram-driver-${part}.roff.in man_driver_${part})
      string(CONFIGURE "${man_driver_${part}}" man_driver_${part} @ONLY)
    endif()
  endforeach()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${executable}.1)
  configure_file(${SETTINGS_CARD_PROGRAM_TEMPLATES}/cardprogram.1.in ${page} @ONLY)
  # Compressed as Debian's policy asks, the same bytes on every build.
  add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9 -n -c ${page} > ${page}.gz DEPENDS ${page}
                     COMMENT "Man page of ${name}")
  string(TOLOWER ${name} lower)
  add_custom_target(${lower}_man_page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_DESKTOP_ENTRY ${entry})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_METAINFO ${metainfo})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_MAN_PAGE ${page})
endfunction()

# The desktop's icons of a card program: every size of the hicolor theme and a scalable SVG,
# drawn by tools/makeappicons from one drawing, the card's own or the program icon's pixels.
function(settings_add_app_icons name app_id ico drawing)
  set(sizes 16 22 24 32 48 64 128 256)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(outputs ${root}/hicolor/scalable/apps/${app_id}.svg)
  foreach(size ${sizes})
    list(APPEND outputs ${root}/hicolor/${size}x${size}/apps/${app_id}.png)
  endforeach()
  if(drawing)
    set(source --card ${drawing})
    set(depends "")
  else()
    get_filename_component(ico ${ico} ABSOLUTE)
    set(source --ico ${ico})
    set(depends ${ico})
  endif()
  add_custom_command(OUTPUT ${outputs}
                     COMMAND Settings::makeappicons ${source} ${app_id} ${root}/hicolor ${sizes}
                     DEPENDS Settings::makeappicons ${depends}
                     COMMENT "Icons of ${name}" VERBATIM)
  string(TOLOWER ${name} lower)
  add_custom_target(${lower}_app_icons ALL DEPENDS ${outputs})
  install(DIRECTORY ${root}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endfunction()

function(settings_add_card_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
                        "PROGRAM;LAYOUT;PHOTO;ICON;APP_ID;EXECUTABLE;ICON_DRAWING;DESKTOP_NAME;DESKTOP_COMMENT;DESCRIPTION;SUMMARY;SCREENSHOT;MAN_OPTIONS;MAIN"
                        "FORM_SOURCES;LIBRARIES;DESKTOP_KEYWORDS;TRANSLATIONS")
  foreach(required PROGRAM LAYOUT PHOTO ICON APP_ID FORM_SOURCES)
    if(NOT arg_${required})
      message(FATAL_ERROR "settings_add_card_program(${name}): ${required} is missing")
    endif()
  endforeach()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "settings_add_card_program(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(file ${arg_LAYOUT} ${arg_PHOTO} ${arg_ICON})
    get_filename_component(file ${file} ABSOLUTE)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "settings_add_card_program(${name}): ${file} does not exist")
    endif()
  endforeach()
  if(NOT arg_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "settings_add_card_program(${name}): APP_ID ${arg_APP_ID} is no reverse-domain id")
  endif()
  string(TOLOWER ${name} lower)
  set(form ${lower}form)
  if(NOT arg_EXECUTABLE)
    set(arg_EXECUTABLE ${lower})
  endif()
  if(NOT arg_EXECUTABLE MATCHES "^[a-z0-9][a-z0-9.+-]*$")
    message(FATAL_ERROR "settings_add_card_program(${name}): EXECUTABLE ${arg_EXECUTABLE} must be lower case")
  endif()

  # The bundled files, each under its own name.
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${lower}.qrc)
  set(bundled "")
  foreach(file ${arg_LAYOUT} ${arg_PHOTO} ${arg_ICON})
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(alias ${file} NAME)
    string(APPEND bundled "    <file alias=\"${alias}\">${path}</file>\n")
  endforeach()
  file(CONFIGURE OUTPUT ${qrc}
       CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${bundled}  </qresource>\n</RCC>\n")

  add_library(${form} OBJECT ${arg_FORM_SOURCES} ${qrc})
  # Stored as they are: the layout and icon are a few kilobytes and the photograph does not
  # shrink, while reading a compressed one brings the decompressor's code and buffers into
  # every start.
  set_target_properties(${form} PROPERTIES AUTOMOC ON AUTORCC ON AUTORCC_OPTIONS "--no-compress")
  target_link_libraries(${form} PUBLIC Settings::SetupCtrls Settings::Toolkit Qt6::Widgets ${arg_LIBRARIES})

  if(arg_TRANSLATIONS)
    if(NOT COMMAND qt_add_translations)
      message(FATAL_ERROR "settings_add_card_program(${name}): TRANSLATIONS need Qt's LinguistTools "
                          "(lupdate, lrelease), which were not found: install qt6-tools-dev (Debian, Ubuntu)")
    endif()
    set(translated ${arg_FORM_SOURCES} ${arg_MAIN})
    list(FILTER translated INCLUDE REGEX "\\.(cpp|h)$")
    list(TRANSFORM translated PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    get_filename_component(layout ${arg_LAYOUT} ABSOLUTE)
    settings_add_translations(${form} TS_FILES ${arg_TRANSLATIONS} SOURCES ${translated} LAYOUTS ${layout})
  endif()

  if(NOT arg_DESKTOP_COMMENT)
    set(arg_DESKTOP_COMMENT "Set up the card")
  endif()
  if(NOT arg_DESCRIPTION)
    set(arg_DESCRIPTION ${arg_DESKTOP_COMMENT})
  endif()

  if(arg_MAIN)
    set(main ${arg_MAIN})
  else()
    # The description goes into a C++ string literal.
    string(REPLACE "\\" "\\\\" description "${arg_DESCRIPTION}")
    string(REPLACE "\"" "\\\"" description "${description}")
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${lower}main.cpp)
    file(CONFIGURE OUTPUT ${main} @ONLY CONTENT [[
// Made by settings_add_card_program: the whole program is its SetupProgram, after a command line
// whose --help, --version or mistakes end it without a window.
#include "setupctrls/programcommandline.h"
#include "setupctrls/setupprogram.h"

SetupProgram @arg_PROGRAM@();

int main(int argc, char **argv)
{
    SetupProgram program = @arg_PROGRAM@();
    const QString description = program.description();
    ProgramCommandLine commandLine(QStringLiteral("@name@"),
                                   description.isEmpty() ? QStringLiteral("@description@") : description);
    const ProgramCommandLine::Outcome outcome = commandLine.parse(argc, argv);
    if (!outcome.run)
        return outcome.report();
    program.setApplicationId(QStringLiteral(SETTINGS_APPLICATION_ID));
    program.setOrganization(QStringLiteral(SETTINGS_ORGANIZATION));
    if (!outcome.layoutPath.isEmpty())
        program.setLayoutPath(outcome.layoutPath);
    return program.exec(argc, argv);
}
]])
  endif()
  add_executable(${name} ${main})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${form})
  # Card lines and calibration readings come from the card driver; from the build tree that is
  # the simulated one.
  if(COMMAND settings_find_driver_library)
    settings_find_driver_library(${name})
  endif()

  target_compile_definitions(${name} PRIVATE SETTINGS_APPLICATION_ID="${arg_APP_ID}"
                                             SETTINGS_ORGANIZATION="${SETTINGS_DEVELOPER}")

  # Installed under its lower-case name: a bare <Name> in a shared bin folder says nothing and
  # collides. The build tree's program already carries the installed run path.
  install(PROGRAMS $<TARGET_FILE:${name}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${arg_EXECUTABLE})

  if(NOT arg_DESKTOP_NAME)
    set(arg_DESKTOP_NAME ${name})
  endif()
  if(NOT arg_DESKTOP_KEYWORDS)
    set(arg_DESKTOP_KEYWORDS PCI card)
  endif()
  if(NOT arg_SUMMARY)
    set(arg_SUMMARY ${arg_DESKTOP_COMMENT})
  endif()
  if(NOT arg_SCREENSHOT)
    set(arg_SCREENSHOT ${SETTINGS_HOMEPAGE}/${arg_EXECUTABLE}.png)
  endif()
  set(uses_driver OFF)
  if(Settings::Driver IN_LIST arg_LIBRARIES OR SettingsDriver IN_LIST arg_LIBRARIES)
    set(uses_driver ON)
  endif()
  settings_add_desktop_files(${name} ${arg_APP_ID} ${arg_EXECUTABLE} ${uses_driver}
                             "${arg_DESKTOP_NAME}" "${arg_DESKTOP_COMMENT}" "${arg_DESKTOP_KEYWORDS}"
                             "${arg_DESCRIPTION}" "${arg_SUMMARY}" "${arg_SCREENSHOT}" "${arg_MAN_OPTIONS}")
  settings_add_app_icons(${name} ${arg_APP_ID} "${arg_ICON}" "${arg_ICON_DRAWING}")

  set_property(GLOBAL APPEND PROPERTY SETTINGS_CARD_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_FUNCTION ${arg_PROGRAM})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_FORM ${form})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_APP_ID ${arg_APP_ID})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_EXECUTABLE ${arg_EXECUTABLE})
endfunction()

# settings_card_programs(<variable>): the names of every card program made so far. The checks
# that cover every program read it once all folders are added (cmake_language(DEFER)), so a
# program's add_subdirectory may stand anywhere in the root CMakeLists.txt.
function(settings_card_programs variable)
  get_property(programs GLOBAL PROPERTY SETTINGS_CARD_PROGRAMS)
  set(${variable} ${programs} PARENT_SCOPE)
endfunction()

# settings_card_program_property(<variable> <Name> FUNCTION|FORM|APP_ID|EXECUTABLE|DESKTOP_ENTRY|
#                                METAINFO|MAN_PAGE)
function(settings_card_program_property variable name what)
  get_property(value GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_${what})
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

# settings_link_card_programs(<target> [PROGRAMS <Name>...]): links every card program's form
# (or the named ones') into the target and gives it the list of them, everyCardProgram()
# (setupctrls/cardprogramregistry.h). Call it once every program is added, or deferred:
#   cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL settings_link_card_programs <target>)
function(settings_link_card_programs target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS")
  if(arg_PROGRAMS)
    set(programs ${arg_PROGRAMS})
  else()
    settings_card_programs(programs)
  endif()
  set(declarations "")
  set(entries "")
  foreach(name ${programs})
    settings_card_program_property(function ${name} FUNCTION)
    settings_card_program_property(form ${name} FORM)
    string(APPEND declarations "SetupProgram ${function}();\n")
    string(APPEND entries "        ${function}(),\n")
    target_link_libraries(${target} PRIVATE ${form})
  endforeach()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_cardprograms.cpp)
  file(CONFIGURE OUTPUT ${list} @ONLY CONTENT [[
// Made by settings_link_card_programs: every card program of the build.
#include "setupctrls/cardprogramregistry.h"

@declarations@
QList<SetupProgram> everyCardProgram()
{
    return {
@entries@    };
}
]])
  target_sources(${target} PRIVATE ${list})
  if(COMMAND settings_find_driver_library)
    settings_find_driver_library(${target})
  endif()
endfunction()
