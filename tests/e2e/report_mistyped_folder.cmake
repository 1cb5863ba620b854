# `ringside report FOLDER` on a folder that does not exist.
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND "${RINGSIDE}" report "${FOLDER}" RESULT_VARIABLE code ERROR_VARIABLE err
  OUTPUT_VARIABLE out)
if(code EQUAL 0)
  message(FATAL_ERROR "exit 0 on a mistyped folder: ${out}")
endif()
if(NOT err MATCHES "ringside report: ${FOLDER}: no such folder")
  message(FATAL_ERROR "no line naming the folder: ${err}")
endif()
if(EXISTS "${FOLDER}")
  message(FATAL_ERROR "report created ${FOLDER}")
endif()
