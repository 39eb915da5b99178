# Runs twk-ide on a scenario script in a fresh work folder with its own root and a copy of the
# sample project, and checks that it ran to its end and left the files it was to make.
#   -DTWK_IDE=... -DSCRIPT=... -DSAMPLE=<sample folder> -DWORK=<work folder> -DEXPECT_FILES=a;b
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SAMPLE}" DESTINATION "${WORK}")
get_filename_component(sampleName "${SAMPLE}" NAME)
file(GLOB projects "${WORK}/${sampleName}/*.vbp")
execute_process(
  COMMAND "${TWK_IDE}" --root "${WORK}/root" --project ${projects} --no-addin --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "twk-ide exited with ${status}:\n${err}")
endif()
foreach(expected ${EXPECT_FILES})
  if(NOT EXISTS "${WORK}/${expected}")
    message(FATAL_ERROR "the scenario did not make ${expected}")
  endif()
endforeach()
