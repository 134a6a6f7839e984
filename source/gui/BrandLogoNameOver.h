#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's badge: the logo's disc with the maker's name on two lines below it, or where the
    name cannot be read at the badge's size, the disc alone.
*/
class BrandLogoNameOver : public juce::Component
{
public:
    explicit BrandLogoNameOver (juce::Colour nameColour);

    void paint (juce::Graphics&) override;

    /** Where the disc and the name are drawn; the name's area is empty when it is left out. */
    juce::Rectangle<float> getLogoArea() const;
    juce::Rectangle<float> getNameArea() const;
    juce::Font getNameFont() const;

    static constexpr const char* makerName = "Wrenfield Audio";

private:
    static juce::StringArray getNameLines();

    std::unique_ptr<juce::Drawable> logo;
    const juce::Colour nameColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandLogoNameOver)
};
