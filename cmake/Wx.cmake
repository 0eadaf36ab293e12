# Imported targets for wxWidgets from wx-config: wx::base (no display) and wx::gui.
find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(_drevan_wx target libs)
    execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE _cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(_cflags UNIX_COMMAND "${_cflags}")
    separate_arguments(_libs UNIX_COMMAND "${_libs}")
    set(_incs "")
    set(_defs "")
    set(_opts "")
    foreach(f IN LISTS _cflags)
        if(f MATCHES "^-I(.*)")
            list(APPEND _incs ${CMAKE_MATCH_1})
        elseif(f STREQUAL "-DwxUSE_GUI=0")
            # Not carried by wx::base, whose users include GUI targets; the headless
            # targets set it themselves (drevan_headless in Layers.cmake).
        elseif(f MATCHES "^-D(.*)")
            list(APPEND _defs ${CMAKE_MATCH_1})
        else()
            list(APPEND _opts ${f})
        endif()
    endforeach()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${_incs}"
        INTERFACE_COMPILE_DEFINITIONS "${_defs}"
        INTERFACE_COMPILE_OPTIONS "${_opts}"
        INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

_drevan_wx(wx::base "base")
_drevan_wx(wx::gui "core,base,adv,aui,html")
