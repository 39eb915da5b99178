# Helpers shared by the folders' CMakeLists.

# Run as a script by twk_embed_resources: writes a source file holding the bytes of binary files as
# string literals of hexadecimal escapes, 32 bytes a line, which compile far faster than arrays of
# numbers. The literal's closing zero is not part of the file.
if(DEFINED TWK_EMBED_RESOURCES_OUTPUT)
  string(REPLACE "|" ";" inputs "${TWK_EMBED_INPUTS}")
  string(REPEAT "[0-9a-f]" 64 lineOfHex)
  set(text "// Generated at build time from the resource files of one target; do not edit.\n")
  string(APPEND text "#include \"platform/forms/Embedded.h\"\n\nnamespace {\n")
  set(n 0)
  foreach(input ${inputs})
    get_filename_component(name "${input}" NAME)
    file(READ "${input}" bytes HEX)
    string(REGEX REPLACE "(${lineOfHex})" "\\1\"\n\"" bytes "${bytes}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${bytes}")
    string(APPEND text "const char resource${n}[] =\n\"${bytes}\";\n")
    string(APPEND text "[[maybe_unused]] const bool registered${n} = forms::RegisterEmbeddedResource(\"${name}\",\n")
    string(APPEND text "    reinterpret_cast<const unsigned char*>(resource${n}), sizeof resource${n} - 1);\n")
    math(EXPR n "${n} + 1")
  endforeach()
  string(APPEND text "} // namespace\n")
  file(WRITE "${TWK_EMBED_RESOURCES_OUTPUT}.tmp" "${text}")
  file(COPY_FILE "${TWK_EMBED_RESOURCES_OUTPUT}.tmp" "${TWK_EMBED_RESOURCES_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${TWK_EMBED_RESOURCES_OUTPUT}.tmp")
  return()
endif()

# Run as a script by twk_embed_forms: writes a source file holding the bytes of the form files.
if(DEFINED TWK_EMBED_OUTPUT)
  string(REPLACE "|" ";" inputs "${TWK_EMBED_INPUTS}")
  set(text "// Generated at build time from the form files of one target; do not edit.\n")
  string(APPEND text "#include \"platform/forms/Embedded.h\"\n\nnamespace {\n")
  set(n 0)
  foreach(input ${inputs})
    get_filename_component(name "${input}" NAME_WE)
    file(READ "${input}" bytes HEX)
    string(LENGTH "${bytes}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
    string(APPEND text "const unsigned char form${n}[] = {\n${bytes}0x00};\n")
    string(APPEND text "[[maybe_unused]] const bool registered${n} = forms::RegisterEmbeddedForm(\"${name}\", form${n}, ${size});\n")
    math(EXPR n "${n} + 1")
  endforeach()
  string(APPEND text "} // namespace\n")
  file(WRITE "${TWK_EMBED_OUTPUT}.tmp" "${text}")
  file(COPY_FILE "${TWK_EMBED_OUTPUT}.tmp" "${TWK_EMBED_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${TWK_EMBED_OUTPUT}.tmp")
  return()
endif()

# twk_library(NAME SOURCES... DEPENDS libs...): one static library per folder.
function(twk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# twk_test(NAME SOURCES... DEPENDS libs...): one GoogleTest binary, registered with CTest.
function(twk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# twk_benchmark(NAME SOURCES... DEPENDS libs...): one Google Benchmark binary.
function(twk_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# twk_embed_forms(TARGET file.frm...): compiles the form files' bytes into the binary, each found
# at run time by its base name through forms::EmbeddedFormText("CMDialogFrm"). For a library the
# generated object goes to every program that links it, so its registration is never dropped.
function(twk_embed_forms target)
  set(inputs)
  foreach(file ${ARGN})
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND inputs "${path}")
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_forms.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DTWK_EMBED_OUTPUT=${output}" "-DTWK_EMBED_INPUTS=${joined}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS ${inputs} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding the form files of ${target}"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE "${output}")
  else()
    add_library(${target}_embedded_forms OBJECT "${output}")
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_embedded_forms>)
  endif()
endfunction()

# twk_embed_resources(TARGET file...): compiles binary files (pictures) into the binary, each found
# at run time by its file name with extension through forms::EmbeddedResource("ToolbarFaces.bmp").
# Like the forms, a library's resources reach every program that links it.
function(twk_embed_resources target)
  set(inputs)
  foreach(file ${ARGN})
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND inputs "${path}")
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_resources.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DTWK_EMBED_RESOURCES_OUTPUT=${output}" "-DTWK_EMBED_INPUTS=${joined}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS ${inputs} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding the resource files of ${target}"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE "${output}")
  else()
    add_library(${target}_embedded_resources OBJECT "${output}")
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_embedded_resources>)
  endif()
endfunction()
