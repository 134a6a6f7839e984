# Debian's JUCE strips the bundled zlib, libpng, libjpeg and FLAC sources, so they are linked from
# the system there, and in the Windows cross build from static copies cross-built from Debian's
# source packages (scripts/build-windows-codecs.sh). Elsewhere (MSVC, upstream JUCE) the bundled
# code is compiled in and this target stays empty.
add_library (taleq_system_codecs INTERFACE)

if (UNIX AND NOT APPLE)
    find_package (PkgConfig REQUIRED)
    pkg_check_modules (TALEQ_CODECS REQUIRED IMPORTED_TARGET zlib libpng libjpeg flac)
    target_link_libraries (taleq_system_codecs INTERFACE PkgConfig::TALEQ_CODECS)
elseif (MINGW)
    set (TALEQ_WINDOWS_CODECS_PREFIX "" CACHE PATH "Where scripts/build-windows-codecs.sh installed the cross-built codecs")
    set (TALEQ_WINDOWS_CODEC_LIBRARIES
        "${TALEQ_WINDOWS_CODECS_PREFIX}/lib/libpng16.a"
        "${TALEQ_WINDOWS_CODECS_PREFIX}/lib/libjpeg.a"
        "${TALEQ_WINDOWS_CODECS_PREFIX}/lib/libFLAC.a"
        "${TALEQ_MINGW_SYSROOT}/lib/libz.a")

    foreach (library IN LISTS TALEQ_WINDOWS_CODEC_LIBRARIES)
        if (NOT EXISTS "${library}")
            message (FATAL_ERROR "Missing ${library}: run scripts/build-windows-codecs.sh and pass the "
                                 "prefix it prints as -DTALEQ_WINDOWS_CODECS_PREFIX=...")
        endif()
    endforeach()

    target_include_directories (taleq_system_codecs INTERFACE "${TALEQ_WINDOWS_CODECS_PREFIX}/include")
    # Static FLAC: its headers would otherwise declare every function as imported from a DLL.
    target_compile_definitions (taleq_system_codecs INTERFACE FLAC__NO_DLL)
    target_link_libraries (taleq_system_codecs INTERFACE ${TALEQ_WINDOWS_CODEC_LIBRARIES})
endif()
