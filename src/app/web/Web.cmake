# The browser build of the application: the page (index.html, glosshop.js, .wasm, .data, the
# web app manifest, the icons and the fonts' licence) in GH_WEB_PAGE_DIR. The command line's
# options come from the page's address instead. `make web-dist` makes a folder to deploy from
# it (scripts/web-dist.py).
set(GH_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is put")

add_library(gh_app STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/CommandLine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/DataFolder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GameSetup.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RunReport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UrlOptions.cpp)
target_include_directories(gh_app PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(gh_app PUBLIC gh_game_all gh_platform_headless CLI11::CLI11)
gh_project_options(gh_app)

# The two faces cut down to what the font atlas bakes: printable ASCII, Latin-1 and the few
# symbols it adds (platform/gl/FontAtlas.cpp, kExtraCodePoints). Hinting is left out: the
# atlas rasterises without it. The names keep the licence and its address (name IDs 13 and
# 14), which the fonts' licence wants in every copy; its text is also beside the page.
find_program(GH_PYFTSUBSET pyftsubset REQUIRED)
set(GH_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVu's fonts are")
set(GH_FONT_CHARACTERS
    "U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2022,U+2026,U+20AC,U+2605,U+2606,U+2665")
set(fonts_dir ${CMAKE_BINARY_DIR}/page-fonts)
set(font_files)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(
    OUTPUT ${fonts_dir}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_dir}
    COMMAND ${GH_PYFTSUBSET} ${GH_FONT_SOURCE_DIR}/${face}.ttf --unicodes=${GH_FONT_CHARACTERS}
            --no-hinting --name-IDs=0,1,2,3,4,5,6,13,14 --output-file=${fonts_dir}/${face}.ttf
    DEPENDS ${GH_FONT_SOURCE_DIR}/${face}.ttf
    COMMENT "Cutting the font ${face} down to the game's characters")
  list(APPEND font_files ${fonts_dir}/${face}.ttf)
endforeach()
add_custom_target(gh_page_fonts DEPENDS ${font_files})

file(GLOB asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_executable(glosshop_web ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp
                            ${CMAKE_CURRENT_SOURCE_DIR}/web/WebDemangle.cpp)
target_link_libraries(glosshop_web PRIVATE gh_app gh_platform_web)
gh_project_options(glosshop_web)
add_dependencies(glosshop_web gh_page_fonts)
# Smaller downloads: emmalloc, the smaller allocator (the game allocates little once a level
# is built); no deferring of fullscreen and pointer-lock requests (the game makes none); the
# browser's own TextDecoder (every browser with WebGL2 has it).
target_link_options(glosshop_web PRIVATE
  -sENVIRONMENT=web
  -sMALLOC=emmalloc
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sTEXTDECODER=2
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_gh_hand_over
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${GH_ASSETS_DIR}"
  "SHELL:--preload-file ${fonts_dir}@/fonts")
set_target_properties(glosshop_web PROPERTIES
  OUTPUT_NAME glosshop
  RUNTIME_OUTPUT_DIRECTORY ${GH_WEB_PAGE_DIR}
  LINK_DEPENDS "${font_files};${asset_files}")
# The page and its manifest carry the version. The licences travel with the page: the fonts'
# (the fonts are packed into glosshop.data), the game's, and the list of what it ships.
set(page_source ${PROJECT_SOURCE_DIR}/src/platform/web/page)
set(GH_VERSION ${PROJECT_VERSION})
configure_file(${page_source}/index.html ${GH_WEB_PAGE_DIR}/index.html @ONLY)
configure_file(${page_source}/manifest.webmanifest ${GH_WEB_PAGE_DIR}/manifest.webmanifest @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/DejaVu-fonts-LICENSE.txt
               ${GH_WEB_PAGE_DIR}/LICENSE-fonts.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${GH_WEB_PAGE_DIR}/LICENSE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/THIRD-PARTY.md ${GH_WEB_PAGE_DIR}/THIRD-PARTY.md COPYONLY)

# The icons of the home screen, the tab and iOS, from the game's SVG art, as palette PNGs
# (half the bytes, the same look).
find_program(GH_PYTHON3 python3 REQUIRED)
set(icons_dir ${CMAKE_BINARY_DIR}/icons)
# iOS rounds the corners of a home-screen icon itself: it gets the full-bleed (maskable) one.
set(page_icons icon-192.png icon-512.png icon-maskable-512.png favicon-32.png)
list(TRANSFORM page_icons PREPEND ${GH_WEB_PAGE_DIR}/ OUTPUT_VARIABLE page_icon_files)
list(TRANSFORM page_icons PREPEND ${icons_dir}/web/ OUTPUT_VARIABLE made_icon_files)
add_custom_command(
  OUTPUT ${page_icon_files}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${icons_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${made_icon_files} ${GH_WEB_PAGE_DIR}
  COMMAND ${GH_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/png-palette.py ${page_icon_files}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${PROJECT_SOURCE_DIR}/scripts/png-palette.py ${PROJECT_SOURCE_DIR}/packaging/glosshop.svg
          ${PROJECT_SOURCE_DIR}/packaging/glosshop-maskable.svg
  COMMENT "Making the page's icons from the game's SVG art")
add_custom_target(gh_page_icons ALL DEPENDS ${page_icon_files})
add_dependencies(glosshop_web gh_page_icons)
