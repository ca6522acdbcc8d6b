# SPDX-License-Identifier: BSD-3-Clause
# Installs the package configuration: LarkspurConfig.cmake (with one component per module),
# its version file and the exported targets Larkspur::<module>.
include(CMakePackageConfigHelpers)

set(LARKSPUR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Larkspur)
get_property(LARKSPUR_COMPONENT_LIST GLOBAL PROPERTY LARKSPUR_COMPONENTS)

install(EXPORT LarkspurTargets
        NAMESPACE Larkspur::
        FILE LarkspurTargets.cmake
        DESTINATION ${LARKSPUR_INSTALL_CMAKEDIR}
        COMPONENT Larkspur_Development)

configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/LarkspurConfig.cmake.in
    ${PROJECT_BINARY_DIR}/LarkspurConfig.cmake
    INSTALL_DESTINATION ${LARKSPUR_INSTALL_CMAKEDIR})
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/LarkspurConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMinorVersion)

install(FILES ${PROJECT_BINARY_DIR}/LarkspurConfig.cmake
              ${PROJECT_BINARY_DIR}/LarkspurConfigVersion.cmake
        DESTINATION ${LARKSPUR_INSTALL_CMAKEDIR}
        COMPONENT Larkspur_Development)
