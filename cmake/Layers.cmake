# The library targets form a strict stack. A folder may link only folders
# that stand before it in this list, so the dependency graph cannot hold a
# cycle and Qt stays out of the headless layers.
set(QUILLON_LAYERS lib engine definitions playerdata control presentation online platform shell)
set_property(GLOBAL PROPERTY QUILLON_LAYER_EDGES "")

# quillon_library(NAME SOURCES... DEPENDS layers... [LIBS other libraries...])
# makes the static library quillon_<NAME> from a layer folder.
function(quillon_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
    list(FIND QUILLON_LAYERS ${name} self)
    if(self EQUAL -1)
        message(FATAL_ERROR "${name} is not a layer: add it to QUILLON_LAYERS")
    endif()
    add_library(quillon_${name} STATIC ${ARG_SOURCES})
    target_include_directories(quillon_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPENDS)
        list(FIND QUILLON_LAYERS ${dep} at)
        if(at EQUAL -1 OR NOT at LESS self)
            message(FATAL_ERROR "layer ${name} may not depend on ${dep}")
        endif()
        target_link_libraries(quillon_${name} PUBLIC quillon_${dep})
        set_property(GLOBAL APPEND PROPERTY QUILLON_LAYER_EDGES "${name}>${dep}")
    endforeach()
    if(ARG_LIBS)
        target_link_libraries(quillon_${name} PUBLIC ${ARG_LIBS})
    endif()
endfunction()

# Writes the declared edges for the layering test.
function(quillon_write_layer_graph)
    get_property(edges GLOBAL PROPERTY QUILLON_LAYER_EDGES)
    string(REPLACE ";" "\n" text "${edges}")
    file(WRITE ${CMAKE_BINARY_DIR}/layer-edges.txt "${QUILLON_LAYERS}\n${text}\n")
endfunction()
