# One ctest per level route and seed: every tests/levels/<level>/<route>.expect with its
# <route>.txt becomes the test "<level>_playthrough_<route>" on its own seed (see
# Playthrough.cmake). A route named
# "screenshot" also keeps the picture of its last frame as <build>/tests/levels/<level>.png and
# checks its "pixels:" lines on it with the moments-pixels tool; one named "<what>_screenshot"
# likewise, as <level>_<what>_screenshot.png.
# Every route also plays on other seeds: its own "seed:" and the first two of the run's route
# seeds that differ from it, as "<level>_playthrough_<route>_seed<N>", so that a route passes for
# what the game logs, not for one seed's draws. A route whose point needs its seed (the draw it
# plays against is the point) says so in its .expect with "seed-bound: <reason>" and plays on its
# own seed only.
# The route seeds move from run to run: where the environment of the configure gives
# MOMENTS_SHUFFLE_SEED (./test sets it before it configures, picks a new one each run and prints
# it with the route seeds it gives), three distinct seeds from 1 to MOMENTS_ROUTE_SEED_POOL (20:
# the seeds every route has been played on with tools/route-seeds; widen it with the sweeps) are
# drawn from it, the same for the same shuffle seed on every machine, so over many runs every
# route meets every seed of the pool and MOMENTS_SHUFFLE_SEED=N ./test plays the same ones again. Without it (a plain cmake) they are
# MOMENTS_ROUTE_SEEDS. The test names carry the drawn seeds; the seeds are written to
# <build>/tests/route-seeds.txt, and the data and logs of the seeds of the configure before are
# removed when the seeds change.
set(MOMENTS_ROUTE_SEEDS 1 3 7 CACHE STRING "The seeds every level route plays on (besides its own) when no MOMENTS_SHUFFLE_SEED is given")
set(MOMENTS_ROUTE_SEED_POOL 20 CACHE STRING "The route seeds drawn from MOMENTS_SHUFFLE_SEED are 1 to this (at least 3)")
set(route_seeds ${MOMENTS_ROUTE_SEEDS})
set(shuffle_seed "$ENV{MOMENTS_SHUFFLE_SEED}")
if(NOT shuffle_seed STREQUAL "")
  if(NOT shuffle_seed MATCHES "^[0-9]+$" OR shuffle_seed LESS 1 OR shuffle_seed GREATER 99999)
    message(FATAL_ERROR "MOMENTS_SHUFFLE_SEED must be a whole number from 1 to 99999, not '${shuffle_seed}'")
  endif()
  # A linear congruential generator (the one of the C standard's example), three distinct draws.
  set(route_seeds "")
  set(x ${shuffle_seed})
  list(LENGTH route_seeds n)
  while(n LESS 3)
    math(EXPR x "(${x} * 1103515245 + 12345) % 2147483648")
    math(EXPR seed "(${x} / 65536) % ${MOMENTS_ROUTE_SEED_POOL} + 1")
    if(NOT seed IN_LIST route_seeds)
      list(APPEND route_seeds ${seed})
    endif()
    list(LENGTH route_seeds n)
  endwhile()
endif()
set(seeds_file ${CMAKE_BINARY_DIR}/tests/route-seeds.txt)
if(EXISTS ${seeds_file})
  file(STRINGS ${seeds_file} last_seeds REGEX "^[0-9]+$")
  foreach(seed IN LISTS last_seeds)
    if(NOT seed IN_LIST route_seeds)
      file(GLOB stale ${CMAKE_CURRENT_BINARY_DIR}/levels/*/*_seed${seed}_data ${CMAKE_CURRENT_BINARY_DIR}/levels/*/*_seed${seed}.log
                      ${CMAKE_CURRENT_BINARY_DIR}/levels/*/*_seed${seed}_data_late.txt)
      if(stale)
        file(REMOVE_RECURSE ${stale})
      endif()
    endif()
  endforeach()
endif()
string(REPLACE ";" "\n" seeds_text "${route_seeds}")
file(WRITE ${seeds_file} "${seeds_text}\n")
# The sanitizer build plays each route once, on its own seed (the generated ones on the first of
# the route seeds), with no human-pace replays: what the other seeds and the late presses
# prove is the routes' and the game's logic, which the optimised build of the same run proves on
# every seed, while a sanitized run of the same frames finds nothing more.
set(route_variants ON)
set(generated_seeds ${route_seeds})
if(MOMENTS_SANITIZE)
  set(route_variants OFF)
  list(GET route_seeds 0 generated_seeds)
endif()
# The edges, pause_restart and main_menu routes are checked by the view check at its sizes on
# their own seed (1, as their scripts say), as a hand-written route is on its own: what the view
# shows at a moment turns on where a seed puts things, and the known findings are those of the
# own seeds. Then on the route seeds besides 1 (the sanitizer build: the own seed alone).
set(checked_seeds 1)
if(NOT MOMENTS_SANITIZE)
  foreach(seed IN LISTS route_seeds)
    if(NOT seed EQUAL 1)
      list(APPEND checked_seeds ${seed})
    endif()
  endforeach()
endif()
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

# The view check runs on every route's own run (each state of the level entered, each "End"):
# at the run's size (1280x720), and in the optimised build at 1920x1080 and 600x900 too, each
# drawn and checked in the frame of the moment (the sanitizer build plays the same moments at
# the one size: the other sizes are the same code over other numbers). A route's runs on the
# other seeds play without it. Its known failures ("view": every route of the level; "view
# <route>": that route, a generated one's as "view edges") allow the error lines of the object
# they list ("<object>", "<object>: <what>" for one finding of it, "<name> *" for the objects
# whose names begin so; "*": any).
set(view_sizes "1920x1080,600x900")
if(MOMENTS_SANITIZE)
  set(view_sizes "")
endif()
function(view_allow level route out_var)
  set(allow "")
  # (The start menu's routes, L000GameStart's, play the tutorial L000.)
  string(SUBSTRING "${level}" 0 4 level)
  foreach(check view "view ${route}")
    known_failure(${level} "${check}" objects)
    if(NOT objects STREQUAL "NOTFOUND")
      foreach(object IN LISTS objects)
        if(object STREQUAL "*")
          list(APPEND allow "ViewCheck: ${level}")
        elseif(object MATCHES "^(.*[^ ]) *\\*$")
          # ("<name> *": every object whose name begins so, as seeded slots are named.)
          list(APPEND allow "ViewCheck: ${level}&&: ${CMAKE_MATCH_1}")
        elseif(object MATCHES ": ")
          list(APPEND allow "ViewCheck: ${level}&&: ${object}")
        else()
          list(APPEND allow "ViewCheck: ${level}&&: ${object}: ")
        endif()
      endforeach()
    endif()
  endforeach()
  string(REPLACE ";" "|" allow "${allow}")
  set(${out_var} "${allow}" PARENT_SCOPE)
endfunction()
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
    foreach(seed IN LISTS route_seeds)
      list(LENGTH other_seeds n)
      if(NOT seed EQUAL own_seed AND n LESS 2)
        list(APPEND other_seeds ${seed})
      endif()
    endforeach()
  endif()
  # The idle route keeps the picture of its "End" (<level>-end-1280x720.png) where it reaches it
  # (by its log or by a wait-state step).
  if(route STREQUAL "idle")
    file(STRINGS ${expect} idle_ends REGEX "^log:  \\[State Machine Log\\] - enter End ")
    file(STRINGS ${level_dir}/${route}.txt idle_waits_end REGEX "^wait-state End( |$)")
    if(idle_ends OR idle_waits_end)
      list(APPEND shot -DEND_SHOT=${work}/${level}-end-1280x720.png)
    endif()
  endif()
  view_allow(${level} ${route} allow)
  # (A route that starts in the level before, as one from L041 to L047 does, is checked in that
  # level: the run's first.)
  file(STRINGS ${expect} start_scene REGEX "^scene: ")
  if(start_scene MATCHES "^scene: *(L[0-9][0-9][0-9])" AND NOT CMAKE_MATCH_1 STREQUAL level)
    view_allow(${CMAKE_MATCH_1} ${route} start_allow)
    if(start_allow AND allow)
      string(APPEND allow "|${start_allow}")
    elseif(start_allow)
      set(allow "${start_allow}")
    endif()
  endif()
  add_test(NAME ${level}_playthrough_${route}
    COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${level_dir}/${route}
            -DDATA_DIR=${work}/${route}_data ${shot} -DARGS=--view-check -DVIEW_SIZES=${view_sizes} "-DALLOW=${allow}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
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
# Every built story level (the one list, tests/BuiltScenes.cmake) gets, from its idle route
# (whose own run, as every route's, runs the view check and keeps the picture of its "End"):
#   <level>_edges            hold each direction key of the game's "Move" (a, d, w, s) 10 s from
#                            "Interaction", then idle (or, for a level that waits for its hero,
#                            the steps of tests/levels/<level>/edges-after.txt): the main actor
#                            stays in the frame (the view check) and the level still ends
#   <level>_held             the level's move direction (the d key: Adam, a hand or a car to the
#                            right) held from the first frame, through every cut-scene before
#                            "Interaction": the main actor (or what it steers) moves once the
#                            player steers it (wait-move, or a line the level logs where that
#                            is drawn, not placed), and the run ends there
#   <level>_pause_restart    the pause menu mid-play, "Restart", then idle to the end
#   <level>_main_menu        the pause menu mid-play, "Exit" to the start menu: nothing of the
#                            level shows there (the view check's "menu" moment)
# (held on each of the route seeds; edges, pause_restart and main_menu on their own seed 1, then on
# the route seeds besides it; the others as _seed<N>)
# and every route that checks an achievement plays once more at a person's pace
# (<level>_playthrough_<route>_late: each press 15 frames after the line it answers).
# A scene and check listed in tests/known-failures.txt ("edges", "held", "pause_restart",
# "main_menu", "late <route>") is left out; for the view check ("view", "view <route>") its listed
# object's error lines are allowed.
function(generated_route level name script expect_text)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/levels/${level}/generated)
  file(WRITE ${dir}/${name}.txt.new "${script}")
  file(WRITE ${dir}/${name}.expect.new "${expect_text}")
  file(COPY_FILE ${dir}/${name}.txt.new ${dir}/${name}.txt ONLY_IF_DIFFERENT)
  file(COPY_FILE ${dir}/${name}.expect.new ${dir}/${name}.expect ONLY_IF_DIFFERENT)
endfunction()

# Levels whose player has no direction of "Move" to hold: their main actor goes by the press
# buttons (PressUp, PressDown, PressLeft, PressRight), which, as buttons without the initial
# state check, do not press for a key held before the input comes on. The game input's action
# table has it so: "| PressRight | Button | Button | none | no |" (type, control, interactions,
# "Initial state check"), and the same "no" for PressUp, PressDown and PressLeft.
set(held_none_L021 "the car drives and steers by the press buttons, not by Move")
set(held_none_L066 "the hand moves by the press buttons, not by Move")
set(held_none_L018 "the main actor goes by the press buttons, not by Move")
set(held_none_L036 "the hand goes by the press buttons, not by Move")
set(held_none_L059 "the main actor goes by the press buttons, not by Move")
# A level whose direction steers nothing in its play, as its Parts say: L064's looks and papers go
# by the press buttons as well; its main actor's stick input "has no visible effect here"
# ("`RandomThinkCommand` changes nothing"), and the bench Adam's "Movement input never moves Adam
# outside `Walk`", while "No code of the level enters `Walk`".
set(held_none_L064 "the looks and the papers go by the press buttons; the stick input has no visible effect")
# Levels the player only watches: no main actor and no input of their own.
set(held_none_L054 "no main actor: the screen is hit and cracks while the player watches")
set(held_none_L094 "no main actor: the air conditioner blows the tissues away while the player watches")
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
  # The view check at its sizes on the own seed's run; the other seeds' runs without it (but for
  # main_menu's, which waits for the check's "menu" moment on the start menu: at the run's size).
  set(view_args -DARGS=--view-check -DVIEW_SIZES=${view_sizes})

  # Edges: each direction of "Move" held 10 s, then idle. The arrows are the menus' keys, not the
  # levels': holding them would move nothing.
  # The held keys may cost the hero his place (L001's Adam falls off the bridge, waits in the
  # water for the fisherman and rejoins the queue at its back: "End" a minute later than idle), so
  # "End" is waited for a minute longer than the idle route's length.
  known_failure(${level} edges edges_known)
  view_allow(${level} edges allow)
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
    # A level that waits for the player (the held keys took the hero out of its way) gets, after
    # the holds, the steps a person would take then to end it: tests/levels/<level>/edges-after.txt.
    set(after ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level}/edges-after.txt)
    if(EXISTS ${after})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${after})
      file(READ ${after} after_steps)
      string(APPEND holds "${after_steps}")
    endif()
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
    # On its own seed, then on the route seeds besides it (checked_seeds).
    set(first_seed ON)
    foreach(seed IN LISTS checked_seeds)
      set(test_name ${level}_edges)
      set(seed_view ${view_args})
      if(NOT first_seed)
        set(test_name ${level}_edges_seed${seed})
        set(seed_view )
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/edges -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} ${seed_view} "-DALLOW=${allow}" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 10)
    endforeach()
  endif()

  # Held: the move direction held from the first frame through the start-up, "Introduction" and
  # whatever the level plays before the player steers; the main actor must move as its input comes
  # on, with no second press. A level whose player moves along another axis holds its own key
  # (held_key_<level>); one whose player has no direction to hold says why (held_none_<level>).
  # Where the direction steers another thing than the main actor's object (a hand, eyes, a
  # cursor, a camera), tests/levels/<level>/held-watch.txt names that object (the first word of
  # its first line, watched by wait-move; "-" for the main actor itself), then, where an input of
  # another object than the main actor's steers it, "by <steerer>" (watched while that input takes
  # the direction), and the key to hold where the move is not d; its further lines are steps played
  # before wait-move: where the level gives the direction its use later (a press, or a wait for the
  # line that says so). "log" in the object's place: what the direction steers is drawn, not placed
  # (a line's stretch), so no object's move shows it; the further lines see it by a line the level
  # logs, and no wait-move follows them.
  set(held_key d)
  if(DEFINED held_key_${level})
    set(held_key ${held_key_${level}})
  endif()
  set(held_watch "")
  set(held_by_log OFF)
  set(held_before "")
  set(held_what "the main actor moves once it is steered")
  set(held_watch_file ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level}/held-watch.txt)
  if(EXISTS ${held_watch_file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${held_watch_file})
    file(STRINGS ${held_watch_file} held_watch_lines REGEX "^[^#]")
    list(POP_FRONT held_watch_lines held_watch_line)
    string(REGEX MATCHALL "[^ \t]+" held_watch_words "${held_watch_line}")
    list(POP_FRONT held_watch_words held_watch)
    set(held_steerer "")
    list(LENGTH held_watch_words held_watch_count)
    if(held_watch_count GREATER 1)
      list(GET held_watch_words 0 held_by)
      if(held_by STREQUAL "by")
        list(GET held_watch_words 1 held_steerer)
        list(REMOVE_AT held_watch_words 0 1)
      endif()
    endif()
    if(held_watch STREQUAL "-")
      set(held_watch "")
    elseif(held_watch STREQUAL "log")
      set(held_watch "")
      set(held_by_log ON)
      set(held_what "what it steers is seen by the level's log")
    elseif(held_steerer STREQUAL "")
      set(held_what "${held_watch} moves once the main actor is steered")
      set(held_watch " ${held_watch}")
    else()
      set(held_what "${held_watch} moves once ${held_steerer} is steered")
      set(held_watch " ${held_watch} by ${held_steerer}")
    endif()
    foreach(step IN LISTS held_watch_lines)
      string(APPEND held_before "${step}\n")
    endforeach()
    list(LENGTH held_watch_words held_watch_count)
    if(held_watch_count GREATER 0)
      list(GET held_watch_words 0 held_key)
    endif()
  endif()
  # The state of play entered, where the flow logs its entries; else (L024, L031) the route's own
  # quit, reached only once wait-move has ended.
  set(held_seen "log:  [State Machine Log] - enter ${play} \n")
  if(NOT ends MATCHES "enter ")
    set(held_seen "log: generated/held.txt:\n")
  endif()
  set(held_proof "wait-move${held_watch} within 600\n")
  if(held_by_log)
    set(held_proof "")
  endif()
  known_failure(${level} held held_known)
  if(DEFINED held_none_${level})
    message(STATUS "${level}: no held route (${held_none_${level}})")
  elseif(held_known STREQUAL "NOTFOUND")
    generated_route(${level} held
      "# Generated (tests/levels/Playthroughs.cmake): ${held_key} held from the first frame; ${held_what}.\n1 key ${held_key} down\nwait-state ${play} within 3600\n${held_before}${held_proof}quit\n"
      "${head}seconds: 120\n${held_seen}${allows}")
    set(first_seed ON)
    foreach(seed IN LISTS generated_seeds)
      set(test_name ${level}_held)
      if(NOT first_seed)
        set(test_name ${level}_held_seed${seed})
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/held -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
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
  view_allow(${level} pause_restart allow)
  if(restart_known STREQUAL "NOTFOUND")
    math(EXPR seconds "${idle_seconds} + 30")
    generated_route(${level} pause_restart
      "# Generated (tests/levels/Playthroughs.cmake): the pause menu mid-play, Restart, then idle to the end.\n${pause}40 key s down\n44 key s up\n70 key space down\n74 key space up\nwait-log \"to level scene ${level}\" within 300\n${pause_ready}\n${to_end}"
      "${head}seconds: ${seconds}\nlog: SwitchPauseMenu True\nlog: to level scene ${level}\n${pause_ready_log}\n${restart_end}${allows}")
    # On its own seed, then on the route seeds besides it (checked_seeds).
    set(first_seed ON)
    foreach(seed IN LISTS checked_seeds)
      set(test_name ${level}_pause_restart)
      set(seed_view ${view_args})
      if(NOT first_seed)
        set(test_name ${level}_pause_restart_seed${seed})
        set(seed_view )
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/pause_restart -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} ${seed_view} "-DALLOW=${allow}" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 10)
    endforeach()
  endif()
  known_failure(${level} main_menu menu_known)
  view_allow(${level} main_menu allow)
  if(menu_known STREQUAL "NOTFOUND")
    generated_route(${level} main_menu
      "# Generated (tests/levels/Playthroughs.cmake): the pause menu mid-play, Exit to the start menu.\n${pause}40 key s down\n44 key s up\n70 key s down\n74 key s up\n100 key s down\n104 key s up\n130 key space down\n134 key space up\nwait-log \"ViewCheck: L000GameStart at\" within 1200\n"
      "${head}seconds: 60\nlog: SwitchPauseMenu True\nlog: ViewCheck: L000GameStart at \"menu\" checked\n${allows}")
    # On its own seed, then on the route seeds besides it (checked_seeds).
    set(first_seed ON)
    foreach(seed IN LISTS checked_seeds)
      set(test_name ${level}_main_menu)
      set(seed_view ${view_args})
      if(NOT first_seed)
        set(test_name ${level}_main_menu_seed${seed})
        set(seed_view -DARGS=--view-check)
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${gen}/main_menu -DSEED=${seed} -DDATA_DIR=${work}/${test_name}_data
                -DLOG_NAME=${test_name} ${seed_view} "-DALLOW=${allow}" -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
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

# ---------------------------------------------------------------- the story
# The levels in story order: from the start menu along the level table's ExitToId, past the rows
# the game does not hold (as the game's transition goes), back to the start menu. Each level
# plays in the story by its story route: its idle route, or, where the idle player never ends it
# (its idle route says "no-log: ... enter End"), the route whose .expect is marked
# "ends-level: <why this one>" (one a level).
#   <B>_after_<A>            every pair of consecutive levels: A's story route to its "Exit", then
#                            B's idle route in the same run, B's steps as they are (its timed
#                            steps count from B's own steps; its first, never a timed one, gets
#                            the page transition's time more of window); checked: A's own log
#                            lines (up to its "Exit"), then B's idle log lines in order (B started
#                            by A's exit and played as alone), B's stickers and level status as
#                            its idle route saves them
#   story                    the whole story in one run and one data dir: New Game on the start
#                            menu, every level by its story route, back to the start menu after
#                            L104; checked: every level's "End" (its script's steps) and its own
#                            log lines in the table's order, and every level started and cleared
#                            in LevelStatusMap
# A pair listed in tests/known-failures.txt as "<B> | pair | * | <reason>" is left out.
# Both on each of the route seeds (the others as _seed<N>); in the sanitizer build the pairs on
# the first only and no whole story (its pairs are all its level changes; sanitized it would
# take several minutes).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/tables/level_tblevelconfig.json)
file(READ ${CMAKE_SOURCE_DIR}/assets/tables/level_tblevelconfig.json level_table)
string(JSON rows LENGTH "${level_table}")
math(EXPR last_row "${rows} - 1")
foreach(i RANGE ${last_row})
  string(JSON scene GET "${level_table}" ${i} SceneId)
  string(JSON exit GET "${level_table}" ${i} ExitToId)
  string(JSON id GET "${level_table}" ${i} id)
  set(story_exit_${scene} ${exit})
  set(story_id_${scene} ${id})
endforeach()
set(story_levels "")
set(scene L000GameStart)
while(TRUE)
  set(next ${story_exit_${scene}})
  while(NOT next STREQUAL "" AND NOT next IN_LIST MOMENTS_BUILT_LEVELS AND NOT next IN_LIST MOMENTS_BUILT_MENUS
        AND DEFINED story_exit_${next} AND NOT next IN_LIST story_levels)
    set(next ${story_exit_${next}})
  endwhile()
  if(next STREQUAL "" OR NOT next IN_LIST MOMENTS_BUILT_LEVELS OR next IN_LIST story_levels)
    break()
  endif()
  list(APPEND story_levels ${next})
  set(scene ${next})
endwhile()

# A level's story route read into <level>_story_*: route (its path without the extension),
# script (its lines), seconds, logs ("log:" lines), own (those of them that are its own), status ("achieved:", "not-achieved:",
# "cleared:", "started:" lines) and allows ("allow-error:" lines); empty route where it has none.
function(story_route level)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level})
  set(route "")
  if(EXISTS ${dir}/idle.expect)
    file(STRINGS ${dir}/idle.expect never REGEX "^no-log:  \\[State Machine Log\\] - enter End $")
    if(NOT never)
      set(route ${dir}/idle)
    else()
      file(GLOB expects ${dir}/*.expect)
      foreach(expect IN LISTS expects)
        file(STRINGS ${expect} mark REGEX "^ends-level: ")
        if(mark)
          get_filename_component(name ${expect} NAME_WE)
          set(route ${dir}/${name})
        endif()
      endforeach()
      if(NOT route)
        message(WARNING "${level}'s idle route does not end it and no route of it is marked \"ends-level:\": the story stops before it")
      endif()
    endif()
  endif()
  set(${level}_story_route "${route}" PARENT_SCOPE)
  if(NOT route)
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${route}.expect ${route}.txt)
  file(STRINGS ${route}.txt script ENCODING UTF-8)
  file(STRINGS ${route}.expect lines ENCODING UTF-8)
  set(seconds 60)
  set(logs "")
  set(status "")
  set(allows "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^seconds: *([0-9.]+)")
      set(seconds ${CMAKE_MATCH_1})
    elseif(line MATCHES "^log: ")
      string(APPEND logs "${line}\n")
    elseif(line MATCHES "^(not-)?achieved: |^cleared: |^started: ")
      string(APPEND status "${line}\n")
    elseif(line MATCHES "^allow-error: ")
      string(APPEND allows "${line}\n")
    endif()
  endforeach()
  # (A part of a second: whole seconds, rounded up.)
  if(seconds MATCHES "^([0-9]+)\\.")
    math(EXPR seconds "${CMAKE_MATCH_1} + 1")
  endif()
  # Its own lines: those up to its last "Exit" line (the lines after it are the next level's);
  # all of them where its flow logs no state entries, as L024's and L031's.
  set(own "${logs}")
  string(FIND "${own}" "log:  [State Machine Log] - enter Exit \n" at REVERSE)
  if(NOT at EQUAL -1)
    string(LENGTH "log:  [State Machine Log] - enter Exit \n" len)
    math(EXPR at "${at} + ${len}")
    string(SUBSTRING "${own}" 0 ${at} own)
  endif()
  set(${level}_story_own "${own}" PARENT_SCOPE)
  set(${level}_story_script "${script}" PARENT_SCOPE)
  set(${level}_story_seconds ${seconds} PARENT_SCOPE)
  set(${level}_story_logs "${logs}" PARENT_SCOPE)
  set(${level}_story_status "${status}" PARENT_SCOPE)
  set(${level}_story_allows "${allows}" PARENT_SCOPE)
endfunction()

# A route's script lines (the list SCRIPT_VAR names) as one text: with first OFF its first step
# gets WIDEN frames more of window (it counts from the level before's "Exit" instead of the run's
# start, and the page transition takes longer than the start-up); with exit ON it ends with its
# last "wait-state Exit" step, or waits for that where it has none.
function(story_script script_var first exit out_var)
  set(text "")
  set(found_step ${first})
  set(last_step "")
  set(exit_end "")
  foreach(line IN LISTS ${script_var})
    if(line MATCHES "^[ \t]*(wait-log|wait-state|walk-to|walk-onto|aim-at) ")
      if(NOT found_step)
        set(found_step ON)
        if(line MATCHES " at [0-9]")
          message(FATAL_ERROR "${script_var}: the first step is timed (in the story it would count from the level before's \"Exit\"): ${line}")
        elseif(line MATCHES "^(.*) within ([0-9]+)(.*)$")
          math(EXPR within "${CMAKE_MATCH_2} + ${WIDEN}")
          set(line "${CMAKE_MATCH_1} within ${within}${CMAKE_MATCH_3}")
        else()
          math(EXPR within "1800 + ${WIDEN}")
          string(REGEX REPLACE "([ \t]*#.*)?$" " within ${within}\\1" line "${line}")
        endif()
      endif()
      set(last_step "${line}")
    endif()
    string(APPEND text "${line}\n")
    if(last_step STREQUAL line AND line MATCHES "^[ \t]*wait-state Exit( |$)")
      string(LENGTH "${text}" exit_end)
    endif()
  endforeach()
  if(exit AND exit_end)
    # (Its steps after its "Exit" are the next level's, as L006's, which waits for L010's start.)
    string(SUBSTRING "${text}" 0 ${exit_end} text)
  elseif(exit)
    string(APPEND text "wait-state Exit within 1800\n")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
set(WIDEN 600)

foreach(level IN LISTS story_levels)
  story_route(${level})
endforeach()
list(LENGTH story_levels story_count)
math(EXPR last_index "${story_count} - 1")
foreach(i RANGE 1 ${last_index})
  math(EXPR before "${i} - 1")
  list(GET story_levels ${before} a)
  list(GET story_levels ${i} b)
  if(NOT ${a}_story_route OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/levels/${b}/idle.expect)
    continue()
  endif()
  known_failure(${b} pair pair_known)
  if(NOT pair_known STREQUAL "NOTFOUND")
    continue()
  endif()
  # B's idle route as it is (a level its idle player never ends: on as long as it says).
  set(b_idle ${CMAKE_CURRENT_SOURCE_DIR}/levels/${b}/idle)
  file(STRINGS ${b_idle}.txt b_script ENCODING UTF-8)
  file(STRINGS ${b_idle}.expect b_lines ENCODING UTF-8)
  set(b_seconds 60)
  set(b_checks "")
  foreach(line IN LISTS b_lines)
    if(line MATCHES "^seconds: *([0-9]+)")
      set(b_seconds ${CMAKE_MATCH_1})
    elseif(line MATCHES "^log: |^(not-)?achieved: |^cleared: |^started: |^allow-error: ")
      string(APPEND b_checks "${line}\n")
    endif()
  endforeach()
  story_script(${a}_story_script ON ON a_text)
  story_script(b_script OFF OFF b_text)
  get_filename_component(a_route ${${a}_story_route} NAME)
  math(EXPR seconds "${${a}_story_seconds} + ${b_seconds} + 10")
  set(name ${b}_after_${a})
  generated_route(${b} after_${a}
    "# Generated (tests/levels/Playthroughs.cmake): ${a}'s ${a_route} route to its exit, then ${b}'s idle route.\n${a_text}# ${b}'s idle route\n${b_text}"
    "scene: ${a}\nseed: 1\nseconds: ${seconds}\n${${a}_story_allows}# ${a}\n${${a}_story_own}# ${b}\n${b_checks}")
  set(first_seed ON)
  foreach(seed IN LISTS generated_seeds)
    set(test_name ${name})
    if(NOT first_seed)
      set(test_name ${name}_seed${seed})
    endif()
    set(first_seed OFF)
    add_test(NAME ${test_name}
      COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${CMAKE_CURRENT_BINARY_DIR}/levels/${b}/generated/after_${a}
              -DSEED=${seed} -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/levels/${b}/${test_name}_data -DLOG_NAME=${test_name}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
    set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 30)
  endforeach()
endforeach()

# The whole story: New Game on the start menu, then each level's story route, its first step
# widened as in the pairs; each level's log lines up to its own "Exit" (the lines after it are the
# next level's, checked in their own turn), its stickers and level status; back on the start menu.
set(game_start ${CMAKE_CURRENT_SOURCE_DIR}/levels/L000GameStart/new_game)
if(story_levels AND EXISTS ${game_start}.txt AND NOT MOMENTS_SANITIZE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${game_start}.txt)
  file(STRINGS ${game_start}.txt start_script ENCODING UTF-8)
  story_script(start_script ON ON script)
  set(script "# Generated (tests/levels/Playthroughs.cmake): New Game, every level by its story route, back to the start menu.\n${script}")
  set(checks "log: Game Start\nlog:  [State Machine Log] - enter Exit \n")
  set(status "")
  set(allows "")
  set(seconds 30)
  set(complete ON)
  foreach(level IN LISTS story_levels)
    if(NOT ${level}_story_route)
      set(complete OFF)
      break()
    endif()
    story_script(${level}_story_script OFF ON text)
    get_filename_component(route ${${level}_story_route} NAME)
    string(APPEND script "# ${level}: ${route}\n${text}")
    string(APPEND checks "# ${level}\n${${level}_story_own}")
    string(APPEND status "${${level}_story_status}started: ${story_id_${level}}\ncleared: ${story_id_${level}}\n")
    string(APPEND allows "${${level}_story_allows}")
    math(EXPR seconds "${seconds} + ${${level}_story_seconds}")
  endforeach()
  if(complete)
    string(APPEND script "# back on the start menu\nwait-state Introduction within 1800\n")
    string(APPEND checks "log: [GameStartMenuManager]\nlog:  [State Machine Log] - enter Introduction \n")
    generated_route(L000GameStart story "${script}" "seed: 1\nseconds: ${seconds}\n${allows}${checks}${status}")
    set(first_seed ON)
    foreach(seed IN LISTS generated_seeds)
      set(test_name story)
      if(NOT first_seed)
        set(test_name story_seed${seed})
      endif()
      set(first_seed OFF)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DMOMENTS=$<TARGET_FILE:moments> -DROUTE=${CMAKE_CURRENT_BINARY_DIR}/levels/L000GameStart/generated/story
                -DSEED=${seed} -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/levels/L000GameStart/${test_name}_data -DLOG_NAME=${test_name}
                -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/Playthrough.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 COST 1000)
    endforeach()
  endif()
endif()
