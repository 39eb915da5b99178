# twk_scenario(NAME [ADDIN] [NO_PROJECT] [SAMPLE DIR] [SCRIPT FILE] [SCRIPT2 FILE] [ROOT_FILES DIR]
#              [EXPECT FILE] [FILES FILE...] [PICTURES FILE...] [TIMEOUT SECONDS])
# One scenario: twk-ide runs the script NAME.twk (or SCRIPT) on a copy of SAMPLE (the sample
# project by default), with the add-in when ADDIN is given. EXPECT names a file whose text must
# appear in the output; FILES must exist afterwards; each of PICTURES (shots the script takes) must
# equal its reference in pictures/NAME-FILE.png pixel for pixel. `make update-pictures` renews the
# references from the shots on purpose.
function(twk_scenario name)
  cmake_parse_arguments(ARG "ADDIN;NO_PROJECT" "SAMPLE;SCRIPT;SCRIPT2;ROOT_FILES;EXPECT;TIMEOUT"
    "FILES;PICTURES" ${ARGN})
  if(NOT ARG_SAMPLE)
    set(ARG_SAMPLE ${CMAKE_SOURCE_DIR}/examples/Sample)
  endif()
  if(NOT ARG_SCRIPT)
    set(ARG_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/${name}.twk)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(defs
    -DTWK_IDE=$<TARGET_FILE:twk-ide>
    -DSCRIPT=${ARG_SCRIPT}
    -DSAMPLE=${ARG_SAMPLE}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name})
  if(ARG_ADDIN)
    list(APPEND defs -DADDIN=ON)
  endif()
  if(ARG_NO_PROJECT)
    list(APPEND defs -DNO_PROJECT=ON)
  endif()
  if(ARG_SCRIPT2)
    list(APPEND defs -DSCRIPT2=${ARG_SCRIPT2})
  endif()
  if(ARG_ROOT_FILES)
    list(APPEND defs -DROOT_FILES=${ARG_ROOT_FILES})
  endif()
  if(ARG_EXPECT)
    list(APPEND defs -DEXPECT_OUTPUT=${ARG_EXPECT})
  endif()
  set(files ${ARG_FILES} ${ARG_PICTURES})
  if(files)
    string(REPLACE ";" "\\;" files "${files}")
    list(APPEND defs "-DEXPECT_FILES=${files}")
  endif()
  if(ARG_PICTURES)
    string(REPLACE ";" "\\;" pictures "${ARG_PICTURES}")
    list(APPEND defs "-DPICTURES=${pictures}" -DREFERENCE_PREFIX=${CMAKE_CURRENT_SOURCE_DIR}/pictures/${name}-
      -DPICTURE_DIFF=$<TARGET_FILE:twk-picture-diff>)
  endif()
  add_test(NAME scenario.${name}
    COMMAND ${CMAKE_COMMAND} ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/RunScenario.cmake)
  set_tests_properties(scenario.${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_PICTURES)
    set_property(TEST scenario.${name} APPEND PROPERTY LABELS pictures)
  endif()
endfunction()
