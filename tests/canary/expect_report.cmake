# SPDX-License-Identifier: BSD-3-Clause
# Runs PROGRAM and passes only when it exits with a failure and its output contains REPORT.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${REPORT}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "no sanitizer report \"${REPORT}\" in:\n${out}${err}")
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "the sanitizer reported \"${REPORT}\" but the program still exited 0")
endif()
message(STATUS "reported and failed as expected (exit ${result})")
