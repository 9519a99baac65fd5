# Plays one seed twice, each on a fresh data folder, and wants the same trace both times:
# every action, the frame it came at and the summary. Run as
#   cmake -D SOAK=path/to/kb_soak -D ARGS="monkey;--seed;S;..." -D WORK=DIR -P ReplaysExactly.cmake
foreach(run first second)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${SOAK} ${ARGS} --trace --data-dir ${WORK}/${run}
                  OUTPUT_VARIABLE trace_${run} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${result}):\n${trace_${run}}")
  endif()
  # The first line names the data folder, which differs on purpose.
  string(FIND "${trace_${run}}" "\n" first_line_end)
  math(EXPR first_line_end "${first_line_end} + 1")
  string(SUBSTRING "${trace_${run}}" ${first_line_end} -1 trace_${run})
  file(WRITE ${WORK}/${run}.trace "${trace_${run}}")
endforeach()
if(NOT trace_first STREQUAL trace_second)
  message(FATAL_ERROR "the seed did not replay: compare ${WORK}/first.trace and ${WORK}/second.trace")
endif()
# Worth comparing only if the play went through the menu and loaded the workshop behind it.
if(NOT trace_first MATCHES "press [^\n]*/Continue\n")
  message(FATAL_ERROR "the play never came back from the menu: choose another seed")
endif()
string(REGEX MATCHALL "\n" lines "${trace_first}")
list(LENGTH lines count)
message(STATUS "both runs played the same ${count} lines")
