#include "plugin/PluginProcessor.h"

#include <iostream>

/*  Another program using the same preset folder, as a second host or a plug-in sandbox process
    would: it saves presets over and over through the product's own code, each time with other
    settings, until its time is up or it is killed. The shared preset folder tests run it.

    Usage: PresetWriter BASE_FOLDER SECONDS NAME...
*/
int main (int argc, char** argv)
{
    if (argc < 4)
        return 2;

    juce::ScopedJuceInitialiser_GUI juce;
    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (juce::File (juce::CharPointer_UTF8 (argv[1])));
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 1000.0 * juce::String (argv[2]).getDoubleValue();

    int saves = 0, failures = 0;
    auto band = makeDefaultActiveBand();

    while (juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        for (int i = 3; i < argc; ++i)
        {
            band.gain = (float) (saves % 25 - 12);
            processor.setBand (0, band, false);

            if (! processor.saveUserPreset (juce::CharPointer_UTF8 (argv[i])))
                ++failures;

            if (++saves == 1)
                std::cout << "saving" << std::endl;
        }
    }

    std::cout << saves << " saves, " << failures << " failed" << std::endl;
    return failures == 0 ? 0 : 1;
}
