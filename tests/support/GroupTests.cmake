# Lists a GoogleTest program's cases and writes the ctest file that runs them a few at a time:
#   cmake -DEXE=program -DOUT=file.cmake -DSIZE=N -DPARAM_SIZE=M -DTIMEOUT=S [-DLABEL=L] -P GroupTests.cmake
# Starting a sanitized test program costs about half a second of processor time (its globals, its
# shadow memory, the leak check at its end), more than most cases take; so one ctest test runs up to
# SIZE cases of one suite, or up to PARAM_SIZE instances of one parameterised case, in one process,
# in their listed order. A test is named after its suite and first case ("Suite.First (+2)"), a
# parameterised one after the case and each instance it runs
# ("Prefix/Suite.Case/[L031_1280x720,L032_1280x720]"; where that passes 199 characters, its first
# instance and a count, "Prefix/Suite.Case/First (+3)"), so `ctest -R` finds a suite, a level or an
# instance by name. A failed case prints its own gtest name.
execute_process(COMMAND ${EXE} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# ctest script text: bracket arguments hold any name.
set(script "")
set(group_key "")
set(group_cases "")
set(group_size 0)

function(flush_group)
  if(group_size EQUAL 0)
    return()
  endif()
  list(JOIN group_cases ":" filter)
  list(GET group_cases 0 first)
  if(group_key MATCHES "/$")
    # Instances of one parameterised case: the name lists each instance.
    set(instances "")
    foreach(full IN LISTS group_cases)
      string(REGEX REPLACE "^.*/" "" instance "${full}")
      list(APPEND instances "${instance}")
    endforeach()
    list(GET instances 0 first_instance)
    list(JOIN instances "," instances)
    set(name "${group_key}[${instances}]")
    string(LENGTH "${name}" length)
    if(length GREATER 199)
      # Long instance names would make a name nobody reads: the first instance and a count.
      math(EXPR more "${group_size} - 1")
      set(name "${group_key}${first_instance} (+${more})")
    endif()
  elseif(group_size EQUAL 1)
    set(name "${first}")
  else()
    math(EXPR more "${group_size} - 1")
    set(name "${first} (+${more})")
  endif()
  # The cost is the cases it runs, so ctest starts the larger groups first (beside the routes,
  # whose costs are 10 and 30) and a large one does not run alone at the suite's end.
  set(labels "")
  if(LABEL)
    set(labels " LABELS [==[${LABEL}]==]")
  endif()
  string(APPEND script "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
                       "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${group_size}${labels})\n")
  set(script "${script}" PARENT_SCOPE)
  set(group_cases "" PARENT_SCOPE)
  set(group_size 0 PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^  ")
    string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
    continue()
  endif()
  string(REGEX REPLACE "^  ([^ ]+).*$" "\\1" case "${line}")
  if(case MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
    continue()
  endif()
  set(full "${suite}.${case}")
  if(case MATCHES "/")
    string(REGEX REPLACE "/[^/]*$" "/" key "${full}")
    set(limit ${PARAM_SIZE})
  else()
    set(key "${suite}.")
    set(limit ${SIZE})
  endif()
  if(NOT key STREQUAL group_key OR group_size GREATER_EQUAL limit)
    flush_group()
    set(group_key "${key}")
  endif()
  list(APPEND group_cases "${full}")
  math(EXPR group_size "${group_size} + 1")
endforeach()
flush_group()
file(WRITE ${OUT} "${script}")
