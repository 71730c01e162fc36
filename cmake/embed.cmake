# orvik_embed(TARGET <lib> NAMESPACE <ns> FUNCTION <fn> HEADER <header> BASE <dir> FILES <files...>)
# Builds a static library that carries the given files as byte arrays. Each file is found by its
# path relative to BASE without the extension (art/bugs/bug.svg -> "bugs/bug"); the generated
# function returns every entry.
function(orvik_embed)
  cmake_parse_arguments(E "" "TARGET;NAMESPACE;FUNCTION;HEADER;BASE" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${E_TARGET}_data.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND orvik-embed ${out} ${E_NAMESPACE} ${E_FUNCTION} ${E_HEADER} ${E_BASE} ${E_FILES}
    DEPENDS orvik-embed ${E_FILES}
    COMMENT "Embedding ${E_TARGET}"
    VERBATIM)
  add_library(${E_TARGET} STATIC ${out})
  target_include_directories(${E_TARGET} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
