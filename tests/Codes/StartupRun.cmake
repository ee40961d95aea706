# Runs the game headless and checks the start-up: its log lines in order and the exit code.
#   cmake -DMOMENTS=path -DDATA_DIR=dir [-DASSETS_DIR=dir -DBREAK_TABLE=name [-DHUGE_TABLE=ON]] -DEXPECT_CODE=n
#         -P StartupRun.cmake
#   cmake -DMOMENTS=path -DTABLES_TOOL=path -DDATA_DIR=dir -DASSETS_DIR=dir -DJUNK_TABLES=ON -DEXPECT_CODE=0
#         -P StartupRun.cmake
# BREAK_TABLE cuts that table file to nothing; with HUGE_TABLE it becomes a (sparse) file of
# 100 MiB, more than a table can be (and once read whole). JUNK_TABLES appends bytes after the last row of every table
# file, as other writers may leave them: the start-up reads the rows and goes on as usual, with
# one warning a table.
file(REMOVE_RECURSE ${DATA_DIR})
set(args --headless --seconds 10 --data-dir ${DATA_DIR})
if(BREAK_TABLE)
  # A copy of the streaming assets whose table file is cut to nothing.
  file(REMOVE_RECURSE ${ASSETS_DIR})
  get_filename_component(exe_dir ${MOMENTS} DIRECTORY)
  file(COPY ${exe_dir}/StreamingAssets/ DESTINATION ${ASSETS_DIR})
  file(WRITE ${ASSETS_DIR}/Datatable/GenerateDatas/bytes/${BREAK_TABLE}.bytes "")
  if(HUGE_TABLE)
    execute_process(COMMAND truncate -s 104857600 ${ASSETS_DIR}/Datatable/GenerateDatas/bytes/${BREAK_TABLE}.bytes)
  endif()
  list(APPEND args --assets ${ASSETS_DIR})
elseif(JUNK_TABLES)
  file(REMOVE_RECURSE ${ASSETS_DIR})
  get_filename_component(exe_dir ${MOMENTS} DIRECTORY)
  file(COPY ${exe_dir}/StreamingAssets/ DESTINATION ${ASSETS_DIR})
  file(GLOB tables ${ASSETS_DIR}/Datatable/GenerateDatas/bytes/*.bytes)
  if(NOT tables)
    message(FATAL_ERROR "no table files in ${ASSETS_DIR}")
  endif()
  foreach(table IN LISTS tables)
    file(APPEND ${table} "written by another tool")
  endforeach()
  execute_process(COMMAND ${TABLES_TOOL} dump ${ASSETS_DIR}/Datatable/GenerateDatas/bytes/level_tblevelconfig.bytes
                  RESULT_VARIABLE tool_code OUTPUT_VARIABLE tool_out ERROR_VARIABLE tool_err)
  if(NOT tool_code EQUAL 0 OR NOT tool_out MATCHES "\n[0-9]+ rows\nnote: 23 bytes after the last row \\(not read\\)\n$")
    message(FATAL_ERROR "the table tool on a table with trailing bytes: exit ${tool_code}\n${tool_out}\n${tool_err}")
  endif()
  list(APPEND args --assets ${ASSETS_DIR})
endif()
execute_process(COMMAND ${MOMENTS} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}\n${err}")
endif()
if(HUGE_TABLE)
  set(expected " Game Setting End!" "${BREAK_TABLE}.bytes: too large: 104857600 bytes, at most 4194304" "table \"${BREAK_TABLE}\"")
elseif(BREAK_TABLE)
  set(expected " Game Setting End!" "${BREAK_TABLE}")
else()
  set(expected " Game Setting Init!" " Game Setting End!" "Resources Initialized"
      " [State Machine Log] - enter Entry " " [State Machine Log] - enter Introduction ")
endif()
set(rest "${out}")
foreach(line IN LISTS expected)
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing (in order): '${line}'\n${out}")
  endif()
  string(LENGTH "${line}" len)
  math(EXPR at "${at} + ${len}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
if(JUNK_TABLES)
  # Each table's trailing bytes are said once, as a warning; the table is used.
  foreach(table level_tblevelconfig level_tbstickerconfig interaction_tbbubbleconfig spine_tbspinecharacter
                figid_tbfigidtoy audio_tbsoundeventhub)
    string(REGEX MATCHALL "\\[Warning\\] AssetsLoader: the table \"${table}\" has 23 bytes after its last row \\(not read\\); its rows are used\n"
           said "${out}")
    list(LENGTH said times)
    if(NOT times EQUAL 1)
      message(FATAL_ERROR "the trailing bytes of ${table} are said ${times} times, not once\n${out}")
    endif()
  endforeach()
endif()
if(HUGE_TABLE OR JUNK_TABLES)
  file(REMOVE_RECURSE ${ASSETS_DIR})
endif()
if(NOT BREAK_TABLE AND NOT EXISTS ${DATA_DIR}/settings.db)
  message(FATAL_ERROR "no settings.db in ${DATA_DIR}")
endif()
