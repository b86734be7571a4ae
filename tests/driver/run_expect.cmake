# Runs the driver on one scenario and checks its exit status against WANT.
execute_process(COMMAND ${DRIVER} ${SCN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(err)
  message("stderr: ${err}")
endif()
if(NOT rc STREQUAL WANT)
  message(FATAL_ERROR "exit status ${rc}, expected ${WANT}")
endif()
