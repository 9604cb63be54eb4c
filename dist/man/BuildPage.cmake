# Turns one scdoc page into a gzip-compressed manual page:
#   cmake -DSCDOC=... -DSOURCE=page.1.scd -DOUTPUT=page.1.gz -P BuildPage.cmake
# gzip -n keeps no name or time stamp, so the same source gives the same bytes.
string(REGEX REPLACE "\\.gz$" "" roff ${OUTPUT})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${roff}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "scdoc could not read ${SOURCE}")
endif()
execute_process(COMMAND gzip -9n INPUT_FILE ${roff} OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
