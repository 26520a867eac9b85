# The game's folders as layers. Each folder is one library that may use only the folders it names
# (and, through them, everything they may use): a header of a folder above it is not on its include
# path, so an include against the grain does not compile. Peers are two folders of one layer that
# need each other (a weapon reports hits on the actors that throw it). The include check
# (tools/include-check) reads the same rules from the build tree and also catches relative
# includes that reach around the include path.
#
# ct_layer(<folder> [DEPENDS <folder>...] [PEERS <folder>...])
set(CT_LAYER_RULES "")
set(CT_LAYER_FOLDERS "")

function(ct_layer_include_dir folder out)
  # A folder's headers are reached as "<folder>/File.h" through a directory that holds only a link to
  # that folder, so that naming one folder's include directory does not expose its neighbours.
  set(dir ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${dir}/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

macro(ct_layer folder)
  cmake_parse_arguments(CT_LAYER "" "" "DEPENDS;PEERS" ${ARGN})
  string(REPLACE ";" " " _deps "${CT_LAYER_DEPENDS}")
  string(REPLACE ";" " " _peers "${CT_LAYER_PEERS}")
  string(APPEND CT_LAYER_RULES "${folder}: ${_deps} | ${_peers}\n")
  # A folder that does not exist yet stands for what it would depend on, so the chain holds.
  set(_links "")
  foreach(_dep ${CT_LAYER_DEPENDS} ${CT_LAYER_PEERS})
    if(TARGET ct_${_dep})
      list(APPEND _links ct_${_dep})
    else()
      list(APPEND _links ${CT_LAYER_LINKS_${_dep}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _links)
  set(CT_LAYER_LINKS_${folder} ${_links})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    list(APPEND CT_LAYER_FOLDERS ${folder})
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(folder STREQUAL "app")
      list(FILTER _sources EXCLUDE REGEX "/app/main\\.cpp$")
    endif()
    ct_layer_include_dir(${folder} _include_dir)
    if(_sources)
      add_library(ct_${folder} STATIC ${_sources})
      target_include_directories(ct_${folder} PUBLIC ${_include_dir})
      set(_scope PUBLIC)
    else()
      # Headers only, so far.
      add_library(ct_${folder} INTERFACE)
      target_include_directories(ct_${folder} INTERFACE ${_include_dir})
      set(_scope INTERFACE)
    endif()
    if(_links)
      target_link_libraries(ct_${folder} ${_scope} ${_links})
    endif()
    set(CT_LAYER_LINKS_${folder} ct_${folder})
  endif()
endmacro()

# Peers are linked once both exist.
function(ct_link_peers a b)
  if(TARGET ct_${a} AND TARGET ct_${b})
    get_target_property(_type ct_${b} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(ct_${b} INTERFACE ct_${a})
    else()
      target_link_libraries(ct_${b} PUBLIC ct_${a})
    endif()
  endif()
endfunction()

function(ct_write_layer_rules)
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt
    "# folder: what it may include | peers (written by cmake/Layers.cmake)\n${CT_LAYER_RULES}")
endfunction()
