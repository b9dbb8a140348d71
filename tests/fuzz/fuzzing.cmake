# SPDX-License-Identifier: MIT
# Included by the top-level CMakeLists.txt before any target. Configured with
# -DDORNAVEY_FUZZ=ON and clang, every target is built with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, and tests/fuzz/ adds the fuzz
# targets; tools/fuzz.sh configures, builds and runs them.
option(DORNAVEY_FUZZ "Build the libFuzzer targets of tests/fuzz/ (clang only)" OFF)
if(DORNAVEY_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "Fuzzing needs clang and its libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++.")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
