# Writes OUTPUT, a C++ header holding the text of INPUT (see EmbedText.cmake).
# FORM is "as-written", or "compact": a .css or .js file without its comments,
# indentation, trailing spaces and blank lines. Only whole-line comments of a
# script go ("//…" lines, and "/* … */" on a line of their own, such as the
# linter's "/* global … */"), so that nothing inside a string or a regular
# expression is touched; a style sheet has no strings that hold "/*".
file(READ "${INPUT}" text)
get_filename_component(name "${INPUT}" NAME)
string(MAKE_C_IDENTIFIER "${name}" identifier)
get_filename_component(extension "${INPUT}" LAST_EXT)

if(FORM STREQUAL "compact")
  string(REPLACE "\r\n" "\n" text "${text}")
  if(extension STREQUAL ".css")
    # Every comment, on one line or over several.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  endif()
  # Indentation and trailing spaces.
  string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" text "${text}")
  string(REGEX REPLACE "[ \t]+(\n|$)" "\\1" text "${text}")
  if(extension STREQUAL ".js")
    string(REGEX REPLACE "(^|\n)//[^\n]*" "\\1" text "${text}")
    string(REGEX REPLACE "(^|\n)/\\*[^\n]*\\*/(\n|$)" "\\1" text "${text}")
  endif()
  # Blank lines, and the first line's start.
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
elseif(NOT FORM STREQUAL "as-written")
  message(FATAL_ERROR "FORM must be compact or as-written, not \"${FORM}\"")
endif()

# The text goes into a raw string literal, inside a page's <style> or <script>.
string(FIND "${text}" ")QVTXT" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter \")QVTXT\"")
endif()
string(TOLOWER "${text}" lower)
foreach(closing "</script" "</style")
  string(FIND "${lower}" "${closing}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds \"${closing}\", which would end the page's element early")
  endif()
endforeach()

file(WRITE "${OUTPUT}.tmp" "// Written by the build from ${name}: edit that file, not this one.
#pragma once

#include <QString>

namespace qv::embedded {

inline const QString ${identifier} = QStringLiteral(R\"QVTXT(${text})QVTXT\");

} // namespace qv::embedded
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
