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
# The sanitizer build plays each route once, on its own seed (the generated ones on the first of
# MOMENTS_ROUTE_SEEDS), with no human-pace replays: what the other seeds and the late presses
# prove is the routes' and the game's logic, which the optimised build of the same run proves on
# every seed, while a sanitized run of the same frames finds nothing more.
set(route_variants ON)
set(generated_seeds ${MOMENTS_ROUTE_SEEDS})
if(MOMENTS_SANITIZE)
  set(route_variants OFF)
  list(GET MOMENTS_ROUTE_SEEDS 0 generated_seeds)
endif()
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
  if(NOT bound AND route_variants)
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

# ---------------------------------------------------------------- the generated routes
# Every built story level (the one list, tests/BuiltScenes.cmake) gets, from its idle route:
#   <level>_view_<W>x<H>     the idle route with --view-check at 1280x720 and 1920x1080: what the
#                            player must see clear of the bars, the title readable, no bare page,
#                            and the "End" picture (kept as <build>/tests/levels/<level>/
#                            <level>-end-<W>x<H>.png) not one flat colour
#   <level>_edges            hold each direction key of the game's "Move" (a, d, w, s) 10 s from
#                            "Interaction", then idle: the main actor
#                            stays in the frame (the view check) and the level still ends
#   <level>_pause_restart    the pause menu mid-play, "Restart", then idle to the end
#   <level>_main_menu        the pause menu mid-play, "Exit" to the start menu: nothing of the
#                            level shows there (the view check's "menu" moment)
# (edges, pause_restart and main_menu on each of MOMENTS_ROUTE_SEEDS, the others as _seed<N>)
# and every route that checks an achievement plays once more at a person's pace
# (<level>_playthrough_<route>_late: each press 15 frames after the line it answers).
# A scene and check listed in tests/known-failures.txt ("view", "edges", "pause_restart",
# "main_menu", "late <route>") is left out, or, for the view check, its listed object's error lines
# are allowed.
set(MOMENTS_HUMAN_PACE_FRAMES 15 CACHE STRING "How many frames late a person presses at the routes' human pace (0: no such routes)")
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/known-failures.txt known_lines REGEX "^[^#].*\\|")
function(known_failure scene check out_var)
  set(objects "")
  set(found OFF)
  foreach(line IN LISTS known_lines)
    string(REPLACE "|" ";" fields "${line}")
    list(LENGTH fields n)
    if(n LESS 4)
      continue()
    endif()
    list(GET fields 0 s)
    list(GET fields 1 c)
    list(GET fields 2 o)
    string(STRIP "${s}" s)
    string(STRIP "${c}" c)
    string(STRIP "${o}" o)
    if(s STREQUAL scene AND c STREQUAL check)
      set(found ON)
      list(APPEND objects "${o}")
    endif()
  endforeach()
  if(found)
    set(${out_var} "${objects}" PARENT_SCOPE)
  else()
    set(${out_var} "NOTFOUND" PARENT_SCOPE)
  endif()
endfunction()

function(generated_route level name script expect_text)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/levels/${level}/generated)
  file(WRITE ${dir}/${name}.txt.new "${script}")
  file(WRITE ${dir}/${name}.expect.new "${expect_text}")
  file(COPY_FILE ${dir}/${name}.txt.new ${dir}/${name}.txt ONLY_IF_DIFFERENT)
  file(COPY_FILE ${dir}/${name}.expect.new ${dir}/${name}.expect ONLY_IF_DIFFERENT)
endfunction()

foreach(level IN LISTS MOMENTS_BUILT_LEVELS)
  set(idle ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level}/idle)
  if(NOT EXISTS ${idle}.expect)
    message(WARNING "${level} is built but has no idle route (tests/levels/${level}/idle.expect): no generated routes")
    continue()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${idle}.expect ${idle}.txt)
  file(STRINGS ${idle}.expect idle_lines ENCODING UTF-8)
  # A level whose flow logs no state entries (L024, L031) proves its "End" by a step of the script.
  file(STRINGS ${idle}.txt idle_waits_for_end REGEX "^wait-state End( |$)")
  set(idle_seconds 60)
  set(ends "")
  set(allows "")
  set(never_ends OFF)
  foreach(line IN LISTS idle_lines)
    if(line MATCHES "^seconds: *([0-9]+)")
      set(idle_seconds ${CMAKE_MATCH_1})
    elseif(line MATCHES "^no-log:  \\[State Machine Log\\] - enter End $")
      set(never_ends ON)
    elseif(line MATCHES "^log:  \\[State Machine Log\\] - enter (End|Exit) $")
      string(APPEND ends "${line}\n")
    elseif(line MATCHES "^allow-error: ")
      string(APPEND allows "${line}\n")
    endif()
  endforeach()
  # The level's state of play (where the pause menu opens).
  set(play Interaction)
  if(level STREQUAL "L006")
    set(play InGame)
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/levels/${level})
  set(gen ${work}/generated)

  # The view check and the "End" picture, at both sizes.
  known_failure(${level} view view_known)
  set(allow "")
  if(NOT view_known STREQUAL "NOTFOUND")
    foreach(object IN LISTS view_known)
      if(object STREQUAL "*")
        list(APPEND allow "ViewCheck: ${level} at")
      else()
        list(APPEND allow "ViewCheck: ${level} at&&: ${object}: ")
      endif()
    endforeach()
  endif()
  string(REPLACE ";" "|" allow "${allow}")
  # (The "End" picture where the idle route reaches "End": by its log or by a wait-state step.)
  foreach(size 1280x720 1920x1080)
    set(end_shot "")
    if(ends MATCHES "enter End" OR idle_waits_for_end)
      set(end_shot -DEND_SHOT=${work}/${level}-end-${size}.png)
    endif()
    add_test(NAME ${level}_view_${size}
      COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${idle} -DDATA_DIR=${work}/view_${size}_data -DLOG_NAME=view_${size}
              "-DARGS=--view-check,--window,${size}" "-DALLOW=${allow}" ${end_shot}
              -DPIXELS=$<TARGET_FILE:moments-pixels> -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
    set_tests_properties(${level}_view_${size} PROPERTIES TIMEOUT 300 COST 10)
  endforeach()

  math(EXPR idle_frames "${idle_seconds} * 60")
  # A level whose idle route says it does not end (it ends only on the player's doing) is played on,
  # after the held arrows or Restart, for its idle time instead of waiting for "End"; after
  # Restart, idle as it is, it must not end either.
  set(to_end "wait-state End within ${idle_frames}\nwait-state Exit within 1800\n")
  set(restart_end "${ends}")
  if(never_ends)
    set(to_end "")
    set(restart_end "no-log:  [State Machine Log] - enter End \n")
  endif()
  set(head "scene: ${level}\nseed: 1\n")
  set(view_args "-DARGS=--view-check")

  # Edges: each direction of "Move" held 10 s, then idle. The arrows are the menus' keys, not the
  # levels': holding them would move nothing.
  # The held keys may cost the hero his place (L001's Adam falls off the bridge, waits in the
  # water for the fisherman and rejoins the queue at its back: "End" a minute later than idle), so
  # "End" is waited for a minute longer than the idle route's length.
  known_failure(${level} edges edges_known)
  if(edges_known STREQUAL "NOTFOUND")
    math(EXPR seconds "${idle_seconds} + 105")
    math(EXPR edges_end_frames "${idle_frames} + 3600")
    set(script "# Generated (tests/levels/Playthroughs.cmake): each direction key held 10 s from the state of play, then idle.\n")
    string(APPEND script "wait-state ${play} within 3600\n")
    set(holds "")
    set(at 1)
    foreach(key a d w s)
      math(EXPR up "${at} + 600")
      string(APPEND holds "${at} key ${key} down\n${up} key ${key} up\n")
      math(EXPR at "${up} + 1")
    endforeach()
    # A short level may reach "End" (and leave it) while a key is still held: the holds stop
    # when "End" comes (its entry's line, or, for a flow that logs only the states it leaves, the
    # line of its leaving the state of play), the keys are let go, and the route waits for its
    # "Exit".
    set(end_line "")
    if(ends MATCHES "enter End")
      set(end_line "[State Machine Log] - enter End ")
    elseif(idle_waits_for_end AND NOT never_ends)
      set(end_line "[State Machine Log] - exit ${play} ")
    endif()
    if(end_line)
      string(APPEND script "repeat 1\n${holds}wait-state End within ${edges_end_frames}\nuntil \"${end_line}\"\n")
      foreach(key a d w s)
        string(APPEND script "0 key ${key} up\n")
      endforeach()
      string(APPEND script "wait-state Exit within 1800\n")
    else()
      # (A level whose flow logs no state entries, or one that does not end: the holds, then on.)
      string(APPEND script "${holds}${to_end}")
    endif()
    generated_route(${level} edges "${script}"
                    "${head}seconds: ${seconds}\nlog:  [State Machine Log] - enter ${play} \n${ends}${allows}")
    # On each of the route seeds (the first as the route's own).
    set(first_seed ON)
    foreach(seed IN LISTS generated_seeds)
      set(test_name ${level}_edges)
      if(NOT first_seed)
        set(test_name ${level}_edges_seed${seed})
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/edges -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} ${view_args} "-DALLOW=${allow}" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 10)
    endforeach()
  endif()

  # The pause menu's first option below "Resume" is "Restart"; the third, "Exit", goes to the
  # start menu.
  # The tutorial opens its pause menu only once its notebook lesson has shown.
  set(pause_ready "wait-state ${play} within 3600")
  set(pause_ready_log "log:  [State Machine Log] - enter ${play} ")
  if(level STREQUAL "L000")
    set(pause_ready "wait-log \"Enable Notebook Menu!\" within 3600")
    set(pause_ready_log "log: Enable Notebook Menu!")
  endif()
  set(pause "${pause_ready}\n120 key escape down\n124 key escape up\nwait-log \"SwitchPauseMenu True\" within 120\n")
  known_failure(${level} pause_restart restart_known)
  if(restart_known STREQUAL "NOTFOUND")
    math(EXPR seconds "${idle_seconds} + 30")
    generated_route(${level} pause_restart
      "# Generated (tests/levels/Playthroughs.cmake): the pause menu mid-play, Restart, then idle to the end.\n${pause}40 key s down\n44 key s up\n70 key space down\n74 key space up\nwait-log \"to level scene ${level}\" within 300\n${pause_ready}\n${to_end}"
      "${head}seconds: ${seconds}\nlog: SwitchPauseMenu True\nlog: to level scene ${level}\n${pause_ready_log}\n${restart_end}${allows}")
    # On each of the route seeds (the first as the route's own).
    set(first_seed ON)
    foreach(seed IN LISTS generated_seeds)
      set(test_name ${level}_pause_restart)
      if(NOT first_seed)
        set(test_name ${level}_pause_restart_seed${seed})
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/pause_restart -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 10)
    endforeach()
  endif()
  known_failure(${level} main_menu menu_known)
  if(menu_known STREQUAL "NOTFOUND")
    generated_route(${level} main_menu
      "# Generated (tests/levels/Playthroughs.cmake): the pause menu mid-play, Exit to the start menu.\n${pause}40 key s down\n44 key s up\n70 key s down\n74 key s up\n100 key s down\n104 key s up\n130 key space down\n134 key space up\nwait-log \"ViewCheck: L000GameStart at\" within 1200\n"
      "${head}seconds: 60\nlog: SwitchPauseMenu True\nlog: ViewCheck: L000GameStart at \"menu\" checked\n${allows}")
    # On each of the route seeds (the first as the route's own).
    set(first_seed ON)
    foreach(seed IN LISTS generated_seeds)
      set(test_name ${level}_main_menu)
      if(NOT first_seed)
        set(test_name ${level}_main_menu_seed${seed})
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/main_menu -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} ${view_args} "-DALLOW=${allow}" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 10)
    endforeach()
  endif()
endforeach()

# Human pace: every route that checks an achievement, on its own seed, each press 15 frames late.
if(MOMENTS_HUMAN_PACE_FRAMES GREATER 0 AND route_variants)
  foreach(expect IN LISTS level_routes)
    get_filename_component(route ${expect} NAME_WE)
    get_filename_component(level_dir ${expect} DIRECTORY)
    get_filename_component(level ${level_dir} NAME)
    file(STRINGS ${expect} achieved REGEX "^achieved: ")
    if(NOT achieved)
      continue()
    endif()
    known_failure(${level} "late ${route}" late_known)
    if(NOT late_known STREQUAL "NOTFOUND")
      continue()
    endif()
    set(work ${CMAKE_CURRENT_BINARY_DIR}/levels/${level})
    add_test(NAME ${level}_playthrough_${route}_late
      COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${level_dir}/${route}
              -DLATE=${MOMENTS_HUMAN_PACE_FRAMES} -DDATA_DIR=${work}/${route}_late_data -DLOG_NAME=${route}_late -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
    set_tests_properties(${level}_playthrough_${route}_late PROPERTIES TIMEOUT 300 COST 30)
  endforeach()
endif()
