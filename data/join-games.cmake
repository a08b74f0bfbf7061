# Joins the game sources, in file-name order, into one document under the
# root VELMORA. A source is either a bare run of GAME elements or a whole
# VELMORA document (so it can be read on its own by quillon-cli --games);
# of a whole document only what stands inside its root is taken.
set(text "<?xml version=\"1.0\"?>\n<VELMORA version=\"4.40\">\n")
foreach(src IN LISTS SOURCES)
    file(READ ${src} body)
    string(FIND "${body}" "<VELMORA" open)
    if(open GREATER -1)
        string(SUBSTRING "${body}" ${open} -1 body)
        string(FIND "${body}" ">" end)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${body}" ${end} -1 body)
        string(FIND "${body}" "</VELMORA>" close REVERSE)
        if(close GREATER -1)
            string(SUBSTRING "${body}" 0 ${close} body)
        endif()
    endif()
    string(APPEND text "${body}\n")
endforeach()
string(APPEND text "</VELMORA>\n")
file(WRITE ${OUT} "${text}")
