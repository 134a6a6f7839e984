# The framework's VST3 client, compiled from a patched copy. At configure time the few framework
# files the client needs are copied from the JUCE modules folder into the build folder and the
# patches in patches/juce are applied to the copies; a target that asks for it (the bundle) then
# compiles the client from there. The patches are unified diffs, applied by CMake itself, so that
# nothing else is needed (a Windows machine may have neither patch nor git). A hunk must match its
# text exactly, once: with another JUCE version the configure stops and names the hunk. Only class
# templates and the client's own code are patched, which no other translation unit instantiates.

set (TALEQ_JUCE_PATCHES_DIR "${PROJECT_SOURCE_DIR}/patches/juce")
set (TALEQ_PATCHED_JUCE_DIR "${PROJECT_BINARY_DIR}/juce-patched")

# Everything the client's translation unit reaches by a relative path sits beside it, and so does
# the module header that reaches one of them too, so that the copy and the framework's folder never
# both provide one header.
set (TALEQ_PATCHED_JUCE_FILES
    juce_audio_plugin_client/juce_audio_plugin_client.h
    juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp
    juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    juce_audio_plugin_client/utility/juce_CheckSettingMacros.h
    juce_audio_plugin_client/utility/juce_CreatePluginFilter.h
    juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h
    juce_audio_plugin_client/utility/juce_IncludeSystemHeaders.h
    juce_audio_plugin_client/utility/juce_LinuxMessageThread.h
    juce_audio_plugin_client/utility/juce_WindowsHooks.h
    juce_audio_processors/format_types/juce_VST3Common.h)

# Replaces the hunk's old text by its new text in the file's content; fails unless it occurs once.
function (_taleq_apply_hunk patch file content_var old new hunk_header)
    set (content "\n${${content_var}}")
    string (FIND "${content}" "\n${old}" at)

    if (at EQUAL -1)
        message (FATAL_ERROR "${patch} does not apply to ${file} (${hunk_header}): the framework is "
                             "not the JUCE version the patch was made for. Update the patch or the framework.")
    endif()

    math (EXPR after_at "${at} + 1")
    string (SUBSTRING "${content}" ${after_at} -1 rest)
    string (FIND "${rest}" "\n${old}" again)

    if (NOT again EQUAL -1)
        message (FATAL_ERROR "${patch}: ${hunk_header} matches ${file} in more than one place")
    endif()

    string (LENGTH "${old}" old_length)
    math (EXPR old_end "${at} + 1 + ${old_length}")
    string (SUBSTRING "${content}" 1 ${at} before)
    string (SUBSTRING "${content}" ${old_end} -1 tail)
    set (${content_var} "${before}${new}${tail}" PARENT_SCOPE)
endfunction()

# Applies every hunk of a unified diff to the copies under root. Paths in the diff are relative to
# the modules folder, with git's a/ and b/ prefixes.
function (_taleq_apply_patch patch root)
    file (READ "${patch}" text)
    string (REPLACE "\r\n" "\n" text "${text}")

    set (file "")
    set (old_left 0)
    set (new_left 0)

    while (NOT text STREQUAL "")
        string (FIND "${text}" "\n" eol)

        if (eol EQUAL -1)
            set (line "${text}")
            set (text "")
        else()
            string (SUBSTRING "${text}" 0 ${eol} line)
            math (EXPR next "${eol} + 1")
            string (SUBSTRING "${text}" ${next} -1 text)
        endif()

        if (old_left GREATER 0 OR new_left GREATER 0)
            # Inside a hunk; diff writes an empty context line as nothing at all.
            set (kind " ")
            set (body "")

            if (NOT line STREQUAL "")
                string (SUBSTRING "${line}" 0 1 kind)
                string (SUBSTRING "${line}" 1 -1 body)
            endif()

            if (kind STREQUAL " ")
                string (APPEND old "${body}\n")
                string (APPEND new "${body}\n")
                math (EXPR old_left "${old_left} - 1")
                math (EXPR new_left "${new_left} - 1")
            elseif (kind STREQUAL "-")
                string (APPEND old "${body}\n")
                math (EXPR old_left "${old_left} - 1")
            elseif (kind STREQUAL "+")
                string (APPEND new "${body}\n")
                math (EXPR new_left "${new_left} - 1")
            elseif (NOT kind STREQUAL "\\")
                message (FATAL_ERROR "${patch}: unexpected line in ${hunk_header}: ${line}")
            endif()

            if (old_left EQUAL 0 AND new_left EQUAL 0)
                _taleq_apply_hunk ("${patch}" "${file}" content "${old}" "${new}" "${hunk_header}")
                file (WRITE "${root}/${file}" "${content}")
            endif()
        elseif (line MATCHES "^\\+\\+\\+ (b/)?([^\t]+)")
            set (file "${CMAKE_MATCH_2}")

            if (NOT EXISTS "${root}/${file}")
                message (FATAL_ERROR "${patch} patches ${file}, which is not among the copied framework files")
            endif()

            file (READ "${root}/${file}" content)
        elseif (line MATCHES "^@@ -[0-9]+(,([0-9]+))? \\+[0-9]+(,([0-9]+))? @@")
            if (file STREQUAL "")
                message (FATAL_ERROR "${patch}: a hunk before any file name")
            endif()

            set (hunk_header "${line}")
            set (old_left 1)
            set (new_left 1)

            if (NOT CMAKE_MATCH_2 STREQUAL "")
                set (old_left ${CMAKE_MATCH_2})
            endif()

            if (NOT CMAKE_MATCH_4 STREQUAL "")
                set (new_left ${CMAKE_MATCH_4})
            endif()

            set (old "")
            set (new "")
        endif()
    endwhile()

    if (old_left GREATER 0 OR new_left GREATER 0)
        message (FATAL_ERROR "${patch}: the last hunk is cut short")
    endif()
endfunction()

# Copies the framework files and applies the patches, rewriting a copy only when its content
# changed, so that configuring again does not rebuild the client.
function (_taleq_prepare_patched_juce modules_dir)
    set (staging "${PROJECT_BINARY_DIR}/juce-patched-staging")
    file (REMOVE_RECURSE "${staging}")

    foreach (relative IN LISTS TALEQ_PATCHED_JUCE_FILES)
        if (NOT EXISTS "${modules_dir}/${relative}")
            message (FATAL_ERROR "The JUCE modules in ${modules_dir} have no ${relative}")
        endif()

        # The framework's files have CRLF line ends; the patches and the copies have LF.
        file (READ "${modules_dir}/${relative}" original)
        string (REPLACE "\r\n" "\n" original "${original}")
        file (WRITE "${staging}/${relative}" "${original}")
        set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${modules_dir}/${relative}")
    endforeach()

    file (GLOB patches CONFIGURE_DEPENDS "${TALEQ_JUCE_PATCHES_DIR}/*.patch")
    list (SORT patches)

    foreach (patch IN LISTS patches)
        _taleq_apply_patch ("${patch}" "${staging}")
        set_property (DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch}")
    endforeach()

    foreach (relative IN LISTS TALEQ_PATCHED_JUCE_FILES)
        get_filename_component (folder "${TALEQ_PATCHED_JUCE_DIR}/${relative}" DIRECTORY)
        file (MAKE_DIRECTORY "${folder}")
        file (COPY_FILE "${staging}/${relative}" "${TALEQ_PATCHED_JUCE_DIR}/${relative}" ONLY_IF_DIFFERENT)
    endforeach()

    file (REMOVE_RECURSE "${staging}")
endfunction()

# The modules folder, found from the client source that the framework's VST3 wrapper target lists.
get_target_property (_taleq_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list (FILTER _taleq_client_sources INCLUDE REGEX "/juce_audio_plugin_client/juce_audio_plugin_client_VST3\\.cpp$")
list (LENGTH _taleq_client_sources _taleq_client_source_count)

if (NOT _taleq_client_source_count EQUAL 1)
    message (FATAL_ERROR "The framework's VST3 client source was not found among the sources of juce_audio_plugin_client_VST3")
endif()

get_filename_component (_taleq_juce_modules_dir "${_taleq_client_sources}" DIRECTORY)
get_filename_component (_taleq_juce_modules_dir "${_taleq_juce_modules_dir}" DIRECTORY)
_taleq_prepare_patched_juce ("${_taleq_juce_modules_dir}")

# Targets that link the VST3 client compile the framework's own file unless they ask for the
# patched one, so a test can still build the client as the framework ships it.
get_target_property (_taleq_all_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list (TRANSFORM _taleq_all_client_sources
      REPLACE "^(.*/juce_audio_plugin_client_VST3\\.cpp)$"
              "$<IF:$<BOOL:$<TARGET_PROPERTY:TALEQ_PATCHED_JUCE_CLIENT>>,${TALEQ_PATCHED_JUCE_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp,\\1>")
set_property (TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${_taleq_all_client_sources}")

# The copy comes before the framework's folder, so the client's angle-bracket include of
# juce_VST3Common.h finds the patched header.
function (taleq_use_patched_juce_client target)
    set_target_properties (${target} PROPERTIES TALEQ_PATCHED_JUCE_CLIENT ON)
    target_include_directories (${target} BEFORE PRIVATE "${TALEQ_PATCHED_JUCE_DIR}")
endfunction()
