# Joins the game sources (one or more GAME elements each, in file-name order)
# into one document under the root VELMORA.
set(text "<?xml version=\"1.0\"?>\n<VELMORA version=\"4.40\">\n")
foreach(src IN LISTS SOURCES)
    file(READ ${src} body)
    string(APPEND text "${body}\n")
endforeach()
string(APPEND text "</VELMORA>\n")
file(WRITE ${OUT} "${text}")
