# Read by CTest after the discovered tests. The slow ones get a cost, so that a parallel run
# starts them first and does not end waiting on one of them alone (CTest's own timings,
# Testing/Temporary/CTestCostData.txt, refine the order once a run has been made here).
# Costs are seconds under the sanitizers on one core, roughly.
set(kb_slow_tests
  "^RelocationKillTest\\." 220
  "^BenchmarkScenarioTest\\." 100
  "^CheckoutKillTest\\." 85
  "Screenshot|InTheWindow" 60
  "^(Computer|Workshop|Mail|Relocation|Monitor|Shop)ScenarioTest\\." 30)
foreach(test IN LISTS kb_tests_TESTS kb_frontend_tests_TESTS)
  set(rest ${kb_slow_tests})
  while(rest)
    list(POP_FRONT rest pattern cost)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
endforeach()
