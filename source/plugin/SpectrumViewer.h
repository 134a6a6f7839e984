#pragma once

#include "PluginProcessor.h"

/** Someone looking at a processor's spectrum for as long as this lives: the analyser works only
    while there is at least one (an open editor holds one; so does a host watching through the
    `ISpectrumControl` extension).
*/
class SpectrumViewer
{
public:
    explicit SpectrumViewer (TalEqualizerAudioProcessor& p)
        : processor (p)
    {
        processor.addSpectrumViewer();
    }

    ~SpectrumViewer() { processor.removeSpectrumViewer(); }

private:
    TalEqualizerAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (SpectrumViewer)
};
