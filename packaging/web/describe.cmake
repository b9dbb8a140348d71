# SPDX-License-Identifier: MIT
# Writes OUTPUT, the script that tells the page and its service worker what this
# build is: the size of each file that the page downloads with a bar (FETCHED),
# as a server that compresses them does not say it, and a version that changes
# whenever any file of the page (FETCHED and PAGE) does.
cmake_minimum_required(VERSION 3.25)
set(sizes "")
set(digests "")
foreach(file IN LISTS FETCHED PAGE)
    get_filename_component(name ${file} NAME)
    file(SHA256 ${file} digest)
    string(APPEND digests "${name} ${digest}\n")
    if(file IN_LIST FETCHED)
        file(SIZE ${file} size)
        string(APPEND sizes "        '${name}': ${size},\n")
    endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${OUTPUT}.new "// SPDX-License-Identifier: MIT
// Written by the build.
self.dornaveyBuild = {
    version: '${version}',
    sizes: {
${sizes}    },
};
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
