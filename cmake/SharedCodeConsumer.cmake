# Links a test, tool or benchmark against the shared-code library without compiling JUCE again:
# the module sources live in TalEqualizer only, so consumers take its include paths and JUCE's
# configuration macros rather than linking the module targets themselves.
function (taleq_use_shared_code target)
    target_link_libraries (${target} PRIVATE TalEqualizer)
    target_include_directories (${target} PRIVATE
        $<TARGET_PROPERTY:TalEqualizer,INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE
        $<TARGET_PROPERTY:TalEqualizer,COMPILE_DEFINITIONS>)
endfunction()
