# `ringside report FOLDER`, `prefs list` and `prefs get` on a folder that does not exist:
# one line naming it, a failing exit, and no folder made.
file(REMOVE_RECURSE "${FOLDER}")
foreach(command "report;${FOLDER}" "--data;${FOLDER};prefs;list" "--data;${FOLDER};prefs;get;Coins")
  execute_process(COMMAND "${RINGSIDE}" ${command} RESULT_VARIABLE code ERROR_VARIABLE err
    OUTPUT_VARIABLE out)
  if(code EQUAL 0)
    message(FATAL_ERROR "${command}: exit 0 on a mistyped folder: ${out}")
  endif()
  if(NOT err MATCHES "ringside (report|prefs list|prefs get): ${FOLDER}: no such folder")
    message(FATAL_ERROR "${command}: no line naming the folder: ${err}")
  endif()
  if(EXISTS "${FOLDER}")
    message(FATAL_ERROR "${command} created ${FOLDER}")
  endif()
endforeach()
