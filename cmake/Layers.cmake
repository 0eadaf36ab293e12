# Every layer sees only its own folder and its dependencies' folders. Includes are written from the
# layer roots ("common.wx/base/...", "device/..."), so each layer gets a staging folder in the build
# tree holding one symbolic link per root it owns; the folder is a PUBLIC include directory of the
# layer's target and reaches the layers above through their link dependencies.
set(DREVAN_LAYER_INCLUDE ${CMAKE_BINARY_DIR}/layer-include)

# drevan_stage_include(<target> <root> <folder> [<root> <folder>...])
# Links <staging>/<target>/<root> to <folder> and gives the staging folder to <target>.
function(drevan_stage_include target)
    set(_dir ${DREVAN_LAYER_INCLUDE}/${target})
    set(_pairs ${ARGN})
    while(_pairs)
        list(POP_FRONT _pairs _root _folder)
        get_filename_component(_parent ${_dir}/${_root} DIRECTORY)
        file(MAKE_DIRECTORY ${_parent})
        file(CREATE_LINK ${_folder} ${_dir}/${_root} SYMBOLIC)
    endwhile()
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${_dir})
    else()
        target_include_directories(${target} PUBLIC ${_dir})
    endif()
endfunction()

# Headless code compiles without the GUI part of the wx headers, so GUI use fails at compile time.
function(drevan_headless target)
    get_target_property(_type ${target} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
        target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
    endif()
endfunction()

# drevan_whole(<var> <library>): the library as a binary links it, every object included, so that
# registration by static objects survives static linking. A library without sources links as is.
function(drevan_whole var lib)
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
        set(${var} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>" PARENT_SCOPE)
    else()
        set(${var} ${lib} PARENT_SCOPE)
    endif()
endfunction()

# drevan_layer(<target> <STATIC|SHARED> ROOT <include root> DEPS <targets...> [PCH <headers...>] [HEADLESS])
# Builds every .cpp of the calling folder (recursively) into one library, included as <include root>.
# A layer with no sources yet is an interface library, so that its users still link.
function(drevan_layer target kind)
    cmake_parse_arguments(L "HEADLESS" "ROOT" "DEPS;PCH" ${ARGN})
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(_src)
        add_library(${target} ${kind} ${_src})
        target_link_libraries(${target} PUBLIC ${L_DEPS})
        if(L_PCH)
            target_precompile_headers(${target} PRIVATE ${L_PCH})
        endif()
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${L_DEPS})
    endif()
    drevan_stage_include(${target} ${L_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    if(L_HEADLESS)
        drevan_headless(${target})
    endif()
endfunction()

set(DREVAN_PCH_BASE <wx/string.h> <wx/arrstr.h> <wx/variant.h> <wx/datetime.h> <string> <vector> <map> <memory>)
set(DREVAN_PCH_GUI <wx/wx.h> <string> <vector> <memory>)
