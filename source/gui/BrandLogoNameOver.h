#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's badge: the logo, with the maker's name written over it. */
class BrandLogoNameOver : public juce::Component
{
public:
    explicit BrandLogoNameOver (juce::Colour nameColour);

    void paint (juce::Graphics&) override;

    static constexpr const char* makerName = "Wrenfield Audio";

private:
    std::unique_ptr<juce::Drawable> logo;
    const juce::Colour nameColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandLogoNameOver)
};
