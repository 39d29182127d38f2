# buslens_add_resources(<target> <script.rc> [DEPENDS <files...>])
# Compiles a resource script with windres (preprocessed by the host's cpp, with the
# source root and the script's folder on the include path) into <target>.res and makes
# the OBJECT library <target> that links that image into whatever uses it;
# platform::resources::ProgramResources() reads it. An executable links exactly one.
# Headers the script includes are tracked through cpp's dependency file; files that
# windres reads itself (icons) go in DEPENDS.
find_program(BUSLENS_WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
find_program(BUSLENS_RC_CPP NAMES cpp REQUIRED)

function(buslens_add_resources target script)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(script ${script} ABSOLUTE)
  get_filename_component(script_dir ${script} DIRECTORY)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}.res.d)

  set(cpp_args -E -xc -DRC_INVOKED -MD -MF ${depfile} -MT ${res})
  list(TRANSFORM cpp_args PREPEND --preprocessor-arg=)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${BUSLENS_WINDRES} --preprocessor=${BUSLENS_RC_CPP} ${cpp_args}
            -I ${CMAKE_SOURCE_DIR} -I ${script_dir} -c 65001 -O res -i ${script} -o ${res}
    MAIN_DEPENDENCY ${script}
    DEPENDS ${ARG_DEPENDS}
    DEPFILE ${depfile}
    WORKING_DIRECTORY ${script_dir}
    COMMENT "Compiling resources ${script}"
    VERBATIM)

  # The image goes into read-only data between two symbols, by the assembler's .incbin.
  set(embed ${CMAKE_CURRENT_BINARY_DIR}/${target}_image.S)
  file(CONFIGURE OUTPUT ${embed} @ONLY CONTENT [[
    .section .rodata.buslens_resources, "a"
    .balign 16
    .globl buslens_resource_image
    .type buslens_resource_image, @object
buslens_resource_image:
    .incbin "@res@"
    .globl buslens_resource_image_end
buslens_resource_image_end:
    .size buslens_resource_image, buslens_resource_image_end - buslens_resource_image
    .section .note.GNU-stack, "", @progbits
]])
  set_source_files_properties(${embed} PROPERTIES OBJECT_DEPENDS ${res})
  add_library(${target} OBJECT ${embed} ${res})
endfunction()
