#include "DialogLookAndFeel.h"

#include "DialogLayout.h"
#include "MenuBarColours.h"

namespace
{
    namespace Palette
    {
        const juce::Colour placedButton { 0xFF27374D };
        const juce::Colour boxTop { 0xFF131415 };
        const juce::Colour boxBottom { 0xFF0E0F10 };
        const juce::Colour boxOutline { 0xFFD2E1EB };
    } // namespace Palette

    const struct
    {
        int id;
        juce::uint32 argb;
    } colourTable[] = {
        { juce::AlertWindow::backgroundColourId, 0xFF12161B },
        { juce::AlertWindow::textColourId, 0xDCD2E1EB },
        { juce::TextEditor::backgroundColourId, 0xFF161C22 },
        { juce::TextEditor::textColourId, 0xFFEFF5FF },
        { juce::TextEditor::highlightedTextColourId, 0xFFFFFFFF },
        { juce::TextEditor::outlineColourId, 0xFF384452 },
        { juce::TextEditor::focusedOutlineColourId, 0xFF4EFF24 },
        { juce::TextButton::buttonColourId, 0xFF1C232B },
        { juce::TextButton::buttonOnColourId, 0xFF26303A },
        { juce::TextButton::textColourOffId, 0xFFEFF5FF },
        { juce::TextButton::textColourOnId, 0xFFEFF5FF },
    };

    constexpr float boxCornerSize = 5.0f;

    /** The alert's buttons in the order they were added: the window brings each to the front in
        that order whenever it lays them out.
    */
    juce::Array<juce::TextButton*> findButtons (juce::AlertWindow& alert)
    {
        juce::Array<juce::TextButton*> buttons;

        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.add (button);

        return buttons;
    }
} // namespace

//==============================================================================
DialogLookAndFeel::DialogLookAndFeel()
{
    for (const auto& entry : colourTable)
        setColour (entry.id, juce::Colour (entry.argb));
}

void DialogLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const juce::Rectangle<float> pill (0.5f, 0.5f,
                                       juce::jmax (0.0f, (float) button.getWidth() - 1.0f),
                                       juce::jmax (0.0f, (float) button.getHeight() - 1.0f));

    // The same pill as the menu bar's text buttons.
    g.setColour (MenuBarColours::pillFill (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown));
    g.fillRoundedRectangle (pill, MenuBarColours::pillCorner);

    g.setColour (MenuBarColours::pillOutline);
    g.drawRoundedRectangle (pill, MenuBarColours::pillCorner, 1.0f);
}

juce::Font DialogLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (juce::jmin (0.9f * (float) buttonHeight, 16.0f), juce::Font::bold);
}

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                      const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // The window places its buttons by their text widths; these dialogs want them in fixed
    // proportions of whatever size the editor gave the window.
    const auto buttons = findButtons (alert);
    const auto placed = DialogLayout::getButtonBounds (alert.getWidth(), alert.getHeight(), buttons.size());

    for (size_t i = 0; i < placed.size(); ++i)
    {
        buttons[(int) i]->setBounds (placed[i]);
        buttons[(int) i]->setColour (juce::TextButton::buttonColourId, Palette::placedButton);
    }

    const auto bounds = alert.getLocalBounds().toFloat();
    g.setGradientFill (juce::ColourGradient::vertical (Palette::boxTop, 0.0f, Palette::boxBottom, bounds.getHeight()));
    g.fillRoundedRectangle (bounds, boxCornerSize);
    g.setColour (Palette::boxOutline);
    g.drawRoundedRectangle (bounds, boxCornerSize, 1.0f);

    const auto area = textArea.toFloat();
    textLayout.draw (g, { area.getX() + (area.getWidth() - textLayout.getWidth()) * 0.5f,
                          area.getY() + 0.1f * area.getHeight(),
                          textLayout.getWidth(),
                          textLayout.getHeight() });
}

juce::Font DialogLookAndFeel::getAlertWindowTitleFont()
{
    return juce::Font (20.0f, juce::Font::bold);
}

juce::Font DialogLookAndFeel::getAlertWindowMessageFont()
{
    return juce::Font (16.0f);
}
