# Included by ctest once the GoogleTest cases are discovered (ringside_unit_tests): the
# labels that depend on a case's name.
foreach(test IN LISTS ringside_unit_tests)
  if(test MATCHES "Thread|Concurren|HandOff")
    set_tests_properties("${test}" PROPERTIES LABELS "unit;threaded")
  elseif(test MATCHES "^PrefStoreKillTest[.]EveryReportedWrite|^GameSettingsTest[.]EveryRangeEnd")
    set_tests_properties("${test}" PROPERTIES LABELS "unit;slow")
  endif()
endforeach()
