#pragma once

#include "GraphScene.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

/** The graph's right-click menu: an "Add Band" submenu, and for a band's node its delete item, a
    "Type" submenu with its type ticked, "Listen" (ticked while it is heard alone), its mode items
    with the current one ticked, its bypass, its "Placement" submenu and, for a High-pass or
    Low-pass, its "Slope" submenu.
*/
namespace BandMenu
{
    enum ItemId
    {
        addBell = 1001,
        addLowShelf,
        addHighShelf,
        addHighPass,
        addLowPass,
        addNotch,
        deleteBand = 1101,
        setStatic = 1102,
        setDynamic = 1103,
        listen = 1104,
        toggleBypass = 1105,
        setBell = 1201,
        setLowShelf,
        setHighShelf,
        setHighPass,
        setLowPass,
        setNotch,
        firstPlacement = 1301,     // Stereo, then Left, Right, Mid, Side
        firstSlope = 1401,         // 12 dB/oct, then 24, 36, 48
        firstDetectorSource = 1501 // This track, then Sidechain
    };

    struct AddItem
    {
        int id;
        const char* text;
    };

    /** In band type order, so an item's type is its position. */
    extern const std::array<AddItem, 6> addItems;

    /** The band type an add item creates; nothing for any other id. */
    std::optional<BandType> typeForItem (int itemId) noexcept;

    /** The band type a "Type" item switches its band to; nothing for any other id. */
    std::optional<BandType> newTypeForItem (int itemId) noexcept;
    /** The placement or slope an item sets; nothing for any other id. */
    std::optional<BandPlacement> placementForItem (int itemId) noexcept;
    std::optional<PassSlope> slopeForItem (int itemId) noexcept;
    std::optional<DetectorSource> detectorSourceForItem (int itemId) noexcept;

    /** The menu for a click on the node of `bandIndex` (-1 for empty space) in a scene, drawn with `lookAndFeel`. */
    juce::PopupMenu create (const GraphScene& scene, int bandIndex, juce::LookAndFeel* lookAndFeel);
} // namespace BandMenu
