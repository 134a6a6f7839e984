#include "XlibSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Editors and menus open real windows here, which a console program must prepare Xlib for.
    initialiseXlibForHosting();

    // Processors, editors and hosted plug-ins expect a message manager, as they would in a host.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
