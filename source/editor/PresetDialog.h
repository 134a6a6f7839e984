#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One of the preset dialogs: an alert window with its title, message, icon, optional name field
    and buttons, drawn with the dialog look. It closes itself, as if cancelled, when the component
    it belongs to goes away, before the look it borrows from that component's owner does.
*/
class PresetDialog : public juce::AlertWindow,
                     private juce::ComponentListener
{
public:
    enum class Kind
    {
        save,
        rename,
        remove,
        overwrite,
        success
    };

    /** For the save and rename dialogs, fieldText is the name the field starts with. */
    PresetDialog (Kind kind, const juce::String& title, const juce::String& message, const juce::String& fieldText,
                  juce::LookAndFeel& dialogLook, juce::Component& belongsTo);
    ~PresetDialog() override;

    /** The result of the first button, which Return also gives; every Cancel gives 0, as Escape does. */
    static constexpr int confirmed = 1;

    /** The trimmed text of the "presetName" field; empty for dialogs without one. */
    juce::String getEnteredName() const;

    /** Shows the dialog modally with the keyboard focus; it deletes itself when it closes, after
        onClose has had its result.
    */
    void open (std::function<void (int)> onClose);

    static juce::String getTitle (Kind kind);

private:
    void componentBeingDeleted (juce::Component&) override;

    juce::Component::SafePointer<juce::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialog)
};
