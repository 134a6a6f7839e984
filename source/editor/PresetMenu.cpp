/*
 * Implements the MenuBar's preset work: opening the preset popup, acting on the chosen item, and
 * the save, rename, delete and overwrite dialogs with their success messages and the short saved
 * note. Every question dialog goes through askThenRun, whose callback checks that the bar and the
 * dialog still exist before it passes the typed name on. Confirmations chain: saving or renaming
 * onto a taken name opens an overwrite question, and confirming that does the work. Names are
 * checked through PresetNaming against the processor's user list, read afresh at each step, and
 * menu ids are turned back into actions by PresetMenuIds.
 */
#include "MenuBar.h"

#include "PresetDialog.h"
#include "PresetMenuContent.h"
#include "PresetMenuIds.h"
#include "PresetNaming.h"
#include "state/PresettableProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    juce::String quoted (const juce::String& name)
    {
        return "\"" + name + "\"";
    }

    namespace Messages
    {
        juce::String deleteQuestion (const juce::String& name) { return "Are you sure you want to delete " + quoted (name) + "?"; }
        juce::String overwriteQuestion (const juce::String& name) { return "A preset named " + quoted (name) + " already exists.\nDo you want to overwrite it?"; }
        juce::String saved (const juce::String& name) { return "Saved " + quoted (name); }
        juce::String renamed (const juce::String& oldName, const juce::String& newName) { return "Preset " + quoted (oldName) + " was renamed to " + quoted (newName) + "."; }
        juce::String deleted (const juce::String& name) { return "Preset " + quoted (name) + " has been deleted."; }
    } // namespace Messages

    const juce::String successTitle { "Success" };

    /** Opens a question or name dialog of the menu bar. onConfirm runs only when the dialog is
        confirmed while the menu bar still exists; it gets the name typed into the field, if any.
        The dialog belongs to the preset button, which the bar destroys before its look-and-feels,
        so a dialog still open when the editor closes lets go of the dialog look in time.
    */
    void askThenRun (MenuBar& bar, PresetDialog::Kind kind, const juce::String& message, const juce::String& fieldText,
                     juce::LookAndFeel& lookAndFeel, juce::Component& belongsTo,
                     std::function<void (MenuBar&, const juce::String& enteredName)> onConfirm)
    {
        // A raw new with no owner here: opening the dialog hands its lifetime to the modal
        // manager.
        auto* dialog = new PresetDialog (kind, PresetDialog::getTitle (kind), message, fieldText, lookAndFeel, belongsTo);
        // Sized and centred before opening, so it shows at its final place.
        bar.fitDialogToEditor (*dialog);

        dialog->open ([safeBar = juce::Component::SafePointer<MenuBar> (&bar),
                       safeDialog = juce::Component::SafePointer<PresetDialog> (dialog),
                       onConfirm = std::move (onConfirm)] (int result) {
            // Any result but 1 (Cancel, Escape or a forced close) stops here.
            if (result != PresetDialog::confirmed || safeBar == nullptr || safeDialog == nullptr)
                return;

            // Kinds without a field pass an empty string, which the overwrite and delete callbacks
            // ignore.
            onConfirm (*safeBar, safeDialog->getEnteredName());
        });
    }

    /** The size a component appears with in its top-level window, through every transform. */
    juce::Rectangle<int> getSizeAtTopLevel (const juce::Component& component)
    {
        auto area = component.getLocalBounds().toFloat();

        // For each ancestor the area is moved by that component's position in its parent and then
        // through its transform, so scaling anywhere up the chain shows. A 400x300 component
        // inside a parent scaled by 0.5 comes out 200x150.
        for (auto* c = &component; c != nullptr; c = c->getParentComponent())
            area = (area + c->getPosition().toFloat()).transformedBy (c->getTransform());

        // Only the size is used by callers, so the origin is dropped.
        return area.getSmallestIntegerContainer().withZeroOrigin();
    }
} // namespace

//==============================================================================
void MenuBar::showPresetMenu()
{
    const auto barHeight = (float) getHeight();
    // The menu's item sizes follow the bar height, so the menu grows and shrinks with the bar.
    menuLookAndFeel.setSizesFromBarHeight (barHeight);

    // The menu is built anew on each opening; showMenuAsync returns at once, and the SafePointer
    // drops a result that arrives after the bar is gone.
    PresetMenuContent::create (processor, menuLookAndFeel)
        .showMenuAsync (PresetMenuContent::makeOptions (presetButton, barHeight),
                        [safeThis = SafePointer<MenuBar> (this)] (int result) {
                            if (safeThis != nullptr)
                                safeThis->handlePresetMenuResult (result);
                        });
}

void MenuBar::handlePresetMenuResult (int result)
{
    using PresetMenuIds::Action;

    // The lists are read again: files may have come or gone while the menu was open.
    const auto choice = PresetMenuIds::decode (result);

    // A dismissed menu or an unknown id.
    if (choice.action == Action::none)
        return;

    if (choice.action == Action::loadFactory)
    {
        const auto names = processor.getFactoryPresetNames();

        // An index no longer inside the list does nothing.
        if (choice.index < names.size())
        {
            processor.loadFactoryPreset (names[choice.index]);
            updatePresetButtonText();
        }

        return;
    }

    // Every action past here concerns a user preset.
    const auto names = processor.getUserPresetNames();

    if (choice.index >= names.size())
        return;

    // The reference points into the local names array, which lives until the function returns; the
    // dialogs copy the name into their lambdas.
    const auto& name = names.getReference (choice.index);

    switch (choice.action)
    {
        case Action::loadUser:
            // The button text changes only when the load succeeded.
            if (processor.loadUserPreset (name))
                updatePresetButtonText();
            break;

        case Action::renameUser:
            showRenamePresetDialog (name);
            break;

        case Action::deleteUser:
            showDeletePresetDialog (name);
            break;

        // Listed so that the switch covers every enumerator; both were handled above.
        case Action::none:
        case Action::loadFactory:
            break;
    }
}

//==============================================================================
void MenuBar::showSavePresetDialog()
{
    askThenRun (*this, PresetDialog::Kind::save, "Enter a name:", getDefaultSaveName(), dialogLookAndFeel, presetButton,
                [] (MenuBar& bar, const juce::String& name) { bar.savePresetWithConfirmation (name); });
}

void MenuBar::savePresetWithConfirmation (const juce::String& name)
{
    // An empty or all-space name does nothing and opens no further dialog.
    const auto trimmed = name.trim();

    if (trimmed.isEmpty())
        return;

    // Shared by both branches below; the button text and the saved note change only when saving
    // succeeded.
    const auto save = [] (MenuBar& bar, const juce::String& presetName) {
        if (bar.processor.saveUserPreset (presetName))
        {
            bar.updatePresetButtonText();
            bar.showSavedNote (presetName);
        }
    };

    // isTaken ignores case, so saving "bass" while "Bass" is listed asks first; confirming saves
    // under the typed "bass".
    if (userPresetExists (trimmed))
        askThenRun (*this, PresetDialog::Kind::overwrite, Messages::overwriteQuestion (trimmed), {}, dialogLookAndFeel, presetButton,
                    [save, trimmed] (MenuBar& bar, const juce::String&) { save (bar, trimmed); });
    else
        save (*this, trimmed);
}

//==============================================================================
void MenuBar::showRenamePresetDialog (const juce::String& name)
{
    askThenRun (*this, PresetDialog::Kind::rename, "Enter a new name:", name, dialogLookAndFeel, presetButton,
                [name] (MenuBar& bar, const juce::String& newName) { bar.renamePresetWithConfirmation (name, newName); });
}

void MenuBar::renamePresetWithConfirmation (const juce::String& oldName, const juce::String& newName)
{
    const auto from = oldName.trim();
    const auto to = newName.trim();

    // Renaming a preset to itself, including a change of letter case only such as "Lead" to
    // "lead", does nothing.
    if (from.isEmpty() || to.isEmpty() || PresetNaming::isSamePreset (from, to))
        return;

    // A name held by another preset leads to the overwrite question, whose confirmation replaces
    // that preset through replacePresetByRename.
    if (userPresetExists (to))
    {
        askThenRun (*this, PresetDialog::Kind::overwrite, Messages::overwriteQuestion (to), {}, dialogLookAndFeel, presetButton,
                    [from, to] (MenuBar& bar, const juce::String&) { bar.replacePresetByRename (from, to); });
        return;
    }

    if (processor.renameUserPreset (from, to))
    {
        updatePresetButtonText();
        showSuccessMessage (successTitle, Messages::renamed (from, to));
    }
}

void MenuBar::replacePresetByRename (const juce::String& oldName, const juce::String& newName)
{
    // The preset being replaced is parked under a free name first, so that a failed rename can
    // put it back instead of losing it.
    const auto backup = PresetNaming::makeBackupName (processor.getUserPresetNames(), newName);

    // If the target cannot be moved aside, nothing has changed and nothing more is tried.
    if (! processor.renameUserPreset (newName, backup))
        return;

    // Example: renaming "A" onto "B" moves "B" to "B__backup", then "A" to "B", then deletes
    // "B__backup". If the second step fails, "B__backup" goes back to "B".
    if (processor.renameUserPreset (oldName, newName))
    {
        processor.deleteUserPreset (backup);
        updatePresetButtonText();
        showSuccessMessage (successTitle, Messages::renamed (oldName, newName));
    }
    else
    {
        processor.renameUserPreset (backup, newName);
    }
}

//==============================================================================
void MenuBar::showDeletePresetDialog (const juce::String& name)
{
    askThenRun (*this, PresetDialog::Kind::remove, Messages::deleteQuestion (name), {}, dialogLookAndFeel, presetButton,
                [name] (MenuBar& bar, const juce::String&) {
                    if (bar.processor.deleteUserPreset (name))
                    {
                        bar.updatePresetButtonText();
                        bar.showSuccessMessage (successTitle, Messages::deleted (name));
                    }
                });
}

void MenuBar::showSuccessMessage (const juce::String& title, const juce::String& message)
{
    // The success kind has only an OK button.
    auto* dialog = new PresetDialog (PresetDialog::Kind::success, title, message, {}, dialogLookAndFeel, presetButton);
    fitDialogToEditor (*dialog);
    // There is nothing to do when it closes.
    dialog->open ([] (int) {});

    // Closed as if dismissed, unless the user or the editor closed it first.
    juce::Timer::callAfterDelay (successMessageMilliseconds, [safeDialog = juce::Component::SafePointer<PresetDialog> (dialog)] {
        // A dialog the user already closed is either deleted (null) or no longer modal, and is
        // left alone.
        if (safeDialog != nullptr && safeDialog->isCurrentlyModal (false))
            safeDialog->exitModalState (0);
    });
}

void MenuBar::showSavedNote (const juce::String& name)
{
    savedNote.setText (Messages::saved (name), juce::dontSendNotification);
    savedNote.setVisible (true);
    // Raised above its siblings without taking keyboard focus.
    savedNote.toFront (false);

    // Only the last note's timer hides it, so a second save keeps its note up for the full time.
    const auto shown = ++savedNotesShown;
    // Save at time 0 (shown 1) and again one second later (shown 2): the first timer finds 2 and
    // leaves the note; only the second hides it.
    juce::Timer::callAfterDelay (savedNoteMilliseconds, [safeThis = SafePointer<MenuBar> (this), shown] {
        if (safeThis != nullptr && safeThis->savedNotesShown == shown)
            safeThis->savedNote.setVisible (false);
    });
}

//==============================================================================
void MenuBar::fitDialogToEditor (juce::Component& window)
{
    // The editor is preferred so that dialogs fit the plugin's own area; a bar outside any editor
    // uses its top-level window instead.
    juce::Component* reference = findParentComponentOfClass<juce::AudioProcessorEditor>();

    if (reference == nullptr)
        reference = getTopLevelComponent();

    const auto referenceSize = getSizeAtTopLevel (*reference);
    const auto width = juce::jmin (window.getWidth(), referenceSize.getWidth());
    // The height is at least 175 but never more than the editor's: a 500x120 dialog over an editor
    // appearing as 400x300 becomes 400x175.
    const auto height = juce::jmin (juce::jmax (window.getHeight(), 175), referenceSize.getHeight());

    window.setSize (width, height);

    // AlertWindow is a TopLevelWindow, so the preset dialogs take this branch; other components
    // are centred on the reference's centre, converted into their parent's coordinates, or left in
    // screen coordinates when they have no parent.
    if (auto* topLevel = dynamic_cast<juce::TopLevelWindow*> (&window))
    {
        topLevel->centreAroundComponent (reference, width, height);
    }
    else
    {
        const auto centre = reference->localPointToGlobal (reference->getLocalBounds().getCentre());
        window.setCentrePosition (window.getParentComponent() != nullptr ? window.getParentComponent()->getLocalPoint (nullptr, centre) : centre);
    }
}

juce::String MenuBar::getDefaultSaveName() const
{
    // A loaded user preset offers its own name, so saving again leads to the overwrite question; a
    // factory preset or a blank name gets a free name such as "MyPreset1" when "MyPreset" is
    // taken.
    if (processor.isCurrentPresetUser())
    {
        const auto current = processor.getCurrentPresetName().trim();

        if (current.isNotEmpty())
            return current;
    }

    return makeUniquePresetName (PresetNaming::defaultBase);
}

juce::String MenuBar::makeUniquePresetName (const juce::String& base) const
{
    return PresetNaming::makeUniqueName (processor.getUserPresetNames(), base);
}

bool MenuBar::userPresetExists (const juce::String& name) const
{
    // Reads the processor's list afresh on each call, so files that came or went in between count.
    return PresetNaming::isTaken (processor.getUserPresetNames(), name);
}
