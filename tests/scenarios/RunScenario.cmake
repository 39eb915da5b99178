# Runs twk-ide on a scenario script in a fresh work folder with its own root and a copy of the
# sample project, and checks that it ran to its end and left the files it was to make.
#   -DTWK_IDE=... -DSCRIPT=... -DSAMPLE=<sample folder> -DWORK=<work folder> -DEXPECT_FILES=a;b
#   -DADDIN=ON         start the IDE with its add-in (without it by default)
#   -DEXPECT_OUTPUT=f  the text of file f must appear, as it is, in what the script printed
#   -DROOT_FILES=dir   the files of dir are put into the root (drive C:) before the first run
#   -DNO_PROJECT=ON    start the IDE on a new, unsaved project instead of the copy's project
#   -DPICTURES=a;b     shots compared pixel for pixel with REFERENCE_PREFIX + name, through the
#                      program PICTURE_DIFF; with TWK_UPDATE_PICTURES=1 in the environment the
#                      shots become the references instead
#   -DSCRIPT2=...      a second run of the IDE, on the same work folder, once the first has ended;
#                      its output joins the first's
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
set(projectArgs --project ${projects})
if(NO_PROJECT)
  set(projectArgs)
endif()
execute_process(
  COMMAND "${TWK_IDE}" --root "${WORK}/root" ${projectArgs} ${addinArgs} --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "twk-ide exited with ${status}:\n${err}")
endif()
if(SCRIPT2)
  execute_process(
    COMMAND "${TWK_IDE}" --root "${WORK}/root" ${projectArgs} ${addinArgs} --script "${SCRIPT2}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out2
    ERROR_VARIABLE err)
  message("${out2}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the second run of twk-ide exited with ${status}:\n${err}")
  endif()
  string(APPEND out "${out2}")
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
foreach(picture ${PICTURES})
  get_filename_component(pictureName "${picture}" NAME)
  set(reference "${REFERENCE_PREFIX}${pictureName}")
  if("$ENV{TWK_UPDATE_PICTURES}" STREQUAL "1")
    file(COPY_FILE "${WORK}/${picture}" "${reference}")
    message("renewed ${reference}")
    continue()
  endif()
  if(NOT EXISTS "${reference}")
    message(FATAL_ERROR "no reference picture ${reference}; make update-pictures makes it from ${WORK}/${picture}")
  endif()
  execute_process(
    COMMAND "${PICTURE_DIFF}" "${reference}" "${WORK}/${picture}" "${WORK}/${pictureName}.diff.png"
    RESULT_VARIABLE same
    OUTPUT_VARIABLE said)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${picture} is not its reference ${reference}: ${said}the difference is in ${WORK}/${pictureName}.diff.png")
  endif()
endforeach()
