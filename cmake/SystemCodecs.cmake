# Debian's JUCE strips the bundled zlib, libpng, libjpeg and FLAC sources, so they are linked from
# the system there. Elsewhere (MSVC, upstream JUCE) the bundled code is compiled in and this
# target stays empty.
add_library (taleq_system_codecs INTERFACE)

if (UNIX AND NOT APPLE)
    find_package (PkgConfig REQUIRED)
    pkg_check_modules (TALEQ_CODECS REQUIRED IMPORTED_TARGET zlib libpng libjpeg flac)
    target_link_libraries (taleq_system_codecs INTERFACE PkgConfig::TALEQ_CODECS)
endif()
