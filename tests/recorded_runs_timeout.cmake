# Read by ctest after the discovered tests of the directory: the recorded runs play the game from
# the title as far as the stages' runs join (minutes under the sanitizers on a two-core machine),
# so they get a longer time than the other tests.
foreach(_test IN LISTS sixfold_tests_TESTS sixfold_tools_tests_TESTS)
  if(_test MATCHES "^(RecordedRuns/|WholeGameRun\\.)")
    set_tests_properties("${_test}" PROPERTIES TIMEOUT 1800)
  endif()
endforeach()
