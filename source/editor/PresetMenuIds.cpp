/*
 * Packs a menu action and a list position into one integer id and unpacks it. Factory presets take
 * 1000 to 1999; each user action has its own block of 3000 (load from 2000, rename from 5000,
 * delete from 8000); user presets past those blocks interleave the three actions from 1000000 up.
 * decode tests the same ranges in the same order.
 */
#include "PresetMenuIds.h"

#include <limits>

namespace PresetMenuIds
{
    namespace
    {
        constexpr int factoryBase = 1000;
        constexpr int userBases[] = { 2000, 5000, 8000 };
        constexpr Action userActions[] = { Action::loadUser, Action::renameUser, Action::deleteUser };
        constexpr int overflowBase = 1000000;
        constexpr int numUserActions = 3;
        // The largest index whose id still fits in an int: 3000 + 2146483647 / 3 − 1 = 715497548,
        // whose delete id is 2147483646.
        constexpr int maxOverflowIndex = userRangeSize + (std::numeric_limits<int>::max() - overflowBase) / numUserActions - 1;

        int actionSlot (Action action)
        {
            for (int slot = 0; slot < numUserActions; ++slot)
                if (userActions[slot] == action)
                    return slot;

            // Actions that are not user actions get -1, which userItem turns into 0.
            return -1;
        }
    } // namespace

    int factoryItem (int index)
    {
        // Index 999 gives 1999; index 1000 gives 0.
        return index >= 0 && index < maxFactoryPresets ? factoryBase + index : 0;
    }

    int userItem (Action action, int index)
    {
        const auto slot = actionSlot (action);

        if (slot < 0 || index < 0 || index > maxOverflowIndex)
            return 0;

        if (index < userRangeSize)
            return userBases[slot] + index;

        // Index 3001 renamed (slot 1): 1000000 + 1 × 3 + 1 = 1000004.
        return overflowBase + (index - userRangeSize) * numUserActions + slot;
    }

    Choice decode (int itemId)
    {
        if (itemId >= factoryBase && itemId < factoryBase + maxFactoryPresets)
            return { Action::loadFactory, itemId - factoryBase };

        for (int slot = 0; slot < numUserActions; ++slot)
            if (itemId >= userBases[slot] && itemId < userBases[slot] + userRangeSize)
                return { userActions[slot], itemId - userBases[slot] };

        if (itemId >= overflowBase)
        {
            const auto offset = itemId - overflowBase;
            // Id 1000004: offset 4, 4 % 3 = 1 (rename), index 3000 + 4 / 3 = 3001.
            return { userActions[offset % numUserActions], userRangeSize + offset / numUserActions };
        }

        // Ids from 1 to 999, from 11000 to 999999, and negative ones fall through here.
        return {};
    }
} // namespace PresetMenuIds
