# Installs the build into a temporary DESTDIR and checks that every file
# lands where a desktop looks for it, that the data folder holds only the
# program's data, and that the installed quillon-cli finds its data alone.
#   cmake -DBINARY_DIR=build -DPREFIX=/usr/local -DDEST=DIR -DGUI=ON|OFF
#         [-DAUDIO_MODULE=PATH] -P check_install.cmake
# AUDIO_MODULE is where the program looks for its audio module, relative to
# its own folder.
# PREFIX is the configured one: the manual pages name folders under it.

set(prefix ${PREFIX})
set(root ${DEST}${prefix})
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DEST}
                        ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix}
                OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(expected
    bin/quillon-cli
    share/man/man1/quillon-cli.1
    share/quillon/quillon.vlmgames
    share/quillon/help/index.html
    share/quillon/help/style.css
    share/quillon/help/1000.html
    share/quillon/help/912.html
    share/quillon/help/930.html
    share/quillon/help/101.html
    share/quillon/help/112.html)
if(GUI)
    list(APPEND expected
         bin/quillon
         share/man/man6/quillon.6
         share/applications/quillon.desktop
         share/quillon/splash.iface
         share/quillon/quillon.iface
         share/quillon/quillon.cards
         share/quillon/quillon.png
         share/quillon/sounds/victory.wav)
    foreach(size 16 32 48 64 128 256)
        list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quillon.png)
    endforeach()
endif()
if(GUI)
    cmake_path(NORMAL_PATH AUDIO_MODULE OUTPUT_VARIABLE module)
    cmake_path(ABSOLUTE_PATH module BASE_DIRECTORY ${root}/bin NORMALIZE)
    cmake_path(RELATIVE_PATH module BASE_DIRECTORY ${root})
    list(APPEND expected ${module})
endif()
set(failures "")
foreach(file IN LISTS expected)
    if(NOT EXISTS ${root}/${file})
        string(APPEND failures "missing: ${prefix}/${file}\n")
    endif()
endforeach()

# Nothing of the build itself in the data folder.
file(GLOB_RECURSE data RELATIVE ${root}/share/quillon ${root}/share/quillon/*)
foreach(file IN LISTS data)
    if(NOT file MATCHES "\\.(vlmgames|cards|iface|png|jpg|wav|html|css)$")
        string(APPEND failures "not program data: ${prefix}/share/quillon/${file}\n")
    endif()
endforeach()
if(IS_DIRECTORY ${root}/share/quillon/CMakeFiles)
    string(APPEND failures "the build's CMakeFiles in ${prefix}/share/quillon\n")
endif()

# The manual pages name the real data folder.
file(GLOB pages ${root}/share/man/man*/*)
foreach(page IN LISTS pages)
    file(READ ${page} text)
    if(text MATCHES "@[A-Z_]+@")
        string(APPEND failures "unreplaced placeholder in ${page}\n")
    endif()
    if(NOT text MATCHES "${prefix}/share/quillon")
        string(APPEND failures "${page} does not name ${prefix}/share/quillon\n")
    endif()
endforeach()

# With no hint where the data is, the installed quillon-cli finds its own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLON_DATA
                        ${root}/bin/quillon-cli --home ${DEST}/home games
                OUTPUT_VARIABLE games ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT games MATCHES "Sea Towers \\[hard\\]")
    string(APPEND failures "installed quillon-cli games: ${status} ${error}\n")
endif()

find_program(VALIDATE desktop-file-validate)
if(GUI AND VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${root}/share/applications/quillon.desktop
                    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(APPEND failures "quillon.desktop: ${out}\n")
    endif()
endif()

file(REMOVE_RECURSE ${DEST})
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
