# The web package in ${CMAKE_BINARY_DIR}/site: flockstead.js, .wasm and .data (the assets and the font),
# the page, its manifest and icons, and the service worker that keeps them for offline play.
set(FLOCKSTEAD_SITE "${CMAKE_BINARY_DIR}/site")
find_program(FLOCKSTEAD_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(FLOCKSTEAD_RSVG rsvg-convert REQUIRED)

# The font, cut down to the characters of the game's tables and texts.
set(FLOCKSTEAD_FULL_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The font to cut down")
set(FLOCKSTEAD_FONT "${CMAKE_BINARY_DIR}/package/flockstead.ttf")
file(GLOB_RECURSE FLOCKSTEAD_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.csv
    ${CMAKE_SOURCE_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/*.h)
list(FILTER FLOCKSTEAD_TEXT_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/build/")
add_custom_command(OUTPUT "${FLOCKSTEAD_FONT}"
    COMMAND "${FLOCKSTEAD_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset_font.py" "${FLOCKSTEAD_FULL_FONT}"
            "${FLOCKSTEAD_FONT}" "${CMAKE_SOURCE_DIR}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_font.py" ${FLOCKSTEAD_TEXT_SOURCES}
    COMMENT "Cutting the font down to the game's characters")
add_custom_target(flockstead_web_font DEPENDS "${FLOCKSTEAD_FONT}")
target_compile_definitions(flockstead_engine_render PRIVATE FLOCKSTEAD_PACKAGED_FONT="/fonts/flockstead.ttf")

file(GLOB_RECURSE FLOCKSTEAD_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_dependencies(flockstead flockstead_web_font)
set_target_properties(flockstead PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${FLOCKSTEAD_SITE}"
    LINK_DEPENDS "${FLOCKSTEAD_FONT};${FLOCKSTEAD_ASSET_FILES}")
target_link_options(flockstead PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -lidbfs.js
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${FLOCKSTEAD_FONT}@/fonts/flockstead.ttf"
    -sEXPORTED_FUNCTIONS=_main,_flockstead_console,_flockstead_set_background
    -sEXPORTED_RUNTIME_METHODS=ccall
    # SDL's audio calls these helpers of the Emscripten runtime.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime-helpers.json")

# The page around the game, stamped with the build's hash once the game is linked.
set(FLOCKSTEAD_ICON_ART "${CMAKE_SOURCE_DIR}/assets/Sprites/Sheep/sheep1.svg")
foreach(size 192 512)
    set(icon "${CMAKE_BINARY_DIR}/package/icon-${size}.png")
    math(EXPR art "${size} * 3 / 4")
    math(EXPR margin "${size} / 8")
    add_custom_command(OUTPUT "${icon}"
        COMMAND "${FLOCKSTEAD_RSVG}" --width=${art} --height=${art} --keep-aspect-ratio --page-width=${size}
                --page-height=${size} --left=${margin} --top=${margin} --background-color=\#8fcf5a
                --output=${icon} "${FLOCKSTEAD_ICON_ART}"
        DEPENDS "${FLOCKSTEAD_ICON_ART}" COMMENT "Drawing the ${size} px icon")
    list(APPEND FLOCKSTEAD_ICONS "${icon}")
endforeach()
file(GLOB FLOCKSTEAD_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_command(OUTPUT "${FLOCKSTEAD_SITE}/sw.js"
    COMMAND "${FLOCKSTEAD_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/web/stamp_site.py" "${FLOCKSTEAD_SITE}"
            "${CMAKE_SOURCE_DIR}/web/page" ${FLOCKSTEAD_ICONS}
    DEPENDS flockstead "${CMAKE_SOURCE_DIR}/web/stamp_site.py" ${FLOCKSTEAD_PAGE_FILES} ${FLOCKSTEAD_ICONS}
            "$<TARGET_FILE:flockstead>"
    COMMENT "Stamping the page with the build's hash")
add_custom_target(flockstead_site ALL DEPENDS "${FLOCKSTEAD_SITE}/sw.js")
