# The kit as an installed CMake package, in the development package (component dev):
#   include/settingskit/{toolkit,setupctrls,driver}/...   the headers, by the paths the sources use
#   lib/libsettingskit-*.a                                 the libraries (static: see README)
#   lib/cmake/SettingsKit/                                 SettingsKitConfig.cmake, its version,
#                                                          the targets, settings_add_card_program
#                                                          and the card programs' file templates
#   libexec/settingskit/makeappicons                       draws a program's desktop icons
#   share/settingskit/                                     new-card-program.sh and its template
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SETTINGS_KIT_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/SettingsKit)
set(SETTINGS_KIT_DATADIR ${CMAKE_INSTALL_DATADIR}/settingskit)

foreach(folder toolkit setupctrls driver)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/settingskit/${folder}
          COMPONENT dev FILES_MATCHING PATTERN "*.h" PATTERN "simulated" EXCLUDE)
endforeach()

get_property(kit_extra_targets GLOBAL PROPERTY SETTINGS_KIT_EXTRA_TARGETS)
install(TARGETS SettingsDriver SettingsToolkit SettingsSetupCtrls ${kit_extra_targets} EXPORT SettingsKitTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/settingskit-objects COMPONENT dev)
install(TARGETS makeappicons EXPORT SettingsKitTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/settingskit COMPONENT dev)
install(EXPORT SettingsKitTargets NAMESPACE Settings:: DESTINATION ${SETTINGS_KIT_CMAKEDIR} COMPONENT dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SettingsKitConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/kit/SettingsKitConfig.cmake
                              INSTALL_DESTINATION ${SETTINGS_KIT_CMAKEDIR}
                              PATH_VARS SETTINGS_KIT_DATADIR)
# 1.x programs build against any 1.y kit with y >= x's minor.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/SettingsKitConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kit/SettingsKitConfig.cmake ${CMAKE_BINARY_DIR}/kit/SettingsKitConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/SettingsCardProgram.cmake ${PROJECT_SOURCE_DIR}/cmake/settingstranslations.cmake
              ${PROJECT_SOURCE_DIR}/cmake/cardprogram.desktop.in ${PROJECT_SOURCE_DIR}/cmake/cardprogram.metainfo.xml.in
              ${PROJECT_SOURCE_DIR}/cmake/cardprogram.1.in
              ${PROJECT_SOURCE_DIR}/cmake/cardprogram-driver-environment.roff.in
              ${PROJECT_SOURCE_DIR}/cmake/cardprogram-driver-files.roff.in
        DESTINATION ${SETTINGS_KIT_CMAKEDIR} COMPONENT dev)

install(FILES ${PROJECT_SOURCE_DIR}/tools/listlayouttexts.cpp DESTINATION ${SETTINGS_KIT_DATADIR} COMPONENT dev)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/new-card-program.sh DESTINATION ${SETTINGS_KIT_DATADIR} COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scripts/cardprogram-template DESTINATION ${SETTINGS_KIT_DATADIR} COMPONENT dev)
