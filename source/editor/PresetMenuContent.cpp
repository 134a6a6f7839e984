/*
 * Builds the preset popup from the processor's current lists and sets where it opens and how large
 * its items are. Factory items take their ids from PresetMenuIds::factoryItem and are ticked only
 * while the current preset is a factory one of that name. Each user preset becomes a submenu whose
 * items, and the click on its name, carry ids from userItem; MenuBar::handlePresetMenuResult
 * decodes the chosen id.
 */
#include "PresetMenuContent.h"

#include "PresetMenuIds.h"
#include "state/PresettableProcessor.h"

namespace PresetMenuContent
{
    juce::PopupMenu create (const PresettableProcessor& processor, juce::LookAndFeel& lookAndFeel)
    {
        using PresetMenuIds::Action;

        const auto current = processor.getCurrentPresetName();
        const auto isUser = processor.isCurrentPresetUser();

        juce::PopupMenu menu;
        menu.setLookAndFeel (&lookAndFeel);
        menu.addSectionHeader ("Factory Presets");

        const auto factoryNames = processor.getFactoryPresetNames();

        for (int i = 0; i < factoryNames.size(); ++i)
            if (const auto itemId = PresetMenuIds::factoryItem (i))
                menu.addItem (itemId, factoryNames[i], true, ! isUser && factoryNames[i] == current);

        const auto userNames = processor.getUserPresetNames();

        // With no user presets the menu ends after the factory list, with no separator or empty
        // header.
        if (userNames.isEmpty())
            return menu;

        menu.addSeparator();
        menu.addSectionHeader ("User Presets");

        for (int i = 0; i < userNames.size(); ++i)
        {
            juce::PopupMenu actions;
            // The look is set on each submenu as well, since it is kept per menu.
            actions.setLookAndFeel (&lookAndFeel);
            actions.addItem (PresetMenuIds::userItem (Action::loadUser, i), "Load");
            actions.addItem (PresetMenuIds::userItem (Action::renameUser, i), "Rename");
            actions.addItem (PresetMenuIds::userItem (Action::deleteUser, i), "Delete");
            // A click on the name loads it; the submenu that opens on hover renames or deletes it.
            menu.addSubMenu (userNames[i], actions, true, juce::Image(), false,
                             PresetMenuIds::userItem (Action::loadUser, i));
        }

        return menu;
    }

    juce::PopupMenu::Options makeOptions (juce::Component& presetButton, float barHeight)
    {
        return juce::PopupMenu::Options()
            .withTargetComponent (&presetButton)
            .withMinimumWidth (juce::roundToInt (juce::jmax (4.0f * barHeight, 180.0f)))
            .withStandardItemHeight (juce::roundToInt (0.33f * barHeight));
    }
} // namespace PresetMenuContent
