# The browser build of the application: the page (index.html, glosshop.js, .wasm, .data) in
# GH_WEB_PAGE_DIR. The command line's options come from the page's address instead.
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
# atlas rasterises without it.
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
            --no-hinting --output-file=${fonts_dir}/${face}.ttf
    DEPENDS ${GH_FONT_SOURCE_DIR}/${face}.ttf
    COMMENT "Cutting the font ${face} down to the game's characters")
  list(APPEND font_files ${fonts_dir}/${face}.ttf)
endforeach()
add_custom_target(gh_page_fonts DEPENDS ${font_files})

file(GLOB asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_executable(glosshop_web ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp)
target_link_libraries(glosshop_web PRIVATE gh_app gh_platform_web)
gh_project_options(glosshop_web)
add_dependencies(glosshop_web gh_page_fonts)
target_link_options(glosshop_web PRIVATE
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_gh_hand_over
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${GH_ASSETS_DIR}"
  "SHELL:--preload-file ${fonts_dir}@/fonts")
set_target_properties(glosshop_web PROPERTIES
  OUTPUT_NAME glosshop
  RUNTIME_OUTPUT_DIRECTORY ${GH_WEB_PAGE_DIR}
  LINK_DEPENDS "${font_files};${asset_files}")
configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/page/index.html ${GH_WEB_PAGE_DIR}/index.html
               COPYONLY)
