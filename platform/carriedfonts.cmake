# For systems that have neither "Cartoonist Simple" nor the stand-ins that Linux
# gets from Debian's font packages: the program carries these, compiled in under
# :/carried-fonts (platform/fonts.cpp loads them), and ships their licences in
# the folder licences beside itself.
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
        cmake_path(GET font FILENAME name)
        set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS ${name})
        list(APPEND fonts ${font})
        list(APPEND packages ${package})
    endwhile()
    list(REMOVE_DUPLICATES packages)
    foreach(package IN LISTS packages)
        install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME ${package}.txt)
    endforeach()
    qt_add_resources(dornavey carried_fonts PREFIX /carried-fonts FILES ${fonts})
endfunction()
