# Helpers that keep every CMakeLists.txt of the project a few lines long.

# Every target compiles with the same Qt modules and definitions, so all of them
# can share one precompiled header.
add_library(kal_qt INTERFACE)
target_link_libraries(kal_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_compile_options(kal_qt INTERFACE -Wall -Wextra)
target_compile_definitions(kal_qt INTERFACE QT_NO_CAST_FROM_BYTEARRAY)
target_include_directories(kal_qt INTERFACE ${CMAKE_SOURCE_DIR}/src)

set(KAL_PCH_HEADERS <QtCore> <QtGui> <QtWidgets> <QtSql> <memory> <vector> <functional> <optional>)

add_library(kal_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(kal_pch PUBLIC kal_qt)
target_precompile_headers(kal_pch PRIVATE ${KAL_PCH_HEADERS})

# kal_add_module(<name> [DEPS <targets>...])
# A static library from every source of the calling folder but its main.cpp,
# which belongs to the folder's program.
function(kal_add_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC kal_qt ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM kal_pch)
endfunction()

# kal_add_program(<name> [SOURCES <files>...] [DEPS <targets>...])
# A program from the given sources, else from every source of the calling folder.
function(kal_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE kal_qt ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM kal_pch)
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
