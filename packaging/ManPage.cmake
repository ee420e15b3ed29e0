# cmake -DPROGRAM=halvex -DOUTPUT=halvex.1 -P ManPage.cmake: writes the program's manual
# page (PROGRAM --manpage) and compresses it to OUTPUT.gz as Debian wants it (no name or
# time stamp inside, so the same page gives the same file).
execute_process(COMMAND ${PROGRAM} --manpage OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --manpage failed: ${status}")
endif()
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUTPUT} failed: ${status}")
endif()
