#include "DialogLookAndFeel.h"

#include "DialogLayout.h"
#include "MenuBarPalette.h"
#include "TextPill.h"

namespace
{
    // The framework's own colour ids, so the alert window, its text fields and buttons take them.
    const struct
    {
        int id;
        juce::Colour MenuBarPalette::*colour;
    } colourIds[] = {
        { juce::AlertWindow::backgroundColourId, &MenuBarPalette::dialogBackground },
        { juce::AlertWindow::textColourId, &MenuBarPalette::dialogText },
        { juce::TextEditor::backgroundColourId, &MenuBarPalette::textFieldBackground },
        { juce::TextEditor::textColourId, &MenuBarPalette::textFieldText },
        { juce::TextEditor::highlightedTextColourId, &MenuBarPalette::textFieldHighlightedText },
        { juce::TextEditor::outlineColourId, &MenuBarPalette::textFieldOutline },
        { juce::TextEditor::focusedOutlineColourId, &MenuBarPalette::textFieldFocusedOutline },
        { juce::TextButton::buttonColourId, &MenuBarPalette::dialogButton },
        { juce::TextButton::buttonOnColourId, &MenuBarPalette::dialogButtonOn },
        { juce::TextButton::textColourOffId, &MenuBarPalette::dialogButtonText },
        { juce::TextButton::textColourOnId, &MenuBarPalette::dialogButtonText },
    };

    constexpr float boxCornerSize = 5.0f;

    /** The window keeps its message only in the description it gives accessibility clients. */
    juce::String messageOf (const juce::AlertWindow& alert)
    {
        return alert.getDescription().fromFirstOccurrenceOf (alert.getName() + ". ", false, false);
    }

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
    for (const auto& entry : colourIds)
        setColour (entry.id, getMenuBarPalette().*(entry.colour));
}

void DialogLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The same pill as the menu bar's text buttons.
    const auto& palette = getMenuBarPalette();
    drawTextPill (g, button.getWidth(), button.getHeight(), palette.pillFillFor (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown), palette.pillOutline);
}

juce::Font DialogLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (juce::jmin (0.9f * (float) buttonHeight, 16.0f), juce::Font::bold);
}

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                      const juce::Rectangle<int>& textArea, juce::TextLayout&)
{
    // The window places its buttons by their text widths; these dialogs want them in fixed
    // proportions of whatever size the editor gave the window.
    const auto buttons = findButtons (alert);
    const auto placed = DialogLayout::getButtonBounds (alert.getWidth(), alert.getHeight(), buttons.size());

    for (size_t i = 0; i < placed.size(); ++i)
    {
        buttons[(int) i]->setBounds (placed[i]);
        buttons[(int) i]->setColour (juce::TextButton::buttonColourId, getMenuBarPalette().placedDialogButton);
    }

    const auto& palette = getMenuBarPalette();
    const auto bounds = alert.getLocalBounds().toFloat();
    g.setGradientFill (juce::ColourGradient::vertical (palette.dialog.from, 0.0f, palette.dialog.to, bounds.getHeight()));
    g.fillRoundedRectangle (bounds, boxCornerSize);
    g.setColour (palette.dialogOutline);
    g.drawRoundedRectangle (bounds, boxCornerSize, 1.0f);

    // The window balances its lines for a warning icon beside them, which these dialogs do not
    // draw; laid out again over the full width, the lines break only where the message does.
    const auto layout = layOutAlertText (alert, (float) textArea.getWidth());
    const auto area = textArea.toFloat();
    layout.draw (g, { area.getX() + (area.getWidth() - layout.getWidth()) * 0.5f,
                      area.getY() + 0.1f * area.getHeight(),
                      layout.getWidth(),
                      layout.getHeight() });
}

juce::TextLayout DialogLookAndFeel::layOutAlertText (juce::AlertWindow& alert, float width)
{
    juce::AttributedString text;
    text.append (alert.getName(), getAlertWindowTitleFont());

    const auto message = messageOf (alert);

    if (message.isNotEmpty())
        text.append ("\n\n" + message, getAlertWindowMessageFont());

    text.setColour (alert.findColour (juce::AlertWindow::textColourId));
    text.setJustification (juce::Justification::centredTop);

    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

juce::Font DialogLookAndFeel::getAlertWindowTitleFont()
{
    return juce::Font (20.0f, juce::Font::bold);
}

juce::Font DialogLookAndFeel::getAlertWindowMessageFont()
{
    return juce::Font (16.0f);
}
