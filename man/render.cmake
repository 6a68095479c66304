# Renders one man page: the scdoc source with the version filled in, to
# roff (for man -l) and gzip'ed (for installing).
#   cmake -DSCDOC=... -DGZIP=... -DTVX_VERSION=... -DSOURCE=x.1.scd -DPAGE=x.1 -P render.cmake
configure_file(${SOURCE} ${PAGE}.scd @ONLY)
execute_process(COMMAND ${SCDOC} INPUT_FILE ${PAGE}.scd OUTPUT_FILE ${PAGE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${PAGE})
  message(FATAL_ERROR "scdoc could not render ${SOURCE}")
endif()
# -n leaves the name and time out, so the same page gives the same bytes.
execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${PAGE} OUTPUT_FILE ${PAGE}.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${PAGE}")
endif()
