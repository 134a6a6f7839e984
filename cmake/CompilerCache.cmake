# Rebuilds on the same machine (CI runs, other checkouts) reuse the compiled JUCE objects. Paths
# are hashed relative to the checkout so that a clone in another folder still hits the cache.
find_program (CCACHE_PROGRAM ccache)
if (CCACHE_PROGRAM)
    # juce_core reads __DATE__ and __TIME__ (for Time::getCompilationDate, which nothing here calls);
    # ccache would otherwise compile it afresh in every build, once per shared-code library.
    set (TALEQ_CCACHE_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" "CCACHE_SLOPPINESS=time_macros" "${CCACHE_PROGRAM}")
    set (CMAKE_C_COMPILER_LAUNCHER ${TALEQ_CCACHE_LAUNCHER})
    set (CMAKE_CXX_COMPILER_LAUNCHER ${TALEQ_CCACHE_LAUNCHER})
endif()
