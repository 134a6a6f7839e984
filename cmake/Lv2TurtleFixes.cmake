# Run after JUCE's LV2 helper has written the bundle's TTL (cmake -DBUNDLE=<folder> -P ...). Makes
# what JUCE 7.0.5 writes valid against the LV2 specifications (as lv2_validate checks it) and
# complete for hosts:
#   - the maker's e-mail is written as the foaf:mbox URI without its mailto: scheme; Turtle readers
#     stop at that invalid URI, and hosts then miss the plug-in's ports;
#   - the plug-in carries doap:maintainer and doap:release, which belong to a doap:Project;
#   - the plug-in's class is only lv2:Plugin, so hosts would not file it with the equalizers, and its
#     parameters carry no units: hosts show a frequency in Hz, a gain in dB, a time in ms;
#   - the parameters carry lv2:portProperty and pg:group, which belong to ports (their scale points
#     stay; the groups, one per band slot, stay declared);
#   - the scale points of a choice are written at its 0 to 1 value, but LV2 hosts and the plug-in
#     speak its plain value: a band's type, 0 to 5, labels its values 1 to 5 again, its placement
#     (0 to 4) and its slope (0 to 3) likewise;
#   - the UI lists a feature as extension data and extension data as a feature;
#   - the single program becomes a preset with an empty name that selects it, through a property
#     that nothing defines; there is nothing to select, so the preset goes;
#   - the side-chain input's ports (the second input group) are optional but not marked as a
#     side-chain, so a host would take them for main inputs: they get lv2:isSideChain.

# taleq_rewrite (file pattern replacement [pattern replacement ...]); the arguments are read one by
# one, as Turtle's semicolons would split them as a list.
function (taleq_rewrite file)
    file (READ "${file}" text)
    set (fixed "${text}")
    math (EXPR last "${ARGC} - 1")
    foreach (pattern RANGE 1 ${last} 2)
        math (EXPR replacement "${pattern} + 1")
        string (REGEX REPLACE "${ARGV${pattern}}" "${ARGV${replacement}}" fixed "${fixed}")
    endforeach()
    if (NOT fixed STREQUAL text)
        file (WRITE "${file}" "${fixed}")
    endif()
endfunction()

taleq_rewrite ("${BUNDLE}/dsp.ttl"
    "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>"
    "\ta lv2:Plugin ;\n\tdoap:name" "\ta lv2:Plugin , lv2:ParaEQPlugin , doap:Project ;\n\tdoap:name"
    "(\nplug:(output|band[0-9]+(Gain|Threshold|Range))\n\ta lv2:Parameter ;\n)" "\\1\tunits:unit units:db ;\n"
    "(\nplug:band[0-9]+Frequency\n\ta lv2:Parameter ;\n)" "\\1\tunits:unit units:hz ;\n"
    "(\nplug:band[0-9]+(Attack|Release)\n\ta lv2:Parameter ;\n)" "\\1\tunits:unit units:ms ;\n"
    "(\nplug:mix\n\ta lv2:Parameter ;\n)" "\\1\tunits:unit units:pc ;\n"
    "\tlv2:portProperty lv2:enumeration[^;]*;\n" ""
    "\n\tpg:group plug:paramgroup_[A-Za-z0-9_]+ ;" ""
    "(rdfs:label \"Low Shelf\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 1 ;"
    "(rdfs:label \"High Shelf\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 2 ;"
    "(rdfs:label \"High-pass\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 3 ;"
    "(rdfs:label \"Low-pass\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 4 ;"
    "(rdfs:label \"Notch\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 5 ;"
    "(rdfs:label \"Left\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 1 ;"
    "(rdfs:label \"Right\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 2 ;"
    "(rdfs:label \"Mid\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 3 ;"
    "(rdfs:label \"Side\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 4 ;"
    "(rdfs:label \"24 dB/oct\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 1 ;"
    "(rdfs:label \"36 dB/oct\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 2 ;"
    "(rdfs:label \"48 dB/oct\" ;\n\t\trdf:value) [0-9.]+ ;" "\\1 3 ;"
    "(\tpg:group plug:input_group_2 ;\n\t\tlv2:portProperty lv2:connectionOptional) ;" "\\1 , lv2:isSideChain ;")

taleq_rewrite ("${BUNDLE}/ui.ttl"
    "\t\topts:interface ,\n\t\tui:noUserResize ,\n" "\t\topts:interface ,\n"
    "\t\tui:noUserResize ,\n\t\topts:interface ,\n" "\t\tui:noUserResize ,\n")

file (READ "${BUNDLE}/manifest.ttl" manifest)
string (REGEX MATCH "\n<[^>\n]*:preset1>\n" first_preset "${manifest}")
if (first_preset)
    string (FIND "${manifest}" "${first_preset}" cut)
    string (SUBSTRING "${manifest}" 0 ${cut} manifest)
    file (WRITE "${BUNDLE}/manifest.ttl" "${manifest}\n")
endif()
