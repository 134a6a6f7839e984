# The formats the plug-in is built in. Linux hosts such as Ardour, Qtractor and Carla prefer LV2,
# and the standalone application lets a user try the equalizer without a DAW. The Windows build
# ships the VST3 alone; the sanitizer builds only need the processor.
set (TALEQ_PLUGIN_FORMATS VST3)
if (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT TALEQ_FUZZ AND NOT TALEQ_TSAN)
    list (APPEND TALEQ_PLUGIN_FORMATS LV2 Standalone)
endif()

# The LV2 URI names the plug-in in every saved LV2 session: it must never change.
set (TALEQ_LV2_URI "https://www.wrenfield-audio.com/plugins/tal-equalizer")

function (taleq_configure_formats target)
    if (LV2 IN_LIST TALEQ_PLUGIN_FORMATS)
        # Debian's JUCE defines the URI as the plug-in's name when it is not defined before the LV2
        # client includes the header that JUCE writes it into; given here, the header's value holds.
        target_compile_definitions (${target}_LV2 PRIVATE JucePlugin_LV2URI="${TALEQ_LV2_URI}")
        add_custom_command (TARGET ${target}_LV2 POST_BUILD
            COMMAND "${CMAKE_COMMAND}" "-DBUNDLE=$<TARGET_FILE_DIR:${target}_LV2>"
                    -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Lv2TurtleFixes.cmake"
            VERBATIM)
    endif()
    if (Standalone IN_LIST TALEQ_PLUGIN_FORMATS)
        # JUCE loads libjack at run time, so the application still starts (on ALSA) where JACK
        # is not installed; only its headers are needed to build.
        target_compile_definitions (${target} PUBLIC JUCE_JACK=1)
    endif()
endfunction()
