# SPDX-License-Identifier: MIT
# For systems that have neither "Cartoonist Simple" nor the stand-ins that Linux
# gets from Debian's font packages: the program carries these, compiled in under
# :/carried-fonts (appearance/fonts.cpp loads them), and ships their licences in
# the folder licences beside itself. Each is cut down at build time to the letters
# of the program's own texts and printable ASCII (subsetfonts.py), a few dozen
# kilobytes of the whole font's hundreds.
function(dornavey_carry_fonts)
    set(font_packages
        fonts-humor-sans /usr/share/fonts/truetype/humor-sans/Humor-Sans.ttf
        fonts-dejavu-extra /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
        fonts-dejavu-extra /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
    )
    set(fonts)
    set(packages)
    while(font_packages)
        list(POP_FRONT font_packages package font)
        if(NOT EXISTS ${font})
            message(FATAL_ERROR "${font} is missing: install Debian's ${package}")
        endif()
        list(APPEND fonts ${font})
        list(APPEND packages ${package})
    endwhile()
    list(REMOVE_DUPLICATES packages)
    foreach(package IN LISTS packages)
        install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME ${package}.txt)
    endforeach()

    # Debian's fonttools is a module of Debian's own Python.
    find_program(DORNAVEY_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    execute_process(COMMAND ${DORNAVEY_FONTTOOLS_PYTHON} -c "import fontTools.subset"
                    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(no_fonttools)
        message(FATAL_ERROR "fontTools is missing: install Debian's python3-fonttools")
    endif()

    # The program's texts are in the sources of the targets it is built from; the
    # script reads those it finds in the source tree and names them in its depfile.
    set(out ${CMAKE_CURRENT_BINARY_DIR}/carried-fonts)
    set(source_lists)
    foreach(target IN ITEMS dornavey dornavey_controls dornavey_platform dornavey-animation)
        set(listed ${out}/${target}-sources.txt)
        file(GENERATE OUTPUT ${listed} CONTENT
             "$<TARGET_PROPERTY:${target},SOURCE_DIR>\n$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,\n>\n")
        list(APPEND source_lists ${listed})
    endforeach()
    set(subset_fonts)
    foreach(font IN LISTS fonts)
        cmake_path(GET font FILENAME name)
        set(subset_font ${out}/${name})
        set_source_files_properties(${subset_font} PROPERTIES QT_RESOURCE_ALIAS ${name} GENERATED TRUE)
        list(APPEND subset_fonts ${subset_font})
    endforeach()
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/subsetfonts.py)
    add_custom_command(OUTPUT ${subset_fonts}
        COMMAND ${DORNAVEY_FONTTOOLS_PYTHON} ${script} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
                "${source_lists}" ${out} ${out}/subset.d ${fonts}
        DEPENDS ${script} ${fonts} ${source_lists}
        DEPFILE ${out}/subset.d
        COMMENT "Cutting the carried fonts down to the program's letters"
        VERBATIM)
    add_custom_target(dornavey_subset_fonts DEPENDS ${subset_fonts})
    add_dependencies(dornavey dornavey_subset_fonts)
    qt_add_resources(dornavey carried_fonts PREFIX /carried-fonts FILES ${subset_fonts})
endfunction()
