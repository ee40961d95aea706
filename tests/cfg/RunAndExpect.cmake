# Runs a command and checks its exit code and output:
#   cmake -DCOMMAND="a;b;c" -DEXPECT_CODE=1 -DEXPECT_OUTPUT=regex [-DSPARSE_FILE=path -DSPARSE_SIZE=n] -P RunAndExpect.cmake
# With SPARSE_FILE, that file is first made (or cut) to SPARSE_SIZE bytes without writing them.
if(SPARSE_FILE)
  get_filename_component(sparse_dir ${SPARSE_FILE} DIRECTORY)
  file(MAKE_DIRECTORY ${sparse_dir})
  execute_process(COMMAND truncate -s ${SPARSE_SIZE} ${SPARSE_FILE} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make ${SPARSE_FILE}")
  endif()
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
