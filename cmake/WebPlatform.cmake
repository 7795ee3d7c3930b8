# The browser build: Emscripten with the libraries scripts/web-deps built into SNIP_WEB_DEPS.
# They stand in under the names the desktop build finds through pkg-config and CMake.
if(NOT SNIP_WEB_DEPS)
  message(FATAL_ERROR "SNIP_WEB_DEPS is not set: configure the web build through scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SNIP_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${SNIP_WEB_DEPS}")
find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image decodes and encodes PNG with its bundled stb_image and miniz, yet its package file
# still asks for libpng; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)
target_include_directories(PkgConfig::SDL2 INTERFACE "${SNIP_WEB_DEPS}/include/SDL2")

# Loading errors are reported by exceptions, which Emscripten leaves uncaught unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The interface's fonts come from Debian's fonts-dejavu-core and fonts-droid-fallback (for CJK
# texts), packaged where the game looks for them.
set(SNIP_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set(SNIP_WEB_CJK_FONT /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)

# The page: data packaged beside the module, memory that grows with the levels, our shell.
function(snip_web_executable target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
    "--preload-file=${SNIP_WEB_FONTS}/DejaVuSans.ttf@${SNIP_WEB_FONTS}/DejaVuSans.ttf"
    "--preload-file=${SNIP_WEB_FONTS}/DejaVuSans-Bold.ttf@${SNIP_WEB_FONTS}/DejaVuSans-Bold.ttf"
    "--preload-file=${SNIP_WEB_CJK_FONT}@${SNIP_WEB_CJK_FONT}"
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=ccall -sMINIFY_HTML=0
    # SDL's audio resumes the browser's audio context on the first touch through these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
endfunction()

# Components register themselves from static objects, so their library is linked whole; CMake
# knows no whole-archive flags for Emscripten's linker, which takes the usual ones.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
