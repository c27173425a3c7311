# Installs the build into a new temporary prefix and plays level 1 from there, with the source
# tree's content out of reach: the installed game must find its own content under the prefix.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallRun.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 tag)
set(prefix "${WORK_DIR}/install-run-${tag}")
file(REMOVE_RECURSE "${prefix}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${prefix} failed: ${err}")
endif()

set(app_id org.munchlane.Munchlane)
set(expected bin/munchlane bin/munchlane-sim share/munchlane/Scenes/Main.json share/munchlane/Sound/tap.ogg
             share/munchlane/Sound/music_level.ogg share/munchlane/CREDITS share/applications/${app_id}.desktop
             share/metainfo/${app_id}.metainfo.xml share/icons/hicolor/scalable/apps/${app_id}.svg
             share/man/man6/munchlane.6.gz share/man/man6/munchlane-sim.6.gz share/doc/munchlane/copyright)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

# Run from elsewhere, with no content named in the environment.
set(run ${CMAKE_COMMAND} -E env --unset=MUNCHLANE_CONTENT HOME=${prefix}/home
        ${prefix}/bin/munchlane-sim --play --fresh --autoplay)
execute_process(COMMAND ${run} WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "autoplay of level 1: won")
  message(FATAL_ERROR "the installed game did not win level 1 (exit ${rc}):\n${out}\n${err}")
endif()
foreach(program munchlane munchlane-sim)
  execute_process(COMMAND ${prefix}/bin/${program} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "${program} --version printed \"${out}\" (exit ${rc})")
  endif()
endforeach()

# Without its installed level list the same program has no level to win: it read the prefix, not
# the sources.
file(REMOVE "${prefix}/share/munchlane/Json/JsonSettings.json")
execute_process(COMMAND ${run} WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 AND out MATCHES "won")
  message(FATAL_ERROR "the installed game still won without its installed content: it reads another folder")
endif()

file(REMOVE_RECURSE "${prefix}")
message(STATUS "installed into a temporary prefix and won level 1 from there")
