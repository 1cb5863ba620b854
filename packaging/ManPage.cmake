# Makes the man page ringside(1) from the program's own help with help2man: the root help
# (options, commands, files, environment, exit status) and, as a section of its own, the
# help of every command and of the commands under it.
# Usage: cmake -DRINGSIDE=PROGRAM -DHELP2MAN=help2man -DOUT=ringside.1 -P ManPage.cmake
# (writes OUT.gz, compressed as Debian ships man pages)

function(help_of out)
  execute_process(COMMAND ${RINGSIDE} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ringside ${ARGN} --help failed: ${rc}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The names listed under "Subcommands:" in a help text.
function(commands_in text out)
  set(names "")
  set(listing FALSE)
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "Subcommands:")
      set(listing TRUE)
    elseif(listing AND line MATCHES "^  ([a-z][a-z0-9-]*)( |$)")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(listing AND NOT line MATCHES "^ ")
      set(listing FALSE)
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# One command's help as a subsection, kept as laid out (roff escapes for backslashes and
# for lines that would read as requests).
set(sections "")
function(add_command)
  help_of(text ${ARGN})
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REPLACE ";" " " name "ringside ${ARGN}")
  set(sections "${sections}.SS \"${name}\"\n.nf\n${text}.fi\n")
  commands_in("${text}" subs)
  foreach(sub IN LISTS subs)
    add_command(${ARGN} ${sub})
  endforeach()
  set(sections "${sections}" PARENT_SCOPE)
endfunction()

help_of(root)
commands_in("${root}" commands)
foreach(command IN LISTS commands)
  add_command(${command})
endforeach()

get_filename_component(dir "${OUT}" DIRECTORY)
file(WRITE "${dir}/ringside.h2m" "[COMMANDS]\n${sections}\n[SEE ALSO]\nThe game's documents: players.md, makers.md and scenarios.md in its source tree.\n")
execute_process(COMMAND ${HELP2MAN} --no-info --section 1
  --name "a one-on-one fighting game on the terminal or in a window"
  --include "${dir}/ringside.h2m" --output "${OUT}.made" ${RINGSIDE}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${rc}")
endif()
# help2man has no heading of its own for the exit status: the help's paragraph is one.
file(READ "${OUT}.made" page)
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" page "${page}")
file(WRITE "${OUT}" "${page}")
file(REMOVE "${OUT}.made")
execute_process(COMMAND gzip -9nf "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed: ${rc}")
endif()
