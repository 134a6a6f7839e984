# The product's sources and the JUCE modules they need, compiled into a static shared-code library
# with the JUCE settings below. The plug-in's own library (TalEqualizer, made by juce_add_plugin)
# is built as users get it; the tests, the benchmarks and the host tool link a second one with
# hosting on, built by taleq_add_hosting_shared_code.
file (GLOB_RECURSE TALEQ_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/source/*.cpp"
    "${PROJECT_SOURCE_DIR}/source/*.h")

function (taleq_configure_shared_code target)
    cmake_parse_arguments (ARG "HOSTING" "" "" ${ARGN})

    if (ARG_HOSTING)
        set (hosting 1)
    else()
        set (hosting 0)
    endif()

    target_sources (${target} PRIVATE ${TALEQ_SOURCES})
    target_include_directories (${target} PUBLIC "${PROJECT_SOURCE_DIR}/source")

    target_compile_definitions (${target}
        PUBLIC
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_VST3_CAN_REPLACE_VST2=0
            JUCE_DISPLAY_SPLASH_SCREEN=0
            JUCE_REPORT_APP_USAGE=0
            JUCE_USE_OGGVORBIS=0
            JUCE_USE_MP3AUDIOFORMAT=0
            JUCE_USE_LAME_AUDIO_FORMAT=0
            JUCE_USE_WINDOWS_MEDIA_FORMAT=0
            JUCE_PLUGINHOST_LADSPA=0
            JUCE_PLUGINHOST_LV2=0
            # The host tool and the host-side tests load the built bundle through JUCE's VST3
            # hosting, and the tests let the message loop run for a while (timers, painting). The
            # plug-in hosts nothing and only ever shows menus and dialogs asynchronously.
            JUCE_PLUGINHOST_VST3=${hosting}
            JUCE_MODAL_LOOPS_PERMITTED=${hosting})

    target_link_libraries (${target}
        PRIVATE
            juce::juce_audio_processors
            juce::juce_dsp
            taleq_system_codecs
        PUBLIC
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)

    # The standalone application's window and audio settings come from here.
    if (Standalone IN_LIST TALEQ_PLUGIN_FORMATS)
        target_link_libraries (${target} PRIVATE juce::juce_audio_utils)
    endif()

    # The user preset folder is found through the Windows shell.
    if (WIN32)
        target_link_libraries (${target} PRIVATE shell32)
    endif()
endfunction()

# The same sources, modules and plug-in identity as the plug-in's library, with hosting on. Only
# the tests, the benchmarks and the host tool link it, so the bundle never carries hosting code.
function (taleq_add_hosting_shared_code target plugin)
    add_library (${target} STATIC)
    taleq_configure_shared_code (${target} HOSTING)
    target_link_libraries (${target} PRIVATE juce::juce_audio_plugin_client_utils)

    # The plug-in's identity and format macros, as juce_add_plugin set them. Read as written rather
    # than through $<TARGET_PROPERTY>, whose transitive evaluation would hide this library's own
    # module definitions.
    get_target_property (plugin_definitions ${plugin} COMPILE_DEFINITIONS)
    list (FILTER plugin_definitions INCLUDE REGEX "^(JucePlugin_|JUCE_SHARED_CODE=|JUCE_STANDALONE_APPLICATION=)")
    target_compile_definitions (${target} PUBLIC ${plugin_definitions})
endfunction()

# Links a test, tool or benchmark against a shared-code library without compiling JUCE again: the
# module sources live in the library only, so consumers take its include paths and JUCE's
# configuration macros rather than linking the module targets themselves.
function (taleq_use_shared_code target library)
    target_link_libraries (${target} PRIVATE ${library})
    target_include_directories (${target} PRIVATE
        $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE
        $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
endfunction()
