# One call makes a card program out of the kit:
#
#   settings_add_card_program(<Name>
#       PROGRAM <function>         the function in FORM_SOURCES that describes the program, declared
#                                  exactly `SetupProgram <function>();` (setupctrls/setupprogram.h)
#       FORM_SOURCES <files...>    the main form's class and that function
#       LAYOUT <form.json>         the main form's stored layout
#       PHOTO <card.jpg>           the card photograph the layout names
#       ICON <icon.ico>            the program icon: the window's, and the desktop's as a PNG
#       DESKTOP_ID <id>            the name of its desktop entry <id>.desktop and of its icon
#       [DESKTOP_NAME <text>]      the entry's Name (default <Name>), Comment and Keywords
#       [DESKTOP_COMMENT <text>]   (default "Set up the card")
#       [DESKTOP_KEYWORDS <words>] (default PCI card)
#       [DESCRIPTION <text>]       what --help says the program does (default the DESKTOP_COMMENT)
#       [MAIN <main.cpp>]          a main() of its own; without it, main() answers --help and
#                                  --version (ProgramCommandLine) and runs <function>().exec()
#       [LIBRARIES <targets...>]   what the form uses beyond the kit, the toolkit and Qt Widgets
#       [TRANSLATIONS <file.ts...>]) the program's translations (settings_add_translations), of
#                                  its sources and its layout's texts
#
# It makes the form library <name>form (the name in lower case; an object library, so the
# bundled layout, photograph and icon register themselves in whatever links it, the program and
# its tests alike), the program <Name>, its install rules, its desktop entry and icon, and
# registers it with the checks that cover every program: the random UI walk and the
# installation check (settings_card_programs, settings_link_card_programs).
#
# The layout, photograph and icon are bundled under ":/" with their file names, so the layout
# names the photograph by its file name and the program function the layout and icon as
# ":/<file>". Give them names no other program uses: the UI walk links every program at once.

include_guard(GLOBAL)
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/settingstranslations.cmake)

function(settings_add_card_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
                        "PROGRAM;LAYOUT;PHOTO;ICON;DESKTOP_ID;DESKTOP_NAME;DESKTOP_COMMENT;DESCRIPTION;MAIN"
                        "FORM_SOURCES;LIBRARIES;DESKTOP_KEYWORDS;TRANSLATIONS")
  foreach(required PROGRAM LAYOUT PHOTO ICON DESKTOP_ID FORM_SOURCES)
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
  string(TOLOWER ${name} lower)
  set(form ${lower}form)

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
  target_link_libraries(${form} PUBLIC setupctrls toolkit Qt6::Widgets ${arg_LIBRARIES})

  if(arg_TRANSLATIONS)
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
    const SetupProgram program = @arg_PROGRAM@();
    const QString description = program.description();
    ProgramCommandLine commandLine(QStringLiteral("@name@"),
                                   description.isEmpty() ? QStringLiteral("@description@") : description);
    const ProgramCommandLine::Outcome outcome = commandLine.parse(argc, argv);
    if (!outcome.run)
        return outcome.report();
    return program.exec(argc, argv);
}
]])
  endif()
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${form})
  # Card lines and calibration readings come from the card driver; from the build tree that is
  # the simulated one.
  if(COMMAND settings_find_driver_library)
    settings_find_driver_library(${name})
  endif()

  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # What a desktop needs to offer the program: an entry and an icon in the hicolor theme, which
  # takes PNGs.
  if(NOT arg_DESKTOP_NAME)
    set(arg_DESKTOP_NAME ${name})
  endif()
  if(NOT arg_DESKTOP_KEYWORDS)
    set(arg_DESKTOP_KEYWORDS PCI card)
  endif()
  list(JOIN arg_DESKTOP_KEYWORDS ";" keywords)
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${arg_DESKTOP_ID}.desktop)
  file(CONFIGURE OUTPUT ${entry} @ONLY CONTENT [[
[Desktop Entry]
Type=Application
Version=1.4
Name=@arg_DESKTOP_NAME@
GenericName=PCI Card Setup
Comment=@arg_DESKTOP_COMMENT@
Exec=@name@
Icon=@arg_DESKTOP_ID@
Terminal=false
Categories=Settings;HardwareSettings;
Keywords=@keywords@;
]])
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  get_filename_component(ico ${arg_ICON} ABSOLUTE)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/${arg_DESKTOP_ID}.png)
  add_custom_command(OUTPUT ${png} COMMAND icontopng ${ico} ${png} DEPENDS icontopng ${ico}
                     COMMENT "Icon of ${name} as PNG")
  add_custom_target(${lower}_desktop_icon ALL DEPENDS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

  set_property(GLOBAL APPEND PROPERTY SETTINGS_CARD_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_FUNCTION ${arg_PROGRAM})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_FORM ${form})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_DESKTOP_ID ${arg_DESKTOP_ID})
  set_property(GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_DESKTOP_ENTRY ${entry})
endfunction()

# settings_card_programs(<variable>): the names of every card program made so far. The checks
# that cover every program read it once all folders are added (cmake_language(DEFER)), so a
# program's add_subdirectory may stand anywhere in the root CMakeLists.txt.
function(settings_card_programs variable)
  get_property(programs GLOBAL PROPERTY SETTINGS_CARD_PROGRAMS)
  set(${variable} ${programs} PARENT_SCOPE)
endfunction()

# settings_card_program_property(<variable> <Name> FUNCTION|FORM|DESKTOP_ID|DESKTOP_ENTRY)
function(settings_card_program_property variable name what)
  get_property(value GLOBAL PROPERTY SETTINGS_CARD_PROGRAM_${name}_${what})
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

# settings_link_card_programs(<target>): links every card program's form into the target and
# gives it the list of them, everyCardProgram() (tests/testsupport/cardprograms.h).
function(settings_link_card_programs target)
  settings_card_programs(programs)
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
#include "tests/testsupport/cardprograms.h"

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
