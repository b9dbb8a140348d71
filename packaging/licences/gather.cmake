# SPDX-License-Identifier: MIT
# cmake -DQT_SOURCE=<Qt's source> -DQT_PREFIX=<the static Qt built from it>
#       -DPLATFORM=windows|web -DOUTPUT=<folder> -P gather.cmake
# Fills OUTPUT with the licence texts of everything that the statically linked
# program carries besides its own code: Qt (LGPL-3.0, with the GPL-3.0 it builds
# on), the third-party code compiled into the Qt Core, Qt GUI and Qt Widgets
# that QT_PREFIX holds, read from the Qt source's own qt_attribution.json files,
# and the compiler's runtime, from Debian's copyright files.
cmake_minimum_required(VERSION 3.25)
foreach(input QT_SOURCE QT_PREFIX PLATFORM OUTPUT)
    if(NOT ${input})
        message(FATAL_ERROR "gather.cmake needs -D${input}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT}/qt)
foreach(text LGPL-3.0-only GPL-3.0-only)
    configure_file(${QT_SOURCE}/LICENSES/${text}.txt ${OUTPUT}/qt/${text}.txt COPYONLY)
endforeach()

# The features the built Qt was configured with, as its headers define them.
file(GLOB_RECURSE config_headers ${QT_PREFIX}/include/QtCore/*-config*.h ${QT_PREFIX}/include/QtGui/*-config*.h)
set(features "")
foreach(header IN LISTS config_headers)
    file(STRINGS ${header} lines REGEX "^#define QT_FEATURE_[a-z0-9_]+ 1$")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#define QT_FEATURE_([a-z0-9_]+) 1$" "\\1" feature "${line}")
        list(APPEND features ${feature})
    endforeach()
endforeach()
if(NOT features)
    message(FATAL_ERROR "${QT_PREFIX} has no Qt configuration headers")
endif()
list(APPEND features ${PLATFORM})
# Code that only some configurations compile: the entry's Id and what it needs.
# "never" marks what no build here has: other platforms, ARM, Android's tooling,
# and forkfd, which only Unix's QProcess uses (the web page has no QProcess).
set(needs_md4c textmarkdownreader)
set(needs_opengl-headers opengl)
set(needs_opengl-es2-headers opengl)
set(needs_xcb-xinput xcb)
set(needs_vera_font web)
set(needs_dejayvu web)
set(needs_android-native-style never)
set(needs_android-gradle-wrapper never)
set(needs_qeventdispatcher_cf never)
set(needs_cocoa-platform-plugin never)
set(needs_pixman never)
set(needs_forkfd never)

# A folder of src/3rdparty that Qt builds as a library of its own is in the
# program when that library is in the Qt.
function(bundled_library_missing folder result)
    set(${result} FALSE PARENT_SCOPE)
    if(EXISTS ${folder}/CMakeLists.txt)
        file(STRINGS ${folder}/CMakeLists.txt add REGEX "^qt_internal_add_3rdparty_library\\(Bundled")
        if(add)
            string(REGEX REPLACE "^qt_internal_add_3rdparty_library\\((Bundled[A-Za-z0-9]+).*" "\\1" name "${add}")
            if(NOT EXISTS ${QT_PREFIX}/lib/libQt6${name}.a)
                set(${result} TRUE PARENT_SCOPE)
            endif()
        endif()
    endif()
endfunction()

function(json_or_empty result json)
    string(JSON value ERROR_VARIABLE missing GET "${json}" ${ARGN})
    if(missing)
        set(value "")
    endif()
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

set(index "")
file(GLOB_RECURSE attributions ${QT_SOURCE}/src/qt_attribution.json)
list(SORT attributions)
foreach(attribution IN LISTS attributions)
    cmake_path(GET attribution PARENT_PATH folder)
    file(READ ${attribution} json)
    string(JSON type TYPE "${json}")
    if(type STREQUAL "OBJECT")
        set(json "[${json}]")
    endif()
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON entry GET "${json}" ${i})
        json_or_empty(id "${entry}" Id)
        json_or_empty(module "${entry}" QDocModule)
        if(NOT module MATCHES "^qt(core|gui|widgets)$")
            continue()
        endif()
        if(DEFINED needs_${id} AND NOT "${needs_${id}}" IN_LIST features)
            continue()
        endif()
        # Vulkan's entries (its memory allocator, its registry) come only with Vulkan.
        if(id MATCHES "^[Vv]ulkan" AND NOT vulkan IN_LIST features)
            continue()
        endif()
        bundled_library_missing(${folder} missing)
        if(missing)
            continue()
        endif()

        json_or_empty(name "${entry}" Name)
        json_or_empty(version "${entry}" Version)
        json_or_empty(licence "${entry}" License)
        json_or_empty(copyright "${entry}" Copyright)
        json_or_empty(usage "${entry}" QtUsage)
        if(version)
            string(APPEND name " ${version}")
        endif()
        set(text "${name}\n${usage}\n\nLicence: ${licence}\n\n${copyright}\n")
        json_or_empty(files "${entry}" LicenseFiles)
        if(files)
            string(JSON files_count LENGTH "${files}")
            math(EXPR files_last "${files_count} - 1")
            set(file_list "")
            foreach(j RANGE ${files_last})
                string(JSON file GET "${files}" ${j})
                list(APPEND file_list ${file})
            endforeach()
        else()
            json_or_empty(file_list "${entry}" LicenseFile)
        endif()
        foreach(file IN LISTS file_list)
            if(NOT EXISTS ${folder}/${file})
                message(FATAL_ERROR "${attribution} names ${file}, which is not there")
            endif()
            file(READ ${folder}/${file} licence_text)
            string(APPEND text "\n${licence_text}")
        endforeach()
        file(WRITE ${OUTPUT}/qt/${id}.txt "${text}")
        string(APPEND index "qt/${id}.txt: ${name} (${licence})\n")
    endforeach()
endforeach()

# The compiler's runtime, linked into the program.
if(PLATFORM STREQUAL "windows")
    set(runtime
        "mingw-w64.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright=the MinGW-w64 runtime and winpthreads"
        "gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright=libgcc and libstdc++, with the GCC Runtime Library Exception")
elseif(PLATFORM STREQUAL "web")
    set(runtime
        "emscripten.txt=/usr/share/doc/emscripten/copyright=Emscripten's runtime, libc++, libc++abi, compiler-rt and the rest it compiles in"
        "musl.txt=/usr/share/emscripten/system/lib/libc/musl/COPYRIGHT=musl, Emscripten's C library")
else()
    message(FATAL_ERROR "PLATFORM is windows or web, not ${PLATFORM}")
endif()
foreach(row IN LISTS runtime)
    string(REPLACE "=" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 source)
    list(GET row 2 what)
    configure_file(${source} ${OUTPUT}/${name} COPYONLY)
    string(APPEND index "${name}: ${what}\n")
endforeach()

file(WRITE ${OUTPUT}/README.txt
    "Dornavey Animation is free software under the Expat (MIT) licence, in\n"
    "dornavey-animation.txt. The program is linked with Qt, under the GNU Lesser\n"
    "General Public License version 3 (qt/LGPL-3.0-only.txt, which builds on\n"
    "qt/GPL-3.0-only.txt). Its whole source, with the scripts that build Qt and\n"
    "the program, is public at https://dornavey.example.org/, and its README says\n"
    "how to build it against a changed Qt. This folder holds the licences of\n"
    "everything the program carries:\n\n"
    "dornavey-animation.txt: the program, its drawings and its sounds\n"
    "fonts-*.txt: the fonts it carries\n"
    "qt/LGPL-3.0-only.txt, qt/GPL-3.0-only.txt: Qt\n"
    "${index}")
