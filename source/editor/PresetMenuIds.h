#pragma once

/** The item identifiers of the preset menu. A chosen item names an action and the position of its
    preset in the list the menu was built from. User presets beyond the 3000th, which the ranges
    below cannot hold, get three identifiers each from 1000000 on.
*/
namespace PresetMenuIds
{
    enum class Action
    {
        none,
        loadFactory,
        loadUser,
        renameUser,
        deleteUser
    };

    struct Choice
    {
        Action action = Action::none;
        int index = -1;
    };

    constexpr int maxFactoryPresets = 1000;
    constexpr int userRangeSize = 3000;

    /** 0 for an index that has no identifier. */
    int factoryItem (int index);
    int userItem (Action action, int index);

    /** A dismissed menu (0) and every identifier that no item has give Action::none. */
    Choice decode (int itemId);
} // namespace PresetMenuIds
