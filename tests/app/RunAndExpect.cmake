# Runs COMMAND (a ;-list) and fails unless it exits with STATUS (0 unless given) and its
# output matches EXPECT.
# cmake -DCOMMAND=... -DEXPECT=... [-DSTATUS=N] [-DFRESH_DIR=...] -P RunAndExpect.cmake
# FRESH_DIR (a data directory) is emptied first, so every run starts as a first install.
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match '${EXPECT}'\n${out}${err}")
endif()
