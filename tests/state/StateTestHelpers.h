#pragma once

#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

/** Building and reading the state blocks and trees the state tests feed to the processor. */
namespace StateTestHelpers
{
    juce::MemoryBlock saveState (TalEqualizerAudioProcessor& processor);
    void restoreState (TalEqualizerAudioProcessor& processor, const juce::MemoryBlock& block);

    /** A well-formed host block around any text. */
    juce::MemoryBlock makeBlock (const juce::String& xmlText);

    /** The XML of a processor's host block. */
    std::unique_ptr<juce::XmlElement> readBlockXml (const juce::MemoryBlock& block);

    /** A fresh instance's state with its "bands" node replaced by this XML. */
    juce::String stateWithBands (const juce::String& bandsXml);

    float plainValue (TalEqualizerAudioProcessor& processor, const char* parameterId);

    /** Every field bit for bit, named in the failure message. */
    ::testing::AssertionResult sameBand (const BandSettings& actual, const BandSettings& expected);

    BandSettings makeBand (BandType type, BandMode mode, float frequency, float gain, float q);

    /** A temporary folder that is removed when the test ends. */
    class ScopedTemporaryFolder
    {
    public:
        ScopedTemporaryFolder();
        ~ScopedTemporaryFolder();
        const juce::File& get() const noexcept { return folder; }

    private:
        juce::File folder;
        JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryFolder)
    };
} // namespace StateTestHelpers
