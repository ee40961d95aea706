# Lists a GoogleTest program's cases and writes the ctest file that runs them a few at a time:
#   cmake -DEXE=program -DOUT=file.cmake -DSIZE=N -DPARAM_SIZE=M -DTIMEOUT=S [-DLABEL=L] -P GroupTests.cmake
# Starting a sanitized test program costs about half a second of processor time (its globals, its
# shadow memory, the leak check at its end), more than most cases take, and most suites hold a
# few cases; so one ctest test runs, in one process and in their listed order, up to SIZE cases
# of whole suites that follow each other (one suite larger than that runs SIZE at a time), or up
# to PARAM_SIZE instances of parameterised cases that follow each other. A test is named after its
# first suite and case ("Suite.First (+2)"), or, for a parameterised case, after the case and each
# instance it runs ("Prefix/Suite.Case/[L031_1280x720,L032_1280x720]"; where that passes 199
# characters, its first instance and a count, "Prefix/Suite.Case/First (+3)"), followed by each
# further suite or parameterised case it runs whole ("Suite.First (+2), Other.*, Third.*",
# "Prefix/Suite.Case/[A,B], Prefix/Suite.Other/*"), as long as the name stays within 199
# characters; so `ctest -R` finds a suite, a level or an instance by name. A failed case prints its
# own gtest name.
execute_process(COMMAND ${EXE} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# ctest script text: bracket arguments hold any name.
set(script "")
# The cases of one suite (key "Suite.") or of one parameterised case (key "Prefix/Suite.Case/")
# being listed, at most their kind's limit.
set(run_key "")
set(run_cases "")
set(run_size 0)
set(run_limit 0)
# The test being filled: its gtest filter, count of cases, name so far, and kind (the limit of
# its cases, SIZE or PARAM_SIZE).
set(group_filter "")
set(group_size 0)
set(group_name "")
set(group_limit 0)

macro(write_group)
  if(group_size GREATER 0)
    # The cost is the cases it runs, so ctest starts the larger groups first (beside the routes,
    # whose costs are 10 and 30) and a large one does not run alone at the suite's end.
    set(labels "")
    if(LABEL)
      set(labels " LABELS [==[${LABEL}]==]")
    endif()
    string(APPEND script "add_test([==[${group_name}]==] [==[${EXE}]==] [==[--gtest_filter=${group_filter}]==])\n"
                         "set_tests_properties([==[${group_name}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${group_size}${labels})\n")
  endif()
  set(group_filter "")
  set(group_size 0)
  set(group_name "")
endmacro()

# The listed run joins the test being filled when it is of the same kind, is a whole suite or
# case (a run that fills its limit is a test of its own; the rest of its suite, which cannot
# join it, starts the next one), fits within the limit and keeps the name short;
# otherwise that test is written and the run starts the next.
macro(end_run)
  if(run_size GREATER 0)
    list(JOIN run_cases ":" run_filter)
    math(EXPR joined_size "${group_size} + ${run_size}")
    string(LENGTH "${group_name}, ${run_key}*" joined_length)
    if(group_size GREATER 0 AND run_limit EQUAL group_limit AND NOT joined_size GREATER run_limit
       AND NOT joined_length GREATER 199)
      string(APPEND group_name ", ${run_key}*")
      string(APPEND group_filter ":${run_filter}")
      set(group_size ${joined_size})
    else()
      write_group()
      list(GET run_cases 0 first)
      if(run_key MATCHES "/$")
        # Instances of one parameterised case: the name lists each instance.
        set(instances "")
        foreach(full IN LISTS run_cases)
          string(REGEX REPLACE "^.*/" "" instance "${full}")
          list(APPEND instances "${instance}")
        endforeach()
        list(GET instances 0 first_instance)
        list(JOIN instances "," instances)
        set(group_name "${run_key}[${instances}]")
        string(LENGTH "${group_name}" length)
        if(length GREATER 199)
          # Long instance names would make a name nobody reads: the first instance and a count.
          math(EXPR more "${run_size} - 1")
          set(group_name "${run_key}${first_instance} (+${more})")
        endif()
      elseif(run_size EQUAL 1)
        set(group_name "${first}")
      else()
        math(EXPR more "${run_size} - 1")
        set(group_name "${first} (+${more})")
      endif()
      set(group_filter "${run_filter}")
      set(group_size ${run_size})
      set(group_limit ${run_limit})
      if(run_size GREATER_EQUAL run_limit)
        write_group()
      endif()
    endif()
  endif()
  set(run_cases "")
  set(run_size 0)
endmacro()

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
  if(NOT key STREQUAL run_key OR run_size GREATER_EQUAL run_limit)
    end_run()
    set(run_key "${key}")
    set(run_limit ${limit})
  endif()
  list(APPEND run_cases "${full}")
  math(EXPR run_size "${run_size} + 1")
endforeach()
end_run()
write_group()
file(WRITE ${OUT} "${script}")
