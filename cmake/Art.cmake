# The game's drawings: tools/make_art.py writes them as one SVG atlas page with the index of its
# cells, rsvg-convert (Debian librsvg2-bin) turns the page into a PNG, both in the build tree under
# MUNCHLANE_ART_OUT/Art, where the game finds them as the resource "Art/Sprites" (a content root of
# its own after the content, see GameBoot::ShippedArt). The web build packs the same folder.
find_program(MUNCHLANE_ART_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(MUNCHLANE_RSVG NAMES rsvg-convert PATHS /usr/bin REQUIRED)
set(MUNCHLANE_ART_OUT "${CMAKE_BINARY_DIR}/art")
set(art_dir "${MUNCHLANE_ART_OUT}/Art")
add_custom_command(
  OUTPUT "${art_dir}/Sprites.png" "${art_dir}/Sprites.json"
  COMMAND "${MUNCHLANE_ART_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/make_art.py" "${art_dir}"
  COMMAND "${MUNCHLANE_RSVG}" "${art_dir}/Sprites.svg" --output "${art_dir}/Sprites.png"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/make_art.py"
  COMMENT "Drawing the game's art page" VERBATIM)
add_custom_target(munchlane-art ALL DEPENDS "${art_dir}/Sprites.png" "${art_dir}/Sprites.json")
set(MUNCHLANE_ART_FILES "${art_dir}/Sprites.png" "${art_dir}/Sprites.json")
