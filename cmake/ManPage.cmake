# Writes the lanerush(6) man page from the executable's own usage text, so the page lists exactly
# the flags the game accepts.
#   cmake -DEXE=path/to/lanerush -DOUT=lanerush.6 -DVERSION=1.0.0 -P ManPage.cmake
execute_process(COMMAND ${EXE} --help OUTPUT_VARIABLE usage RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lanerush --help failed (${rc})")
endif()

# roff treats a leading "-" and "\" specially; flag names are written with "\-".
function(roff_escape text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
# The text is split into a CMake list by line; its own semicolons are kept aside meanwhile.
string(REPLACE ";" "<semicolon>" usage "${usage}")
string(REPLACE "\n" ";" lines "${usage}")
foreach(line IN LISTS lines)
  # "  --flag ARG      what it does"
  if(line MATCHES "^  (--[a-z-]+)( [A-Z]+)?  +(.+)$")
    roff_escape("${CMAKE_MATCH_1}" flag)
    string(REPLACE "<semicolon>" ";" text "${CMAKE_MATCH_3}")
    roff_escape("${text}" text)
    set(arg "${CMAKE_MATCH_2}")
    string(STRIP "${arg}" arg)
    if(NOT arg STREQUAL "")  # "N" alone would read as false
      string(APPEND options ".TP\n.BI \"${flag} \" ${arg}\n${text}\n")
    else()
      string(APPEND options ".TP\n.B ${flag}\n${text}\n")
    endif()
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in the usage text")
endif()

file(WRITE ${OUT} ".TH LANERUSH 6 \"\" \"Lane Rush ${VERSION}\" \"Games\"
.SH NAME
lanerush \\- a 3D lane runner
.SH SYNOPSIS
.B lanerush
[\\fIoptions\\fR]
.SH DESCRIPTION
Race down an endless chain of themed track segments, swipe between three lanes, jump, roll,
collect coins, keys and items, fly with a booster and revive with keys.
Arrow keys or WASD swipe (left, right, up = jump, down = roll); a mouse drag swipes too.
Escape is the back key, F11 toggles fullscreen.
Without a display the game runs headless.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_CONFIG_HOME/lanerush/config.json
the settings read when \\fB\\-\\-config\\fR is not given (else \\fI~/.config/lanerush/config.json\\fR)
.TP
.I $XDG_DATA_HOME/lanerush
the player's progress and save file (else \\fI~/.local/share/lanerush\\fR)
.TP
.I $XDG_CACHE_HOME/lanerush
sounds made on first use (else \\fI~/.cache/lanerush\\fR); may be deleted at any time
.SH EXIT STATUS
0 when the game ended normally; 1 when something it had to write (the report, the progress)
could not be written; 2 for a bad flag or a file a flag names that cannot be used.
")
