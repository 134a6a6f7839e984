#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The menu bar's button: a text pill (with an optional picture before the text) when it has
    text, otherwise an icon on a transparent ground. A pill whose toggle state is on is drawn lit.
*/
class IconButton : public juce::Button
{
public:
    enum class IconKind
    {
        none,
        gear,
        undoArrow,
        redoArrow
    };

    explicit IconButton (const juce::String& buttonName);

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    /** Takes ownership; may be null. */
    void setIcon (std::unique_ptr<juce::Drawable> newIcon);
    const juce::Drawable* getIcon() const noexcept { return icon.get(); }

    //==============================================================================
    // Set directly by the owner, which repaints.
    IconKind iconKind = IconKind::none;
    bool hasFixedIconSize = false;
    float fixedIconWidth = 0.0f;
    float fixedIconHeight = 0.0f;
    bool roundHoverBackground = true;
    bool showHoverBackground = true;

    /** An ending of the text drawn whatever the text's length: the preset button's menu mark. */
    juce::String keptEnding;

    bool keyPressed (const juce::KeyPress&) override;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void paintTextPill (juce::Graphics&, bool highlighted, bool down);
    void paintIcon (juce::Graphics&, bool highlighted, bool down);
    void paintGear (juce::Graphics&, juce::Rectangle<float> area);
    void paintArrowTile (juce::Graphics&, juce::Rectangle<float> area, bool highlighted, bool down);

    /** A colour with its alpha scaled for a disabled button. */
    juce::Colour dimmed (juce::Colour) const;

    juce::Rectangle<float> fittedIconBounds (juce::Rectangle<float> area, float defaultFraction) const;

    juce::String text;
    std::unique_ptr<juce::Drawable> icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
