# SPDX-License-Identifier: MIT
# Writes OUTPUT, the script that tells the page and its service worker what this
# build is: the size of each file that the page downloads with a bar (FETCHED),
# as a server that compresses them does not say it; the page's own files, by
# their names in the site (PAGE), which the service worker keeps; and a version
# that changes whenever any file of the page (FETCHED, FILES and INDEX) does.
# Writes INDEX, the page, to INDEX_OUTPUT with the files it names named by that
# version.
cmake_minimum_required(VERSION 3.25)
set(sizes "")
set(digests "")
foreach(file IN LISTS FETCHED FILES INDEX)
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
list(TRANSFORM PAGE REPLACE "@version@" "${version}")
list(TRANSFORM PAGE REPLACE "(.+)" "        '\\1',\n")
list(JOIN PAGE "" page)
file(WRITE ${OUTPUT}.new "// SPDX-License-Identifier: MIT
// Written by the build.
self.dornaveyBuild = {
    version: '${version}',
    sizes: {
${sizes}    },
    page: [
${page}    ],
};
")
configure_file(${INDEX} ${INDEX_OUTPUT} @ONLY)
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
