# Runs COMMAND (a ;-list) and fails unless it exits 0 and its output matches EXPECT.
# cmake -DCOMMAND=... -DEXPECT=... -P RunAndExpect.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match '${EXPECT}'\n${out}${err}")
endif()
