# Runs COMMAND (a ;-list) and fails unless it exits 0 and its output matches EXPECT.
# cmake -DCOMMAND=... -DEXPECT=... [-DFRESH_DIR=...] -P RunAndExpect.cmake
# FRESH_DIR (a data directory) is emptied first, so every run starts as a first install.
if(FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match '${EXPECT}'\n${out}${err}")
endif()
