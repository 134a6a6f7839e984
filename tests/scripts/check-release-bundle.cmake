# Shows that the bundle a user installs is the release configuration: its symbol table has none of
# the functions that VST3 hosting or modal loops bring, while the tests' own library, built from the
# same JUCE, has every one of them, so a renamed function cannot make this pass by accident.
#   cmake -DNM=nm -DBUNDLE_BINARY=<module .so> -DHOSTING_LIBRARY=<static library> -P check-release-bundle.cmake

# runModalLoop is reached from PopupMenu::showMenuAsync, which the menu bar uses, whenever modal
# loops are compiled in; the hosting classes are in the same object file as the rest of
# juce_audio_processors, which the plug-in cannot do without.
set (markers
    "juce::VST3PluginFormat::"
    "juce::VST3PluginInstance::"
    "juce::Component::runModalLoop()"
    "juce::MessageManager::runDispatchLoopUntil(int)")

# Present in every build of the plug-in: without them the symbol table was stripped or unreadable.
set (controls
    "TalEqualizerAudioProcessor::processBlock("
    "juce::Component::enterModalState(")

function (read_symbols file out_var)
    execute_process (COMMAND "${NM}" -C "${file}" OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)

    if (NOT result EQUAL 0)
        message (FATAL_ERROR "${NM} failed on ${file}: ${errors}")
    endif()

    set (${out_var} "${symbols}" PARENT_SCOPE)
endfunction()

read_symbols ("${BUNDLE_BINARY}" bundle)
read_symbols ("${HOSTING_LIBRARY}" hosting)
set (failures "")

foreach (control IN LISTS controls)
    string (FIND "${bundle}" "${control}" at)

    if (at EQUAL -1)
        string (APPEND failures "  the bundle has no ${control}: its symbols cannot be checked\n")
    endif()
endforeach()

foreach (marker IN LISTS markers)
    string (FIND "${bundle}" "${marker}" inBundle)
    string (FIND "${hosting}" "${marker}" inHosting)

    if (NOT inBundle EQUAL -1)
        string (APPEND failures "  the bundle holds ${marker}\n")
    endif()

    if (inHosting EQUAL -1)
        string (APPEND failures "  the hosting library lacks ${marker}, so its absence from the bundle proves nothing\n")
    endif()
endforeach()

if (failures)
    message (FATAL_ERROR "${BUNDLE_BINARY} is not the release configuration:\n${failures}")
endif()

message (STATUS "${BUNDLE_BINARY}: no hosting code, no modal loops")
