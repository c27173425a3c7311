# The browser build's libraries. SDL2, SDL2_ttf (with FreeType, libpng and zlib for the colour emoji),
# SDL2_image, SDL2_mixer and SQLite are Debian's sources built for WebAssembly by
# scripts/build-web-deps.sh into one prefix; they are named here as the same targets the desktop's
# find_package gives. The header-only libraries (glm, nlohmann-json, CLI11) are the desktop's own
# Debian packages, seen through a folder of their own so the host's other headers stay out of sight.
set(MUNCHLANE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The prefix of the browser build's libraries")
if(NOT EXISTS "${MUNCHLANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build's libraries are missing in ${MUNCHLANE_WEB_DEPS}: run scripts/build-web-deps.sh (make web does)")
endif()

function(munchlane_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(name IN LISTS ARGN)
    list(APPEND libs "${MUNCHLANE_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${MUNCHLANE_WEB_DEPS}/include/SDL2;${MUNCHLANE_WEB_DEPS}/include")
endfunction()
munchlane_web_library(SDL2::SDL2 SDL2)
munchlane_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf freetype png16 z)
munchlane_web_library(SDL2_image::SDL2_image SDL2_image)
munchlane_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer)
munchlane_web_library(SQLite::SQLite3 sqlite3)

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(pair "glm|glm::glm" "nlohmann|nlohmann_json::nlohmann_json" "CLI|CLI11::CLI11")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 dir)
  list(GET pair 1 target)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/install-deps.sh installs it")
  endif()
  if(NOT EXISTS "${host_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
endforeach()

# C++ exceptions are thrown and caught (the command line, the JSON reader): the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Number reading and writing for float and double, which the browser's C++ library lacks.
add_compile_options(-DMUNCHLANE_FLOAT_CHARCONV_IN_STD "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/compat/FloatCharconv.h")
