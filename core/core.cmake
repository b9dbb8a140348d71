# SPDX-License-Identifier: MIT
# What of core/ the generators share with the program: the characters, the names of
# their media files and the layout unit, apart from the windows and the shared state
# (mod_media, which plays through the platform). Included by core/CMakeLists.txt and
# by the generators' own project for a cross build.
add_library(dornavey_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/twips.h
    ${CMAKE_CURRENT_LIST_DIR}/characters.h ${CMAKE_CURRENT_LIST_DIR}/characters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mediafiles.h ${CMAKE_CURRENT_LIST_DIR}/mediafiles.cpp
)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH dornavey_source_root)
target_include_directories(dornavey_core PUBLIC ${dornavey_source_root})
target_link_libraries(dornavey_core PUBLIC Qt6::Core)
set_target_properties(dornavey_core PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
