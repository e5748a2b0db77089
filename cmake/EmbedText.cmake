# qv_embed_text(<target> <file> [AS_WRITTEN])
#
# Compiles a text file (a page's style sheet or script) into <target>. The
# build writes the header "embedded/<file name>.h", which defines
#   inline const QString qv::embedded::<file name, each sign other than a
#                                       letter or a digit as "_">
# holding the file's text: "puzzle_modern_page.js" gives
# qv::embedded::puzzle_modern_page_js in "embedded/puzzle_modern_page.js.h".
#
# A .css or .js file goes in without its comments, its indentation and its
# blank lines (a page carries its own copy of them, and nothing reads those);
# AS_WRITTEN keeps it byte for byte. The build needs nothing but CMake.
set(QV_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_text_file.cmake)

function(qv_embed_text target file)
  cmake_parse_arguments(EMBED "AS_WRITTEN" "" "" ${ARGN})
  get_filename_component(input ${file} ABSOLUTE)
  get_filename_component(name ${file} NAME)
  set(folder ${CMAKE_BINARY_DIR}/embedded)
  set(output ${folder}/embedded/${name}.h)
  set(form compact)
  if(EMBED_AS_WRITTEN)
    set(form as-written)
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DFORM=${form} -P ${QV_EMBED_TEXT_SCRIPT}
    DEPENDS ${input} ${QV_EMBED_TEXT_SCRIPT}
    COMMENT "Compiling in ${name}")
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PUBLIC ${folder})
endfunction()
