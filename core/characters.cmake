# SPDX-License-Identifier: MIT
# The characters and the names of their media files, apart from the program's
# windows, so that the demo-media generator can use them too. Included by
# core/CMakeLists.txt and by the generators' own project for a cross build.
add_library(dornavey_characters STATIC
    ${CMAKE_CURRENT_LIST_DIR}/twips.h
    ${CMAKE_CURRENT_LIST_DIR}/characters.h ${CMAKE_CURRENT_LIST_DIR}/characters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mediafiles.h ${CMAKE_CURRENT_LIST_DIR}/mediafiles.cpp
)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH dornavey_source_root)
target_include_directories(dornavey_characters PUBLIC ${dornavey_source_root})
target_link_libraries(dornavey_characters PUBLIC Qt6::Core)
set_target_properties(dornavey_characters PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
