# Writes the help pages into OUT: one page per game of the built game file,
# named by its help topic number (101.html ...), with the rules from
# games/<base name>.html and each pile's status-bar line as quillon-cli
# describe gives it; the game list (1000.html); the pages of pages/ (named
# by their topic numbers or, for the web pages of the menus, by their page
# names); the contents (index.html); the style sheet.
#   cmake -DCLI=quillon-cli -DGAMES=quillon.vlmgames -DHOME=DIR -DSRC=data/help
#         -DOUT=DIR -P make-help.cmake
# Every link is relative, so the pages read the same from any folder and
# without a network connection.

foreach(var CLI GAMES HOME SRC OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "make-help.cmake: ${var} is not set")
    endif()
endforeach()

function(escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Written beside its place and renamed, so a page is whole or absent.
function(write_page name title body)
    escape(title "${title}")
    set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>${title} - Quillon Help</title>
<link rel=\"stylesheet\" href=\"style.css\">
</head>
<body>
<header><a href=\"index.html\">Contents</a><a href=\"1000.html\">Game Rules</a><a href=\"930.html\">Scoring</a><a href=\"912.html\">What's New</a></header>
<main>
<h1>${title}</h1>
${body}
</main>
</body>
</html>
")
    file(WRITE "${OUT}/${name}.tmp" "${page}")
    file(RENAME "${OUT}/${name}.tmp" "${OUT}/${name}")
endfunction()

function(run_cli out)
    execute_process(COMMAND "${CLI}" --games "${GAMES}" --home "${HOME}" ${ARGN}
                    OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "make-help.cmake: quillon-cli ${ARGN} failed: ${error}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${OUT}")
file(MAKE_DIRECTORY "${HOME}")
configure_file("${SRC}/style.css" "${OUT}/style.css" COPYONLY)

run_cli(catalogue games --json)
string(JSON count LENGTH "${catalogue}")
math(EXPR last "${count} - 1")

set(game_rows "")
set(game_links "")
foreach(i RANGE ${last})
    string(JSON name GET "${catalogue}" ${i} name)
    string(JSON base GET "${catalogue}" ${i} base)
    string(JSON topic GET "${catalogue}" ${i} helpId)
    string(JSON type GET "${catalogue}" ${i} type)
    string(JSON decks GET "${catalogue}" ${i} decks)
    escape(html_name "${name}")
    escape(html_type "${type}")
    set(rules_file "${SRC}/games/${base}.html")
    if(NOT EXISTS "${rules_file}")
        message(FATAL_ERROR "make-help.cmake: no rules for ${name}: ${rules_file} is missing")
    endif()
    if(topic EQUAL 0)
        message(FATAL_ERROR "make-help.cmake: ${name} has no help topic (HELP id)")
    endif()
    file(READ "${rules_file}" rules)

    # The status-bar lines of the opening table, piles with the same line
    # named together.
    run_cli(lines describe "${name}")
    # A line may hold a semicolon, which a CMake list would split at.
    string(REPLACE ";" "&#59;" lines "${lines}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(texts "")
    foreach(line IN LISTS lines)
        if(line STREQUAL "")
            continue()
        endif()
        string(FIND "${line}" ":" colon)
        string(SUBSTRING "${line}" 0 ${colon} pile)
        math(EXPR from "${colon} + 1")
        string(SUBSTRING "${line}" ${from} -1 text)
        string(STRIP "${text}" text)
        string(MD5 key "${text}")
        if(NOT DEFINED piles_${key})
            list(APPEND texts "${key}")
            set(text_${key} "${text}")
        endif()
        list(APPEND piles_${key} "${pile}")
    endforeach()
    set(table "<table>\n<tr><th>Piles</th><th>What the status bar says</th></tr>\n")
    foreach(key IN LISTS texts)
        list(JOIN piles_${key} " " names)
        escape(text "${text_${key}}")
        string(REPLACE "&amp;#59;" "&#59;" text "${text}")
        string(APPEND table "<tr><td><code>${names}</code></td><td>${text}</td></tr>\n")
        unset(piles_${key})
    endforeach()
    string(APPEND table "</table>\n")

    if(decks EQUAL 1)
        set(deck_text "one deck")
    else()
        set(deck_text "${decks} decks")
    endif()
    write_page("${topic}.html" "${name}" "<p class=\"kind\">${html_type}, ${deck_text}</p>
${rules}<h2>The piles</h2>
<p>Rest the pointer on a pile while playing and the status bar tells its
rules. At the start of deal 1 they read as follows (S stock, F foundation,
T tableau, R reserve or cell, W waste; piles counted from 0). The lines
change as the game goes on: an emptied pile says what may fill it.</p>
${table}<p><a href=\"1000.html\">All games</a></p>")
    string(APPEND game_rows "<tr><td><a href=\"${topic}.html\">${html_name}</a></td><td>${html_type}</td><td>${deck_text}</td></tr>\n")
    string(APPEND game_links "<li><a href=\"${topic}.html\">${html_name}</a></li>\n")
endforeach()

write_page("1000.html" "Game Rules" "<p>Quillon holds ${count} games. Choose one to read its rules. In the
game list, F1 opens this page and Rules opens the page of the chosen game.</p>
<table>
<tr><th>Game</th><th>Family</th><th>Cards</th></tr>
${game_rows}</table>")

# The pages of pages/: the general topics by number (912, 930) and the web
# pages the menus open by name, so that the web base may point here.
file(GLOB pages RELATIVE "${SRC}/pages" "${SRC}/pages/*.html")
foreach(page IN LISTS pages)
    file(READ "${SRC}/pages/${page}" body)
    string(REGEX MATCH "<!-- title: ([^>]*) -->" found "${body}")
    if(NOT found)
        message(FATAL_ERROR "make-help.cmake: pages/${page} has no title line")
    endif()
    set(title "${CMAKE_MATCH_1}")
    string(REPLACE "${found}\n" "" body "${body}")
    write_page("${page}" "${title}" "${body}")
endforeach()

write_page("index.html" "Quillon Help" "<h2>Getting started</h2>
<p>Quillon opens on the game list. Double-click a game, or choose it and
press Enter, to play it; Random picks one for you. In a game, Exit (Ctrl+X)
brings the list back.</p>
<p>Drag cards with the mouse, or double-click a card to send it where it
fits best. Backspace undoes a move and Space redoes it; Esc pauses the game
and its clock; Ctrl+H shows a hint.</p>
<h2>Topics</h2>
<ul>
<li><a href=\"1000.html\">Game Rules</a>: every game and its rules</li>
<li><a href=\"930.html\">Scoring</a>: the score, the clock, statistics and Climb Mode</li>
<li><a href=\"912.html\">What's New</a> in Quillon 4.40</li>
</ul>
<h2>Games</h2>
<ul>
${game_links}</ul>")
