# The Debian packages (cpack -G DEB, or bash scripts/package.sh): settings, with the card programs,
# their desktop entries, AppStream metadata, icons and man pages; apart from it
# settings-simulated-driver, the simulated card driver, which nothing depends on: installed, it
# answers in place of the card's own driver; and for authors of card programs libsettingskit-dev,
# the kit (component dev), and setup-designer, Setup Designer (component designer).
include(GNUInstallDirs)

set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
foreach(package settings settings-simulated-driver libsettingskit-dev setup-designer)
  set(PACKAGE ${package})
  configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${package_docs}/${package}/changelog @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/data/debian/copyright ${package_docs}/${package}/copyright COPYONLY)
  add_custom_command(OUTPUT ${package_docs}/${package}/changelog.gz
                     COMMAND gzip -9 -n -c ${package_docs}/${package}/changelog > ${package_docs}/${package}/changelog.gz
                     DEPENDS ${package_docs}/${package}/changelog)
  list(APPEND package_doc_files ${package_docs}/${package}/changelog.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${package_doc_files})
install(FILES ${package_docs}/settings/copyright ${package_docs}/settings/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/settings)
install(FILES ${package_docs}/settings-simulated-driver/copyright ${package_docs}/settings-simulated-driver/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/settings-simulated-driver COMPONENT simulator EXCLUDE_FROM_ALL)
install(FILES ${package_docs}/libsettingskit-dev/copyright ${package_docs}/libsettingskit-dev/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libsettingskit-dev COMPONENT dev)
install(FILES ${package_docs}/setup-designer/copyright ${package_docs}/setup-designer/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/setup-designer COMPONENT designer)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME settings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${SETTINGS_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${SETTINGS_MAINTAINER})
# Each package's synopsis is the first line of its description (CPack would put a package-wide
# summary before it).
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL settings simulator dev designer)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SETTINGS_HOMEPAGE})

set(CPACK_DEBIAN_SETTINGS_PACKAGE_NAME settings)
set(CPACK_DEBIAN_SETTINGS_DESCRIPTION "set-up programs of Varnel's PCI data acquisition cards
NVD-3072 Settings shows how to set up the NVD-3072 digital-input card, and
NVA-1616 Settings how to set up and calibrate the NVA-1616 analog-input card:
a photograph of the card with highlights over its jumpers, switches and
connectors, a popup for each that tells how to set it, and a guided tour.
.
The programs read the installed cards through the card's own driver
library, libKVXWDM.so; without it they find no card.")
# Qt's own German texts for its standard buttons, where the programs run in German.
set(CPACK_DEBIAN_SETTINGS_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_SETTINGS_PACKAGE_SUGGESTS settings-simulated-driver)

set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME settings-simulated-driver)
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_SIMULATOR_DESCRIPTION "simulated card driver for trying the Varnel settings programs
A libKVXWDM.so that answers like the card driver library with simulated
cards, for machines without a card: the programs list its cards, each
marked as simulated, and calibrate them with made-up readings. It takes
the place of the card's own driver, so do not install it beside one.
Environment: KVXWDM_SIM_CARDS, KVXWDM_SIM_FAIL_CHANNEL,
KVXWDM_SIM_TOTAL_FAILURE (see the programs' man pages).")
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_ENHANCES settings)
# A library in the loader's folder: the loader's cache is renewed through libc's trigger.
configure_file(${CMAKE_SOURCE_DIR}/data/debian/simulator-triggers ${package_docs}/simulator/triggers COPYONLY)
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_CONTROL_EXTRA ${package_docs}/simulator/triggers)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libsettingskit-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "Settings component kit: development files for card set-up programs
The component kit the Varnel settings programs are made of: the board
photograph with highlights, popups, category menus, info panels and the
supporter with its help, support, installed-cards and calibration windows.
.
This package holds the kit's headers and static libraries, its CMake
package (find_package(SettingsKit 1.0)) with settings_add_card_program, and
the card-program template, new-card-program.sh, which makes a new program in
a folder of its own.")
# What a card program's build needs besides the kit: the compiler, CMake, Qt's and libjpeg's
# development files (the kit's libraries are static and link them).
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "cmake (>= 3.21), g++, qt6-base-dev, libjpeg-dev")
# Qt's LinguistTools (Qt6LinguistToolsConfig.cmake, and through qt6-tools-dev-tools lupdate and
# lrelease), which only a program's TRANSLATIONS need.
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS qt6-tools-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS setup-designer)

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME setup-designer)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "visual editor of the layouts of card set-up programs
Setup Designer edits the stored layouts of card programs made with the
Settings component kit: the card photograph, its highlights, their info
panels, the menus and the supporter, with undo, and runs the form being
edited. With the kit's development package it makes new card programs in a
folder of their own and runs the edited form with the program's own code.")
# New Card Program needs the kit's template; the designer edits and runs layouts without it.
set(CPACK_DEBIAN_DESIGNER_PACKAGE_RECOMMENDS libsettingskit-dev)

include(CPack)
