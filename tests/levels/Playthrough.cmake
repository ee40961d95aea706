# Plays a level headless by an input script and checks what the run printed and saved.
#   cmake -DMOMENTS=exe -DROUTE=dir/name -DDATA_DIR=dir [-DSEED=n]
#         [-DSCREENSHOT=file.png -DPIXELS=moments-pixels] [-DLATE=frames] [-DARGS=a;b]
#         [-DALLOW=text;text] [-DEND_SHOT=file.png -DEND_PIXELS=checks] [-DLOG_NAME=name] [-DEXTRA_SECONDS=s]
#         [-DVIEW_SIZES=WxH,WxH] -P Playthrough.cmake
# EXTRA_SECONDS plays that much longer than the route says (a check's moment after its end).
# LOG_NAME names the run's log (<DATA_DIR>/../<name>.log; the route's name by default).
# SEED plays the route on another seed than its own (refused for a seed-bound route).
# LATE plays it at a person's pace: every event that follows a step comes LATE frames later than
# the route says (the press answers the log line LATE frames late), a timed step after such
# events gets LATE frames more of window on its late side, and a keep-clear rule sees what it
# keeps clear of LATE frames later (its "late" grows by LATE).
# ARGS are more flags for the game, separated by commas (--view-check,--window,1280x720); ALLOW
# the expected error lines (the known failures of the checks those flags run), separated by "|",
# each the texts a line holds, joined by "&&".
# VIEW_SIZES are the screen sizes the view check (--view-check in ARGS) checks besides the run's
# own (--view-check-sizes).
# END_SHOT keeps the picture of the level's "End" moment (--end-screenshot) and checks it with the
# PIXELS tool: END_PIXELS are its checks ("X Y W H #RRGGBB[~T] P%" each, as "pixels:" lines),
# separated by "|".
# The route is two files: <name>.txt, the input script (the `--input` format: events, and steps
# that wait for the game or steer it, README.md's "Input scripts"; among them
#   walk-onto <object> with <mover> [away-from <other> by <distance>]
# which steers the thing the stick moves onto the object (its 2D colliders, else its 3D ones as
# the view sees them), or lines it up the distance past the object away from <other>, and
#   keep-clear "<pattern>" by <distance> [with <mover>] [follow <object>] [late <frames>]
# a rule for the lines after it, up to a "keep-clear off": a person watching the things the
# pattern names (shots) and stepping the steered thing aside from any that comes within the
# distance sideways, back towards the followed object once the way is clear), and
#   keep-upright <object> by <degrees> [late <frames>]
# a rule that leans the stick's x against the object's tilt, up to a "keep-upright off" (both
# rules see LATE frames later at a person's pace), and
# <name>.expect, one check a line ("#" starts a comment):
#   scene: L001          the scene to start in (a game level: the start-up runs first); none:
#                        the game as it starts, from the start-up to the start menu
#   seed: 1              the random seed
#   seed-bound: REASON   the route's point needs its seed (it plays against that seed's draw):
#                        ctest plays it on that seed only, not on the other seeds every route
#                        plays on
#   seconds: 90          game seconds to run
#   ends-level: REASON   (read by Playthroughs.cmake) the route by which the story plays a level
#                        its idle player never ends, in the pair tests and the whole story
#   log: TEXT            a line holding TEXT is printed, after the one the previous "log:" matched
#   no-log: TEXT         no line holds TEXT
#   count: N TEXT        exactly N lines hold TEXT
#   achieved: KEY        the saved "AchievementStatusMap" has KEY achieved
#   not-achieved: KEY    ... and does not
#   cleared: ID          the saved "LevelStatusMap" has level ID cleared
#   started: ID          ... has level ID started (the next level of a route that ends its level)
#   saved: KEY VALUE     the settings store holds VALUE under KEY
#   allow-error: TEXT    an error line holding TEXT is expected (a next level not built yet)
#   pixels: X Y W H #RRGGBB[~T] P%
#                        (a route that keeps a screenshot; it needs at least one) at least P
#                        percent of the picture's W x H rectangle at X, Y (pixels from its
#                        top-left corner, at the run's window size) lies within T (24 when not
#                        given) of the colour in each channel: a thing that must show in its
#                        placeholder colour, a text in its ink; checked by the PIXELS tool
# The run must exit with 0 and print no other error or exception line.
file(STRINGS ${ROUTE}.expect checks ENCODING UTF-8)
set(scene "") 
set(seed 1)
set(seconds 60)
set(bound "")
foreach(check IN LISTS checks)
  if(check MATCHES "^scene: (.*)$")
    set(scene "${CMAKE_MATCH_1}")
  elseif(check MATCHES "^seed: (.*)$")
    set(seed "${CMAKE_MATCH_1}")
  elseif(check MATCHES "^seconds: (.*)$")
    set(seconds "${CMAKE_MATCH_1}")
  elseif(check MATCHES "^seed-bound: (.*)$")
    set(bound "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(EXTRA_SECONDS)
  math(EXPR seconds "${seconds} + ${EXTRA_SECONDS}")
endif()
if(DEFINED SEED AND NOT SEED STREQUAL "")
  if(bound AND NOT SEED STREQUAL seed)
    message(FATAL_ERROR "${ROUTE}.expect is bound to seed ${seed} (${bound}): not played on seed ${SEED}")
  endif()
  set(seed ${SEED})
endif()
file(REMOVE_RECURSE ${DATA_DIR})
set(script ${ROUTE}.txt)
if(LATE)
  # The route at a person's pace, written beside the run's data.
  file(STRINGS ${ROUTE}.txt lines ENCODING UTF-8)
  set(paced "")
  set(after_step OFF)
  set(shifted OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(wait-log|wait-state|walk-to|walk-onto|aim-at)")
      if(shifted AND line MATCHES "^(.*) at ([0-9]+)(\\+-|±)([0-9]+)(.*)$")
        math(EXPR centre "${CMAKE_MATCH_2} + (${LATE} + 1) / 2")
        math(EXPR width "${CMAKE_MATCH_4} + (${LATE} + 1) / 2")
        set(line "${CMAKE_MATCH_1} at ${centre}+-${width}${CMAKE_MATCH_5}")
      elseif(shifted AND line MATCHES "^(.*) at ([0-9]+)([^0-9+±].*)?$")
        math(EXPR centre "${CMAKE_MATCH_2} + (${LATE} + 1) / 2")
        math(EXPR width "(${LATE} + 1) / 2")
        set(line "${CMAKE_MATCH_1} at ${centre}+-${width}${CMAKE_MATCH_3}")
      endif()
      set(after_step ON)
      set(shifted OFF)
    elseif(line MATCHES "^([ \t]*keep-clear \".*\"[^#]*) late ([0-9]+)(.*)$")
      # A rule that reacts to what it sees: it sees LATE frames later still.
      math(EXPR late "${CMAKE_MATCH_2} + ${LATE}")
      set(line "${CMAKE_MATCH_1} late ${late}${CMAKE_MATCH_3}")
    elseif(line MATCHES "^([ \t]*keep-clear \"[^#]*[^ \t#])([ \t]*(#.*)?)$")
      set(line "${CMAKE_MATCH_1} late ${LATE}${CMAKE_MATCH_2}")
    elseif(line MATCHES "^([ \t]*keep-upright [^#]* by [^#]*) late ([0-9]+)(.*)$")
      # So does keep-upright: it sees the tilt LATE frames later still.
      math(EXPR late "${CMAKE_MATCH_2} + ${LATE}")
      set(line "${CMAKE_MATCH_1} late ${late}${CMAKE_MATCH_3}")
    elseif(line MATCHES "^([ \t]*keep-upright [^#]* by [^#]*[^ \t#])([ \t]*(#.*)?)$")
      set(line "${CMAKE_MATCH_1} late ${LATE}${CMAKE_MATCH_2}")
    elseif(after_step AND line MATCHES "^([ \t]*)([0-9]+)([ \t].*)$")
      math(EXPR frame "${CMAKE_MATCH_2} + ${LATE}")
      set(line "${CMAKE_MATCH_1}${frame}${CMAKE_MATCH_3}")
      set(shifted ON)
    endif()
    string(APPEND paced "${line}\n")
  endforeach()
  set(script ${DATA_DIR}_late.txt)
  file(WRITE ${script} "${paced}")
endif()
set(args --headless --seed ${seed} --data-dir ${DATA_DIR} --input ${script} --seconds ${seconds})
if(ARGS)
  string(REPLACE "," ";" more_args "${ARGS}")
  list(APPEND args ${more_args})
endif()
if(VIEW_SIZES)
  list(APPEND args --view-check-sizes ${VIEW_SIZES})
endif()
if(END_SHOT)
  list(APPEND args --end-screenshot ${END_SHOT})
endif()
if(scene)
  list(APPEND args --scene ${scene})
endif()
if(SCREENSHOT)
  list(APPEND args --screenshot ${SCREENSHOT})
endif()
execute_process(COMMAND ${MOMENTS} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
get_filename_component(route_name ${ROUTE} NAME)
if(DEFINED SEED AND NOT SEED STREQUAL "")
  set(route_name ${route_name}_seed${SEED})
endif()
if(LOG_NAME)
  set(route_name ${LOG_NAME})
endif()
file(WRITE ${DATA_DIR}/../${route_name}.log "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${out}\n${err}")
endif()
# (CMake lists split at semicolons: the lines are matched with theirs made commas.)
string(REPLACE ";" "," out_listable "${out}")
string(REGEX MATCHALL "\\[(Error|Exception)\\][^\n]*" error_lines "${out_listable}")
foreach(check IN LISTS checks)
  if(check MATCHES "^allow-error: (.*)$")
    set(allowed "${CMAKE_MATCH_1}")
    set(kept "")
    foreach(line IN LISTS error_lines)
      string(FIND "${line}" "${allowed}" at)
      if(at EQUAL -1)
        list(APPEND kept "${line}")
      endif()
    endforeach()
    set(error_lines "${kept}")
  endif()
endforeach()

# The saved maps, read back with the sqlite3 tool.
function(saved_value key out_var)
  execute_process(COMMAND sqlite3 ${DATA_DIR}/settings.db "select value from prefs where key = '${key}'"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${key} from ${DATA_DIR}/settings.db: ${why}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" allow_items "${ALLOW}")
set(allowed_lines "")
foreach(item IN LISTS allow_items)
  if(NOT item STREQUAL "")  # (an empty one would allow every line)
    list(APPEND allowed_lines "${item}")
  endif()
endforeach()
# Whether a line holds every text of an allowed entry ("a&&b": both a and b).
function(holds_allowed line allowed out_var)
  string(REPLACE "&&" ";" parts "${allowed}")
  set(holds ON)
  foreach(part IN LISTS parts)
    string(FIND "${line}" "${part}" at)
    if(at EQUAL -1)
      set(holds OFF)
    endif()
  endforeach()
  set(${out_var} ${holds} PARENT_SCOPE)
endfunction()
foreach(allowed IN LISTS allowed_lines)
  set(kept "")
  foreach(line IN LISTS error_lines)
    holds_allowed("${line}" "${allowed}" holds)
    if(NOT holds)
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(error_lines "${kept}")
endforeach()
if(error_lines)
  string(REPLACE ";" "\n" error_text "${error_lines}")
  message(FATAL_ERROR "error lines:\n${error_text}\nsee ${DATA_DIR}/../${route_name}.log")
endif()

# The output as the checks read it: without the expected error lines ALLOW names (a route's
# "no-log: [Error]" holds for the lines no known failure accounts for).
set(checked_out "${out}")
if(allowed_lines)
  string(REPLACE ";" "," checked_listable "${out}")
  string(REPLACE "\n" ";" out_list "${checked_listable}")
  set(checked_out "")
  foreach(line IN LISTS out_list)
    set(expected OFF)
    if(line MATCHES "^\\[Error\\]")
      foreach(allowed IN LISTS allowed_lines)
        holds_allowed("${line}" "${allowed}" holds)
        if(holds)
          set(expected ON)
        endif()
      endforeach()
    endif()
    if(NOT expected)
      string(APPEND checked_out "${line}\n")
    endif()
  endforeach()
endif()
set(rest "${out}")
foreach(check IN LISTS checks)
  if(check MATCHES "^log: (.*)$")
    string(FIND "${rest}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing (in order): '${CMAKE_MATCH_1}'\nsee ${DATA_DIR}/../${route_name}.log")
    endif()
    string(LENGTH "${CMAKE_MATCH_1}" len)
    math(EXPR at "${at} + ${len}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  elseif(check MATCHES "^no-log: (.*)$")
    string(FIND "${checked_out}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "printed, but should not be: '${CMAKE_MATCH_1}'")
    endif()
  elseif(check MATCHES "^count: ([0-9]+) (.*)$")
    set(n ${CMAKE_MATCH_1})
    set(text "${CMAKE_MATCH_2}")
    string(REPLACE "${text}" "\n@@MATCH@@\n" marked "${out}")
    string(REGEX MATCHALL "@@MATCH@@" found "${marked}")
    list(LENGTH found count)
    if(NOT count EQUAL n)
      message(FATAL_ERROR "'${text}' printed ${count} times, expected ${n}")
    endif()
  elseif(check MATCHES "^(not-)?achieved: (.*)$")
    set(negate "${CMAKE_MATCH_1}")
    set(key "${CMAKE_MATCH_2}")
    saved_value(AchievementStatusMap map)
    string(JSON achieved ERROR_VARIABLE missing GET "${map}" "${key}" achieved)
    if(missing)
      set(achieved OFF)
    endif()
    if(negate AND achieved)
      message(FATAL_ERROR "${key} is achieved, but should not be: ${map}")
    elseif(NOT negate AND NOT achieved)
      message(FATAL_ERROR "${key} is not achieved: ${map}")
    endif()
  elseif(check MATCHES "^saved: ([^ ]+) (.*)$")
    set(want "${CMAKE_MATCH_2}")
    saved_value(${CMAKE_MATCH_1} value)
    if(NOT value STREQUAL want)
      message(FATAL_ERROR "${CMAKE_MATCH_1} is '${value}', expected '${want}'")
    endif()
  elseif(check MATCHES "^cleared: (.*)$")
    saved_value(LevelStatusMap map)
    string(JSON cleared ERROR_VARIABLE missing GET "${map}" "${CMAKE_MATCH_1}" isCleared)
    if(missing OR NOT cleared)
      message(FATAL_ERROR "level ${CMAKE_MATCH_1} is not cleared: ${map}")
    endif()
  elseif(check MATCHES "^started: (.*)$")
    saved_value(LevelStatusMap map)
    string(JSON started ERROR_VARIABLE missing GET "${map}" "${CMAKE_MATCH_1}" isStarted)
    if(missing OR NOT started)
      message(FATAL_ERROR "level ${CMAKE_MATCH_1} was not started: ${map}")
    endif()
  endif()
endforeach()
if(END_SHOT)
  if(NOT EXISTS ${END_SHOT})
    message(FATAL_ERROR "no picture of the \"End\" moment at ${END_SHOT}")
  endif()
  if(END_PIXELS)
    string(REPLACE "|" ";" end_checks "${END_PIXELS}")
    execute_process(COMMAND ${PIXELS} ${END_SHOT} ${end_checks} RESULT_VARIABLE code ERROR_VARIABLE why)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "the \"End\" picture lacks what it must show:\n${why}")
    endif()
  endif()
endif()
if(SCREENSHOT)
  if(NOT EXISTS ${SCREENSHOT})
    message(FATAL_ERROR "no screenshot at ${SCREENSHOT}")
  endif()
  set(pixel_checks "")
  foreach(check IN LISTS checks)
    if(check MATCHES "^pixels: (.*)$")
      list(APPEND pixel_checks "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT pixel_checks)
    message(FATAL_ERROR "${ROUTE}.expect keeps a screenshot but checks none of its pixels: add \"pixels:\" lines")
  endif()
  execute_process(COMMAND ${PIXELS} ${SCREENSHOT} ${pixel_checks} RESULT_VARIABLE code ERROR_VARIABLE why)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the screenshot lacks what it must show:\n${why}")
  endif()
endif()
