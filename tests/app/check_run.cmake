# Checks one finished run of the program (run_unread.cmake, run_preview.cmake): its exit status
# against EXPECT_EXIT and its combined output against `expected`; the test fails with the
# output otherwise.
function(check_run status all expected)
  if(NOT status STREQUAL EXPECT_EXIT)
    message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}\n${all}")
  endif()
  if(NOT all MATCHES "${expected}")
    message(FATAL_ERROR "output does not match '${expected}':\n${all}")
  endif()
endfunction()
