# The web build (CMake under emcmake): the libraries scripts/web-deps built with emscripten from
# Debian's sources, and the page the game becomes.
#
# Each library takes the target name the desktop's find_package or pkg-config gives it, so the
# targets in CMakeLists.txt are one list for both builds.

# Where scripts/web-deps put them: the same folder it picks, kept once configured.
if(DEFINED ENV{RIDGELINE_WEB_CACHE})
  set(web_cache "$ENV{RIDGELINE_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(web_cache "$ENV{XDG_CACHE_HOME}/ridgeline/web")
else()
  set(web_cache "$ENV{HOME}/.cache/ridgeline/web")
endif()
set(RIDGELINE_WEB_PREFIX "${web_cache}/prefix" CACHE PATH "The libraries built by scripts/web-deps (its last line of output)")
set(web_include "${RIDGELINE_WEB_PREFIX}/include")
set(web_lib "${RIDGELINE_WEB_PREFIX}/lib")
foreach(archive libSDL2.a libimgui.a libBulletDynamics.a libsqlite3.a libz.a libmeshoptimizer.a)
  if(NOT EXISTS "${web_lib}/${archive}")
    message(FATAL_ERROR "${web_lib}/${archive} is missing: run scripts/web-deps first "
                        "(or give its prefix as -DRIDGELINE_WEB_PREFIX=...)")
  endif()
endforeach()

# web_library(NAME INCLUDE dir... LIBS archive-or-target...): imported, so its headers are
# system headers (their warnings are not ours).
function(web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LIBS")
  add_library(${name} INTERFACE IMPORTED)
  if(arg_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}")
  endif()
  if(arg_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
  endif()
endfunction()

# glm and nlohmann-json are the system's headers, linked into the prefix's include folder one
# folder each: the rest of /usr/include stays out of a wasm build.
web_library(glm::glm INCLUDE "${web_include}")
web_library(nlohmann_json::nlohmann_json INCLUDE "${web_include}")
web_library(SQLite::SQLite3 INCLUDE "${web_include}" LIBS "${web_lib}/libsqlite3.a")
web_library(ZLIB::ZLIB INCLUDE "${web_include}" LIBS "${web_lib}/libz.a")
web_library(PkgConfig::BULLET INCLUDE "${web_include}/bullet"
            LIBS "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
web_library(PkgConfig::SDL2 INCLUDE "${web_include}/SDL2" LIBS "${web_lib}/libSDL2.a")
# The archive holds the core and the SDL2 and OpenGL ES 3 backends.
web_library(PkgConfig::IMGUI INCLUDE "${web_include}/imgui" "${web_include}/imgui/backends"
            LIBS "${web_lib}/libimgui.a" PkgConfig::SDL2)
web_library(meshoptimizer::meshoptimizer INCLUDE "${web_include}" LIBS "${web_lib}/libmeshoptimizer.a")
# stb and tinygltf are Debian's headers (linked into the prefix by scripts/web-deps); their
# implementations are one source file of ours (rl_art_libraries, at the end).
web_library(PkgConfig::STB INCLUDE "${web_include}/stb" LIBS rl_art_libraries)
web_library(TinyGLTF::TinyGLTF INCLUDE "${web_include}" "${web_include}/stb" LIBS rl_art_libraries)
# WebGL 2 and OpenAL are emscripten's own (the page's link options below).
web_library(OpenGL::GL)
web_library(PkgConfig::OPENAL LIBS "-lopenal")

# SDL2 is the one built above, not emscripten's own SDL headers and library. Designer data
# faults are thrown and caught, so exceptions are on. libc++ 13 has coroutines only under
# <experimental/coroutine>: web/include/coroutine gives them their standard names.
add_compile_options(-sUSE_SDL=0 -fexceptions)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wno-deprecated-experimental-coroutine RL_HAS_COROUTINE_WARNING)
if(RL_HAS_COROUTINE_WARNING)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()
add_link_options(-sUSE_SDL=0 -fexceptions)

# The game's data as the page's preloaded file system: assets/ at /assets, and the two fonts at
# the paths the desktop finds them, so the game's code is the same.
set(RIDGELINE_ASSETS_DIR "/assets")
set(RIDGELINE_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                        /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# web_page(TARGET): TARGET becomes TARGET.html (our page web/shell.html), .js, .wasm and .data.
function(web_page target)
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(font ${RIDGELINE_WEB_FONTS})
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core")
    endif()
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ccall','cwrap']"
    # The HTML minifier of Debian's emscripten crashes on any page.
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    # Before main: saved progress loaded from IndexedDB, and the address's query as the command line.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/store/persist.pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/window/arguments.pre.js"
    # And the art cache's folder, loaded from IndexedDB beside the progress.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/artcache.pre.js"
    ${preload})
  # An edited asset or page links the page anew.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets} "${CMAKE_SOURCE_DIR}/web/shell.html"
               "${CMAKE_SOURCE_DIR}/src/platform/store/persist.pre.js" "${CMAKE_SOURCE_DIR}/src/platform/window/arguments.pre.js"
               "${CMAKE_SOURCE_DIR}/web/artcache.pre.js")
endfunction()

# The art's image coder and glTF reader and writer, compiled from Debian's headers: the desktop
# links them as Debian's libraries. Third-party code, so built without our warnings.
add_library(rl_art_libraries STATIC "${CMAKE_SOURCE_DIR}/src/art/web/LibraryImplementations.cpp")
target_include_directories(rl_art_libraries SYSTEM PRIVATE "${web_include}" "${web_include}/stb")
