# Runs one scenario script on a fresh save; the script's first line may carry extra flags
# as "# flags: --skip-tutorial".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(flags)
if(first MATCHES "^# flags: (.*)$")
    separate_arguments(flags UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${BIN} --headless --seed 1 --save ${WORK}/save.db ${flags} --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
