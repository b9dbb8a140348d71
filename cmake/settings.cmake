# SPDX-License-Identifier: MIT
# What every target of the project is built with, in one place: C++20 without the
# compiler's extensions, the warnings, the default build type, and the sanitizers when
# asked for. The top project and the generators' own project (generators/CMakeLists.txt)
# include it before their first target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

add_compile_options(-Wall -Wextra)

option(DORNAVEY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DORNAVEY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(MINGW)
    # The C++ and threads runtimes too, so that the program is one file.
    add_link_options(-static)
endif()
