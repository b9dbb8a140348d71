# SPDX-License-Identifier: MIT
# cmake -DFOLDER=<laid-out program folder> -DOUTPUT=<file> -P installer-files.cmake
# Writes the installer's two file lists from the folder, so that the uninstaller
# removes exactly what the installer puts in place: the NSIS macros InstallFiles
# and UninstallFiles, and INSTALLED_KB, their size for the Apps list.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)

set(install "")
set(uninstall "")
set(folders "")
set(bytes 0)
set(current_folder "-")
foreach(file IN LISTS files)
    file(SIZE ${FOLDER}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
    # NSIS reads a $ as the start of a variable.
    string(REPLACE "$" "$$" name "${file}")
    string(REPLACE "$" "$$" source "${FOLDER}/${file}")
    string(REPLACE "/" "\\" windows_name "${name}")
    cmake_path(GET name PARENT_PATH folder)
    if(NOT folder STREQUAL current_folder)
        set(current_folder "${folder}")
        if(folder STREQUAL "")
            string(APPEND install "    SetOutPath \"$INSTDIR\"\n")
        else()
            string(REPLACE "/" "\\" windows_folder "${folder}")
            string(APPEND install "    SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        endif()
        # Each folder on the way, for a file deeper down.
        while(NOT folder STREQUAL "")
            list(APPEND folders "${folder}")
            cmake_path(GET folder PARENT_PATH folder)
        endwhile()
    endif()
    string(APPEND install "    File \"${source}\"\n")
    string(APPEND uninstall "    Delete \"$INSTDIR\\${windows_name}\"\n")
endforeach()
# Deepest folders first, each removed only once it is empty.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND uninstall "    RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()

math(EXPR kilobytes "(${bytes} + 1023) / 1024")
file(WRITE ${OUTPUT}
    "!define INSTALLED_KB ${kilobytes}\n"
    "!macro InstallFiles\n${install}!macroend\n"
    "!macro UninstallFiles\n${uninstall}!macroend\n")
