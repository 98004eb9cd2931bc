# Fails when a file includes a header of a layer above its own (docs/architecture.md).
#   cmake -DSOURCE_DIR=<the project> -P cmake/check_layers.cmake
# The build runs it (target check_layers) and so does ctest (Layers.NoIncludeReachesUp).
#
# Each rule is "FILES => ALLOWED": a file whose path (from the project root) matches the regular
# expression FILES may include only project headers whose path matches ALLOWED. The first rule
# whose FILES matches a file decides; a file no rule names may include anything. Only includes of
# the project's own folders are checked (the C++ library, SDL, generated headers are not).

set(base "platform/base/")
set(scene "${base}|platform/scene/")
set(ui "${scene}|platform/ui/")
set(tween "${ui}|platform/tween/")
set(core "${tween}|platform/core/")
set(kit "${core}|platform/kit/")
# What the game's own code may use of the runtime: everything but the window and the headless
# driver (the game's behaviours know nothing of SDL and never drive themselves).
set(runtime_for_game "${kit}|platform/store/|platform/services/")
set(puzzle_model "puzzle/(stage_string|board|board_generation|board_layout|random_stage)\\.h")

set(rules
  "^platform/base/ => ^(${base})"
  "^platform/scene/ => ^(${scene})"
  "^platform/ui/ => ^(${ui})"
  "^platform/tween/ => ^(${tween})"
  "^platform/core/ => ^(${core})"
  "^platform/kit/ => ^(${kit})"
  "^platform/store/ => ^(${base}|platform/store/)"
  # A service may use the runtime below it and its own folder, never another service.
  "^platform/services/web/ => ^(${kit}|platform/services/web/)"
  "^platform/services/ads/ => ^(${kit}|platform/services/ads/)"
  "^platform/services/rating/ => ^(${kit}|platform/services/rating/)"
  "^platform/services/notifications/ => ^(${kit}|platform/services/notifications/)"
  "^platform/services/phone/ => ^(${kit}|platform/services/phone/)"
  "^platform/services/share/ => ^(${kit}|platform/services/share/)"
  # A new service's folder gets a rule of its own above; until then it may use only the runtime.
  "^platform/services/ => ^(${kit})"
  "^platform/headless/ => ^(${kit}|platform/store/|platform/services/|platform/headless/)"
  # The window implements the phone's utilities (screenshot, clipboard, links, the share's hand-over).
  "^platform/sdl/ => ^(${core}|platform/services/phone/|platform/sdl/)"
  # The board model and saved progress are plain C++ on the base library.
  "^${puzzle_model}|^puzzle/(stage_string|board|board_generation|board_layout|random_stage)\\.cpp => ^(${base}|${puzzle_model})"
  "^progress/ => ^(${base}|progress/)"
  # The game's areas, lowest first; none reaches up into the executable, tools or tests.
  "^motion/ => ^(${runtime_for_game}|motion/)"
  "^ads/ => ^(${runtime_for_game}|progress/|ads/)"
  "^puzzle/ => ^(${runtime_for_game}|progress/|ads/|motion/|puzzle/)"
  "^decor/ => ^(${runtime_for_game}|progress/|motion/|decor/)"
  "^select/ => ^(${runtime_for_game}|progress/|ads/|puzzle/|select/)"
  "^title/ => ^(${runtime_for_game}|progress/|ads/|decor/|${puzzle_model}|title/)"
  "^album/ => ^(${runtime_for_game}|progress/|ads/|puzzle/|select/|album/)"
  "^legacy/ => ^(${runtime_for_game}|progress/|motion/|puzzle/|decor/|legacy/)"
  "^generator/ => ^(${runtime_for_game}|puzzle/|generator/)"
  "^app/ => ^(${runtime_for_game}|platform/headless/|platform/sdl/|progress/|ads/|motion/|puzzle/|decor/|select/|album/|title/|legacy/|generator/|app/)"
)
set(project_folders "platform|progress|puzzle|motion|select|album|title|ads|decor|legacy|generator|app|tools|tests|fuzz|bench")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: give -DSOURCE_DIR=<the project>")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/progress/*.h" "${SOURCE_DIR}/progress/*.cpp" "${SOURCE_DIR}/puzzle/*.h"
     "${SOURCE_DIR}/puzzle/*.cpp" "${SOURCE_DIR}/motion/*.h" "${SOURCE_DIR}/motion/*.cpp"
     "${SOURCE_DIR}/select/*.h" "${SOURCE_DIR}/select/*.cpp" "${SOURCE_DIR}/album/*.h"
     "${SOURCE_DIR}/album/*.cpp" "${SOURCE_DIR}/title/*.h"
     "${SOURCE_DIR}/title/*.cpp" "${SOURCE_DIR}/ads/*.h" "${SOURCE_DIR}/ads/*.cpp"
     "${SOURCE_DIR}/decor/*.h" "${SOURCE_DIR}/decor/*.cpp" "${SOURCE_DIR}/legacy/*.h"
     "${SOURCE_DIR}/legacy/*.cpp" "${SOURCE_DIR}/generator/*.h" "${SOURCE_DIR}/generator/*.cpp"
     "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")

set(broken 0)
foreach(source ${sources})
  set(allowed "")
  foreach(rule ${rules})
    string(REGEX MATCH "^(.*) => (.*)$" _ "${rule}")
    set(files "${CMAKE_MATCH_1}")
    set(may_use "${CMAKE_MATCH_2}")
    if(source MATCHES "${files}")
      set(allowed "${may_use}")
      break()
    endif()
  endforeach()
  if(allowed STREQUAL "")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "^(${project_folders})/" OR header MATCHES "${allowed}")
      continue()
    endif()
    message(SEND_ERROR "${source} includes \"${header}\", a layer it may not use (docs/architecture.md)")
    math(EXPR broken "${broken} + 1")
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "check_layers: ${broken} include(s) reach up a layer")
endif()
list(LENGTH sources checked)
message(STATUS "check_layers: ${checked} files keep to their layers")
