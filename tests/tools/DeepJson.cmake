# Runs "moments-tables build" on a copy of the table sources in which one source nests 100 000
# arrays (such a file once crashed the tool), and checks that it fails (exit 1) naming the file,
# the line and column where the nesting goes too deep, and writes no table.
#   cmake -DTOOL=... -DASSETS=<assets dir> -DWORK=<scratch dir> -P DeepJson.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out)
file(COPY ${ASSETS}/tables DESTINATION ${WORK})
string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
file(WRITE ${WORK}/tables/level_tblevelconfig.json "\n  ${open}${close}\n")
execute_process(COMMAND ${TOOL} build ${WORK}/tables ${WORK}/out
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit ${code}, expected 1:\n${all}")
endif()
if(NOT all MATCHES "level_tblevelconfig.json: line 2, column 67: nested deeper than 64 levels")
  message(FATAL_ERROR "no line naming the file and the place:\n${all}")
endif()
file(GLOB written ${WORK}/out/*)
if(written)
  message(FATAL_ERROR "wrote ${written}")
endif()
file(REMOVE_RECURSE ${WORK})
