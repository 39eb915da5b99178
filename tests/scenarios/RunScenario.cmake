# Runs twk-ide on a scenario script in a fresh work folder with its own root and a copy of the
# sample project, and checks that it ran to its end and left the files it was to make.
#   -DTWK_IDE=... -DSCRIPT=... -DSAMPLE=<sample folder> -DWORK=<work folder> -DEXPECT_FILES=a;b
#   -DADDIN=ON         start the IDE with its add-in (without it by default)
#   -DEXPECT_OUTPUT=f  the text of file f must appear, as it is, in what the script printed
#   -DROOT_FILES=dir   the files of dir are put into the root (drive C:) before the first run
#   -DNEXT_SCRIPT=f    a second run of twk-ide, on the same root, runs script f; what it prints
#                      follows the first run's output
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(ROOT_FILES)
  file(COPY "${ROOT_FILES}/" DESTINATION "${WORK}/root")
endif()
file(COPY "${SAMPLE}" DESTINATION "${WORK}")
get_filename_component(sampleName "${SAMPLE}" NAME)
file(GLOB projects "${WORK}/${sampleName}/*.vbp")
set(addinArgs --no-addin)
if(ADDIN)
  set(addinArgs)
endif()
execute_process(
  COMMAND "${TWK_IDE}" --root "${WORK}/root" --project ${projects} ${addinArgs} --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "twk-ide exited with ${status}:\n${err}")
endif()
if(NEXT_SCRIPT)
  execute_process(
    COMMAND "${TWK_IDE}" --root "${WORK}/root" --project ${projects} ${addinArgs} --script "${NEXT_SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE nextOut
    ERROR_VARIABLE nextErr)
  message("${nextOut}")
  string(APPEND out "${nextOut}")
  string(APPEND err "${nextErr}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "twk-ide exited with ${status} on ${NEXT_SCRIPT}:\n${nextErr}")
  endif()
endif()
foreach(expected ${EXPECT_FILES})
  if(NOT EXISTS "${WORK}/${expected}")
    message(FATAL_ERROR "the scenario did not make ${expected}")
  endif()
endforeach()
if(EXPECT_OUTPUT)
  file(READ "${EXPECT_OUTPUT}" wanted)
  string(FIND "${out}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks the text of ${EXPECT_OUTPUT}:\n${wanted}\nstandard error:\n${err}")
  endif()
endif()
