# SPDX-License-Identifier: BSD-3-Clause
# larkspur_add_library(<name> SOURCES ... [LINKS ...])
#
# Builds the shared library liblarkspur_<name>.so with its Larkspur::<name> alias, a generated export
# header <larkspur/export/<name>_export.h> and the repository root as include root.
function(larkspur_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    set(target larkspur_${name})
    add_library(${target} SHARED ${ARG_SOURCES})
    add_library(Larkspur::${name} ALIAS ${target})
    string(TOUPPER ${name} upper)
    generate_export_header(${target}
        BASE_NAME LARKSPUR_${upper}
        EXPORT_FILE_NAME ${PROJECT_BINARY_DIR}/include/larkspur/export/${name}_export.h)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_LINKS}
                                    PRIVATE ${ARG_PRIVATE_LINKS})
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${name}
        INSTALL_RPATH "$ORIGIN")
    larkspur_install_library(${target} ${ARG_SOURCES})
    install(FILES ${PROJECT_BINARY_DIR}/include/larkspur/export/${name}_export.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/larkspur/export COMPONENT Larkspur_Development)
    set_property(GLOBAL APPEND PROPERTY LARKSPUR_COMPONENTS ${name})
endfunction()

# larkspur_install_library(<target> <sources>...)
#
# Installs the library into the Larkspur export set and its headers (the .h files among the
# sources) under the include root, at the same path as in the repository. Private headers (*_p.h)
# are for the pack's own sources and are not installed.
function(larkspur_install_library target)
    install(TARGETS ${target} EXPORT LarkspurTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Larkspur_Runtime
                    NAMELINK_COMPONENT Larkspur_Development
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Larkspur_Development
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Larkspur_Runtime)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.h$" AND NOT source MATCHES "_p\\.h$")
            get_filename_component(sub ${source} DIRECTORY)
            install(FILES ${source} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir}/${sub}
                    COMPONENT Larkspur_Development)
        endif()
    endforeach()
endfunction()

# larkspur_add_test(<name> SOURCES ... LINKS ...)
#
# A Qt Test executable run by CTest on the offscreen platform, linked with the shared test support
# (the widget-leak fixture).
function(larkspur_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE larkspur_testsupport Qt6::Test ${ARG_LINKS})
    add_test(NAME ${name} COMMAND ${name})
    larkspur_test_environment(${name})
endfunction()

# The environment every test runs in: no display, and the sanitizers' options.
function(larkspur_test_environment test)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
        TIMEOUT 300)
endfunction()
