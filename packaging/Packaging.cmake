# What `make install` puts under the prefix, and what is made for it at build time: the man page
# (help2man, from `glosshop --help`), the PNG icons (scripts/make-icons.sh, from the SVG art)
# and the AppStream metainfo (its version from project(VERSION), its date from CHANGELOG.md).
# Every file lands in a folder that a desktop or a distribution looks in:
#
#   bin/glosshop                                   the game
#   share/glosshop/assets/                         its data files (the game looks for them
#                                                  beside its bin folder)
#   share/glosshop/DejaVu-fonts-LICENSE.txt        the fonts' licence, beside the assets
#   share/applications/glosshop.desktop            the application menu's entry
#   share/icons/hicolor/scalable/apps/glosshop.svg and .../<N>x<N>/apps/glosshop.png
#   share/metainfo/com.glosshop.game.metainfo.xml  software centres' listing
#   share/man/man6/glosshop.6                      the man page (section 6: games)
#   share/bash-completion/completions/glosshop     the options' completion
#   share/doc/glosshop/                            LICENSE, THIRD-PARTY.md, the fonts' licence,
#                                                  CHANGELOG.md
#
# A tool that is missing (help2man, rsvg-convert) leaves its files out with a warning, so the
# game still builds; scripts/install-deps.sh installs both.

set(GH_APP_ID com.glosshop.game)  # the game's own identifier (engine::Application)
set(pkg ${PROJECT_BINARY_DIR}/packaging)
set(data ${CMAKE_INSTALL_DATADIR})

# The release date of this version: the CHANGELOG.md heading "## [VERSION] - YYYY-MM-DD".
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release
     REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release)
  message(FATAL_ERROR "CHANGELOG.md has no heading '## [${PROJECT_VERSION}] - YYYY-MM-DD' for "
                      "the version in project(VERSION): add one when the version changes")
endif()
string(REGEX REPLACE "^.* - " "" GH_RELEASE_DATE "${release}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
configure_file(${CMAKE_CURRENT_LIST_DIR}/glosshop.metainfo.xml.in
               ${pkg}/${GH_APP_ID}.metainfo.xml @ONLY)

# The man page, from what --help and --version print.
find_program(GH_HELP2MAN help2man)
if(GH_HELP2MAN)
  add_custom_command(
    OUTPUT ${pkg}/glosshop.6
    COMMAND ${GH_HELP2MAN} --no-info --section=6 --manual=Games
            --include=${CMAKE_CURRENT_LIST_DIR}/glosshop.h2m --output=${pkg}/glosshop.6
            $<TARGET_FILE:glosshop>
    DEPENDS glosshop ${CMAKE_CURRENT_LIST_DIR}/glosshop.h2m
    COMMENT "Writing the man page glosshop.6 from glosshop --help")
  add_custom_target(gh_man_page ALL DEPENDS ${pkg}/glosshop.6)
  install(FILES ${pkg}/glosshop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man is missing (Debian: help2man): no man page is built or installed")
endif()

# The PNG icons at the desktop's sizes (and the web app's, which the script makes too).
find_program(GH_RSVG_CONVERT rsvg-convert)
set(GH_ICON_SIZES 16 24 32 48 64 128 256 512)
if(GH_RSVG_CONVERT)
  set(icons)
  foreach(n IN LISTS GH_ICON_SIZES)
    list(APPEND icons ${pkg}/icons/hicolor/${n}x${n}/apps/glosshop.png)
  endforeach()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${pkg}/icons
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${CMAKE_CURRENT_LIST_DIR}/glosshop.svg
            ${CMAKE_CURRENT_LIST_DIR}/glosshop-maskable.svg
    COMMENT "Drawing the PNG icons from the SVG art")
  add_custom_target(gh_icons ALL DEPENDS ${icons})
  foreach(n IN LISTS GH_ICON_SIZES)
    install(FILES ${pkg}/icons/hicolor/${n}x${n}/apps/glosshop.png
            DESTINATION ${data}/icons/hicolor/${n}x${n}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert is missing (Debian: librsvg2-bin): only the SVG icon is installed")
endif()

install(TARGETS glosshop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${data}/glosshop/assets)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/DejaVu-fonts-LICENSE.txt DESTINATION ${data}/glosshop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glosshop.desktop DESTINATION ${data}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glosshop.svg DESTINATION ${data}/icons/hicolor/scalable/apps)
install(FILES ${pkg}/${GH_APP_ID}.metainfo.xml DESTINATION ${data}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glosshop.bash-completion
        DESTINATION ${data}/bash-completion/completions RENAME glosshop)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/docs/THIRD-PARTY.md
              ${CMAKE_CURRENT_LIST_DIR}/DejaVu-fonts-LICENSE.txt ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
