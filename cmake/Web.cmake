# The browser build (emcmake): the libraries that the desktop build finds on the system come from
# the web libraries that scripts/web-deps builds once from Debian's sources (CT_WEB_DEPS), and the
# header-only ones from the system's own headers, staged one folder each so that no desktop header
# leaks into a wasm compilation. The targets keep the desktop names, so the rest of the build is one.
if(NOT CT_WEB_DEPS OR NOT EXISTS ${CT_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "CT_WEB_DEPS must name the folder that scripts/web-deps printed")
endif()

set(CT_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CT_WEB_HOST_HEADERS})
foreach(entry glm nlohmann fmt spdlog tiny_gltf.h)
  if(NOT EXISTS ${CT_WEB_HOST_HEADERS}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${CT_WEB_HOST_HEADERS}/${entry} SYMBOLIC)
  endif()
endforeach()
set(CT_TINYGLTF_INCLUDE_DIR ${CT_WEB_HOST_HEADERS} CACHE PATH "" FORCE)

function(ct_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${CT_WEB_HOST_HEADERS})
endfunction()
ct_web_interface(glm::glm)
ct_web_interface(nlohmann_json::nlohmann_json)
# Debian's fmt and spdlog libraries are built for the host; their headers also work on their own.
ct_web_interface(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
ct_web_interface(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL=1)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

function(ct_web_library name file include)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${CT_WEB_DEPS}/lib/${file})
  target_include_directories(${name} SYSTEM INTERFACE ${include})
endfunction()
ct_web_library(PkgConfig::SDL2 libSDL2.a ${CT_WEB_DEPS}/include/SDL2)
ct_web_library(PkgConfig::BULLET libBullet.a ${CT_WEB_DEPS}/include/bullet)
ct_web_library(OpenSSL::Crypto libcrypto.a ${CT_WEB_DEPS}/include)

# This toolchain's C++ library has coroutines only under std::experimental (platform/compat); its
# compiler's notice that they go away in the next version is no news to us.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The content reads and writes files and parses with exceptions; the browser catches them in script.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The game's code for size: at -O2 the download grows by a tenth and a battle frame costs no less
# that we could measure, and clang 14's coroutine pass has crashed on routines above -Os. The engine
# layer (physics, drawing), where the frame's time goes, is raised to -O2 file by file after its
# sources are known.
set(CT_WEB_OPTIMIZE "-Os" CACHE STRING "Optimisation of the browser build's game code")
set(CMAKE_C_FLAGS_RELEASE "${CT_WEB_OPTIMIZE} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${CT_WEB_OPTIMIZE} -DNDEBUG")

# Links the page's script: WebGL2, OpenAL on Web Audio, the packaged assets and font, and browser
# storage (IndexedDB) for the data folder. Linking straight to a page crashes this emscripten's
# minifier, so the page is our own (web/index.html).
function(ct_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/Common/Fonts@/assets/Common/Fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets)
  # The page and its script sit beside the build's output.
  foreach(file index.html counterthrow-page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
endfunction()
