# SPDX-License-Identifier: MIT
# The installer of the laid-out folder (installer.nsi), made by Debian's makensis.
find_program(MAKENSIS makensis REQUIRED)
set(installer ${CMAKE_BINARY_DIR}/dornavey-animation-${PROJECT_VERSION}-windows-x86_64-setup.exe)
set(installer_files ${CMAKE_CURRENT_BINARY_DIR}/installer-files.nsh)
add_custom_command(
    OUTPUT ${installer}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUTPUT=${installer_files}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/installer-files.cmake
    # Warnings fail the build, so that none goes unseen in its log.
    COMMAND ${MAKENSIS} -V2 -WX -NOCD
            -DVERSION=${PROJECT_VERSION}
            -DPUBLISHER=${DORNAVEY_PUBLISHER} -DCOPYRIGHT=${DORNAVEY_COPYRIGHT}
            -DVERSION_QUAD=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0
            -DFILES=${installer_files}
            -DICON=${DORNAVEY_WINDOWS_ICON} -DOUTFILE=${installer}
            ${CMAKE_CURRENT_SOURCE_DIR}/installer.nsi
    DEPENDS ${laid_out} installer.nsi installer-files.cmake ${DORNAVEY_WINDOWS_ICON}
    COMMENT "Making the installer ${installer}"
    VERBATIM)
add_custom_target(windows-installer DEPENDS ${installer})

# Its tests under Wine run with the Windows build's other Wine tests, on an
# installer built first.
if(BUILD_TESTING)
    add_test(NAME wine_installer_build
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target windows-installer)
    set_tests_properties(wine_installer_build PROPERTIES LABELS wine FIXTURES_SETUP installer)
    foreach(case installer installer_second_folder installer_parent_folders installer_cjk_folder)
        add_test(NAME wine_${case}
                 COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/${case}.sh ${installer} ${folder})
        set_tests_properties(wine_${case} PROPERTIES LABELS wine TIMEOUT 180 FIXTURES_REQUIRED installer)
    endforeach()
endif()
