/*
 * Builds the preset alert windows from a table that gives each kind its title, icon, whether it
 * has a name field, its confirm label and whether it offers Cancel. The constructor looks the kind
 * up, adds the field and buttons, and listens to the component the dialog belongs to. Both the
 * destructor and componentBeingDeleted stop that listening and drop the borrowed look-and-feel, so
 * the dialog holds neither, whichever of the two runs first.
 */
#include "PresetDialog.h"

namespace
{
    const juce::String fieldName { "presetName" };

    struct KindInfo
    {
        PresetDialog::Kind kind;
        const char* title;
        juce::MessageBoxIconType icon;
        bool hasField;
        const char* confirmButton;
        bool hasCancel;
    };

    // One row per Kind, searched in order by infoFor.
    const KindInfo kinds[] = {
        { PresetDialog::Kind::save, "Save Preset", juce::MessageBoxIconType::NoIcon, true, "Save", true },
        { PresetDialog::Kind::rename, "Rename Preset", juce::MessageBoxIconType::NoIcon, true, "Rename", true },
        { PresetDialog::Kind::remove, "Delete Preset?", juce::MessageBoxIconType::WarningIcon, false, "Delete", true },
        { PresetDialog::Kind::overwrite, "Overwrite Preset?", juce::MessageBoxIconType::WarningIcon, false, "Overwrite", true },
        { PresetDialog::Kind::success, "Success", juce::MessageBoxIconType::NoIcon, false, "OK", false },
    };

    const KindInfo& infoFor (PresetDialog::Kind kind)
    {
        for (const auto& info : kinds)
            if (info.kind == kind)
                return info;

        jassertfalse;
        // A kind with no row trips the assertion in debug builds and gets the save row, so callers
        // still receive a valid reference.
        return kinds[0];
    }
} // namespace

//==============================================================================
PresetDialog::PresetDialog (Kind kind, const juce::String& title, const juce::String& message, const juce::String& fieldText,
                            juce::LookAndFeel& dialogLook, juce::Component& belongsTo)
    : AlertWindow (title, message, infoFor (kind).icon), owner (&belongsTo)
{
    // The base-class initialiser already used this lookup for the icon; this one fetches the rest
    // of the row.
    const auto& info = infoFor (kind);

    // Set first, so that the field takes the dialog's font and the layout its sizes.
    setLookAndFeel (&dialogLook);

    if (info.hasField)
    {
        addTextEditor (fieldName, fieldText, "Preset Name:");

        // The window gives its fields the outline of a combo box; these dialogs use their own.
        if (auto* field = getTextEditor (fieldName))
            field->removeColour (juce::TextEditor::outlineColourId);
    }

    // Cancel's result, 0, is also what componentBeingDeleted and the success timer pass to
    // exitModalState, so every forced close reads as a cancel.
    addButton (info.confirmButton, confirmed, juce::KeyPress (juce::KeyPress::returnKey));

    if (info.hasCancel)
        addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The SafePointer owner lets the destructor skip unregistering once the component is gone.
    belongsTo.addComponentListener (this);
}

PresetDialog::~PresetDialog()
{
    if (owner != nullptr)
        owner->removeComponentListener (this);

    setLookAndFeel (nullptr);
}

juce::String PresetDialog::getEnteredName() const
{
    // Only the save and rename kinds add this field.
    if (auto* field = getTextEditor (fieldName))
        return field->getText().trim();

    return {};
}

void PresetDialog::open (std::function<void (int)> onClose)
{
    enterModalState (true, juce::ModalCallbackFunction::create (std::move (onClose)), true);
}

juce::String PresetDialog::getTitle (Kind kind)
{
    return infoFor (kind).title;
}

void PresetDialog::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    owner = nullptr;
    // The look is released now rather than left to the destructor, because the dialog is deleted
    // only after its modal state has wound down, which may be later.
    setLookAndFeel (nullptr);

    // A dialog that is not modal (never opened, or already closed) has nothing to exit; 0 makes
    // askThenRun's callback skip onConfirm.
    if (isCurrentlyModal (false))
        exitModalState (0);
}
