#pragma once

#include "state/PresettableProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Shared by the editor tests: a processor stand-in, clicks, waiting and snapshots. */
namespace EditorTestHelpers
{
    /** A PresettableProcessor whose answers the test sets. */
    struct FakePresetProcessor : PresettableProcessor
    {
        juce::StringArray getFactoryPresetNames() const override { return factoryNames; }
        juce::StringArray getUserPresetNames() const override { return {}; }
        void loadFactoryPreset (const juce::String& name) override { displayName = name; }
        bool saveUserPreset (const juce::String&) override { return false; }
        bool loadUserPreset (const juce::String&) override { return false; }
        bool deleteUserPreset (const juce::String&) override { return false; }
        bool renameUserPreset (const juce::String&, const juce::String&) override { return false; }
        juce::String getCurrentPresetName() const override { return displayName; }
        juce::String getCurrentPresetDisplayName() const override { return displayName; }
        bool isCurrentPresetUser() const override { return false; }
        bool canUndo() const override { return undoable; }
        bool canRedo() const override { return redoable; }
        juce::String getUndoDescription() const override { return undoable ? undoName : juce::String(); }
        juce::String getRedoDescription() const override { return redoable ? redoName : juce::String(); }
        void undo() override { ++undoCalls; }
        void redo() override { ++redoCalls; }
        CompareSlot getActiveCompareSlot() const override { return activeSlot; }
        void switchCompareSlot() override { activeSlot = otherCompareSlot (activeSlot); }
        void copyToOtherCompareSlot() override { ++copyCalls; }
        ResponseDesign getResponseDesign() const override { return response; }
        void chooseResponseDesign (ResponseDesign design) override { response = design; }

        juce::StringArray factoryNames { "Vocal Tuck" };
        juce::String displayName { "Presets" };
        bool undoable = false, redoable = false;
        juce::String undoName { "Edit Band" }, redoName { "Move Band" };
        int undoCalls = 0, redoCalls = 0;
        CompareSlot activeSlot = CompareSlot::a;
        int copyCalls = 0;
        ResponseDesign response = ResponseDesign::classic;
    };

    /** For a menu bar whose display-size settings are neither read nor written. */
    inline const juce::File noSettingsFolder;

    /** A left-button press and release in the middle of the component, as the mouse gives them. */
    void click (juce::Component&);

    /** Lets timers, asynchronous calls and painting run for a while. */
    void runMessageLoop (int milliseconds);

    /** Writes an image to tests/snapshots in the build folder; returns the file. */
    juce::File writeSnapshot (const juce::Image&, const juce::String& fileName);

    /** The top-level pop-up menu window currently shown, if any. */
    juce::Component* findOpenMenuWindow();

    /** Runs the message loop until a pop-up menu window shows, at most for the given time. Taken
        at once, since a menu closes itself when another program's window takes the focus.
    */
    juce::Component* waitForMenuWindow (int milliseconds);

    juce::String downArrowSuffix();

    /** While it lives, the desktop has a single display with this usable area, so that a size
        test sees the screen it assumes whatever display the tests run on.
    */
    class ScopedUsableArea
    {
    public:
        explicit ScopedUsableArea (juce::Rectangle<int> userArea);
        ~ScopedUsableArea();

    private:
        juce::Array<juce::Displays::Display> realDisplays;
        JUCE_DECLARE_NON_COPYABLE (ScopedUsableArea)
    };
} // namespace EditorTestHelpers
