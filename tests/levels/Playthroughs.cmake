# One ctest per level route and seed: every tests/levels/<level>/<route>.expect with its
# <route>.txt becomes the test "<level>_playthrough_<route>" on its own seed (see
# Playthrough.cmake). A route named
# "screenshot" also keeps the picture of its last frame as <build>/tests/levels/<level>.png and
# checks its "pixels:" lines on it with the moments-pixels tool; one named "<what>_screenshot"
# likewise, as <level>_<what>_screenshot.png.
# Every route also plays on other seeds: its own "seed:" and the first two of
# MOMENTS_ROUTE_SEEDS that differ from it, as "<level>_playthrough_<route>_seed<N>", so that a
# route passes for what the game logs, not for one seed's draws. A route whose point needs its
# seed (the draw it plays against is the point) says so in its .expect with
# "seed-bound: <reason>" and plays on its own seed only.
set(MOMENTS_ROUTE_SEEDS 1 3 7 CACHE STRING "The seeds every level route plays on (besides its own)")
file(GLOB level_routes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*/*.expect)
foreach(expect IN LISTS level_routes)
  get_filename_component(route ${expect} NAME_WE)
  get_filename_component(level_dir ${expect} DIRECTORY)
  get_filename_component(level ${level_dir} NAME)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/levels/${level})
  set(shot "")
  if(route STREQUAL "screenshot")
    set(shot -DSCREENSHOT=${work}/${level}.png -DPIXELS=$<TARGET_FILE:moments-pixels>)
  elseif(route MATCHES "_screenshot$")
    set(shot -DSCREENSHOT=${work}/${level}_${route}.png -DPIXELS=$<TARGET_FILE:moments-pixels>)
  endif()
  # The route's own seed, and whether it is bound to it (read at configure time: a changed
  # .expect configures again).
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${expect})
  file(STRINGS ${expect} header REGEX "^(seed|seed-bound): ")
  set(own_seed 1)
  set(bound "")
  foreach(line IN LISTS header)
    if(line MATCHES "^seed: *([0-9]+)")
      set(own_seed ${CMAKE_MATCH_1})
    elseif(line MATCHES "^seed-bound: *(.+)$")
      set(bound "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(other_seeds "")
  if(NOT bound)
    foreach(seed IN LISTS MOMENTS_ROUTE_SEEDS)
      list(LENGTH other_seeds n)
      if(NOT seed EQUAL own_seed AND n LESS 2)
        list(APPEND other_seeds ${seed})
      endif()
    endforeach()
  endif()
  add_test(NAME ${level}_playthrough_${route}
    COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${level_dir}/${route}
            -DDATA_DIR=${work}/${route}_data ${shot} -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
  # The routes are the longest tests: their cost starts them first on a clean build, when ctest
  # has no timings of its own yet, so the suite does not end waiting for one of them.
  set_tests_properties(${level}_playthrough_${route} PROPERTIES TIMEOUT 300 COST 30)
  foreach(seed IN LISTS other_seeds)
    # (The other seeds keep no screenshot: the picture is the own seed's.)
    add_test(NAME ${level}_playthrough_${route}_seed${seed}
      COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${level_dir}/${route} -DSEED=${seed}
              -DDATA_DIR=${work}/${route}_seed${seed}_data -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
    set_tests_properties(${level}_playthrough_${route}_seed${seed} PROPERTIES TIMEOUT 300 COST 30)
  endforeach()
endforeach()
