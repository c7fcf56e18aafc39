# Helpers that keep every CMakeLists.txt of the project a few lines long.

# What every target compiles with, whatever Qt modules it uses.
add_library(kal_base INTERFACE)
target_compile_options(kal_base INTERFACE -Wall -Wextra)
target_compile_definitions(kal_base INTERFACE QT_NO_CAST_FROM_BYTEARRAY)
target_include_directories(kal_base INTERFACE ${CMAKE_SOURCE_DIR}/src)

# The Qt modules of a window module, and the default of the helpers below.
set(KAL_QT_ALL Core Gui Widgets Sql PrintSupport)

# kal_qt: the base with every Qt module (tests and window programs).
add_library(kal_qt INTERFACE)
target_link_libraries(kal_qt INTERFACE kal_base Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)

set(KAL_PCH_STD_HEADERS <memory> <vector> <functional> <optional>)
set(KAL_PCH_HEADERS <QtCore> <QtGui> <QtWidgets> <QtSql> ${KAL_PCH_STD_HEADERS})

# A precompiled header can only be reused by targets compiled with the same
# definitions, and Qt defines one per linked module: so there is one header per
# set of Qt modules, made on first use. Only Qt and standard headers go in it,
# never a header of the project (a change of one would rebuild everything).
# kal_pch serves the full set; kal_pch_Core_Sql, kal_pch_Core_Gui_Sql the
# modules without Widgets.
add_library(kal_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(kal_pch PUBLIC kal_qt)
target_precompile_headers(kal_pch PRIVATE ${KAL_PCH_HEADERS})

# Sets <out> to the name of the precompiled header target for the Qt modules.
function(kal_pch_for out)
    set(modules ${ARGN})
    if(modules STREQUAL KAL_QT_ALL)
        set(${out} kal_pch PARENT_SCOPE)
        return()
    endif()
    list(JOIN modules _ key)
    set(pch kal_pch_${key})
    if(NOT TARGET ${pch})
        set(headers)
        set(libs)
        foreach(module ${modules})
            list(APPEND headers <Qt${module}>)
            list(APPEND libs Qt6::${module})
        endforeach()
        add_library(${pch} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
        target_link_libraries(${pch} PUBLIC kal_base ${libs})
        target_precompile_headers(${pch} PRIVATE ${headers} ${KAL_PCH_STD_HEADERS})
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

# kal_use_qt(<target> <PUBLIC|PRIVATE> <modules>...)
# Links the base and the named Qt modules and reuses their precompiled header.
# The list must name every Qt module the target's dependencies bring in too
# (a module over a Widgets library is a Widgets module), or the definitions
# differ from the header's and the compiler does not use it.
function(kal_use_qt target scope)
    set(libs)
    foreach(module ${ARGN})
        list(APPEND libs Qt6::${module})
    endforeach()
    target_link_libraries(${target} ${scope} kal_base ${libs})
    kal_pch_for(pch ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Sources of the calling folder: every .cpp and .h, or only the named ones
# (base names) with SOURCES, less the ones named with EXCLUDE.
function(kal_folder_sources out)
    cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE" ${ARGN})
    set(sources)
    if(ARG_SOURCES)
        foreach(base ${ARG_SOURCES})
            file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${base}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${base}.h)
            if(NOT found)
                message(FATAL_ERROR "No ${base}.cpp or ${base}.h in ${CMAKE_CURRENT_SOURCE_DIR}")
            endif()
            list(APPEND sources ${found})
        endforeach()
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    foreach(base ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${base}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${base}.h)
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# kal_add_module(<name> [QT <modules>...] [SOURCES <names>...] [EXCLUDE <names>...] [DEPS <targets>...])
# A static library from the sources of the calling folder (see kal_folder_sources)
# but its main.cpp, which belongs to the folder's program; it links the Qt
# modules named (default: Core Gui Widgets Sql PrintSupport).
function(kal_add_module name)
    cmake_parse_arguments(ARG "" "" "QT;SOURCES;EXCLUDE;DEPS" ${ARGN})
    if(NOT ARG_QT)
        set(ARG_QT ${KAL_QT_ALL})
    endif()
    kal_folder_sources(sources SOURCES ${ARG_SOURCES} EXCLUDE main ${ARG_EXCLUDE})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    kal_use_qt(${name} PUBLIC ${ARG_QT})
endfunction()

# kal_add_program(<name> [QT <modules>...] [SOURCES <files>...] [DEPS <targets>...])
# A program from the given sources, else from every source of the calling folder.
function(kal_add_program name)
    cmake_parse_arguments(ARG "" "" "QT;SOURCES;DEPS" ${ARGN})
    if(NOT ARG_QT)
        set(ARG_QT ${KAL_QT_ALL})
    endif()
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        kal_folder_sources(sources)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    kal_use_qt(${name} PRIVATE ${ARG_QT})
    add_dependencies(${name} kal_runtime_files)
endfunction()

# kal_add_test(<name> [LIBS <targets>...] [LABELS <labels>...] [SOURCES <extra>...])
# One Qt Test executable from <name>.cpp beside the calling tests.cmake, registered
# with CTest. All tests are defined in the one tests/ directory, so that Qt Test's
# per-directory definitions agree and the tests share one precompiled header.
# Windows run on the offscreen platform; database tests get a fresh copy of the
# template databases made by the build.
function(kal_add_test name)
    cmake_parse_arguments(ARG "" "" "LIBS;LABELS;SOURCES" ${ARGN})
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(${name} PRIVATE kal_qt Qt6::Test testutils ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM kal_test_pch)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
        QT_TESTCASE_BUILDDIR ${CMAKE_BINARY_DIR}/tests)
    add_dependencies(${name} kal_runtime_files kal_test_databases)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALMIRA_TEST_DB_DIR=${KAL_TEST_DB_DIR};KALMIRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};KALMIRA_RUNTIME_DIR=${KAL_RUNTIME_DIR}")
endfunction()
