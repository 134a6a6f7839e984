/*
 * Builds the graph's right-click menu for a band and maps a chosen item id back to what it stands
 * for. Each family of items has its own id range, and each ...ForItem function returns the value
 * for an id in its range and nothing otherwise, so a caller can try them in turn. create always
 * offers the Add Band submenu, disabled once every slot is used, and adds the band items only when
 * bandIndex is an active band. Pass filters get a Slope submenu; other bands get Set Static, Set
 * Dynamic and Detector Source.
 */
#include "BandMenu.h"

namespace BandMenu
{
    // typeForItem maps id minus addBell to an index in kBandTypes, so the ids from addBell to
    // addNotch must be consecutive and in kBandTypes order.
    const std::array<AddItem, 6> addItems { { { addBell, "Add Bell" },
                                              { addLowShelf, "Add Low Shelf" },
                                              { addHighShelf, "Add High Shelf" },
                                              { addHighPass, "Add High-pass" },
                                              { addLowPass, "Add Low-pass" },
                                              { addNotch, "Add Notch" } } };

    std::optional<BandType> typeForItem (int itemId) noexcept
    {
        if (itemId < addBell || itemId > addNotch)
            return {};

        return kBandTypes[(size_t) (itemId - addBell)];
    }

    std::optional<BandType> newTypeForItem (int itemId) noexcept
    {
        // create numbers the type items setBell plus their index in kBandTypes, which is the index
        // this function reads back.
        if (itemId < setBell || itemId > setNotch)
            return {};

        return kBandTypes[(size_t) (itemId - setBell)];
    }

    std::optional<BandPlacement> placementForItem (int itemId) noexcept
    {
        // Items are numbered firstPlacement plus the placement's value, and kBandPlacements lists
        // the placements in value order; for example, firstPlacement + 3 gives Mid.
        if (itemId < firstPlacement || itemId >= firstPlacement + kNumBandPlacements)
            return {};

        return kBandPlacements[(size_t) (itemId - firstPlacement)];
    }

    std::optional<PassSlope> slopeForItem (int itemId) noexcept
    {
        if (itemId < firstSlope || itemId >= firstSlope + kNumPassSlopes)
            return {};

        // The offset is cast straight to the slope, matching how create numbers its slope items.
        return static_cast<PassSlope> (itemId - firstSlope);
    }

    std::optional<DetectorSource> detectorSourceForItem (int itemId) noexcept
    {
        if (itemId < firstDetectorSource || itemId >= firstDetectorSource + kNumDetectorSources)
            return {};

        return detectorSourceFromInt (itemId - firstDetectorSource);
    }

    juce::PopupMenu create (const GraphScene& scene, int bandIndex, juce::LookAndFeel* lookAndFeel)
    {
        // With every slot used, the add items are still listed but disabled.
        const auto roomForBand = scene.getNumActiveBands() < kNumBandSlots;

        juce::PopupMenu addMenu;
        addMenu.setLookAndFeel (lookAndFeel);

        for (const auto& item : addItems)
            addMenu.addItem (item.id, item.text, roomForBand);

        juce::PopupMenu menu;
        menu.setLookAndFeel (lookAndFeel);
        menu.addSubMenu ("Add Band", addMenu);

        if (scene.isActive (bandIndex))
        {
            const auto& band = scene.bands[(size_t) bandIndex].settings;

            menu.addSeparator();
            menu.addItem (deleteBand, "Delete Band");
            // Ticked while the band is bypassed.
            menu.addItem (toggleBypass, "Bypass Band", true, band.bypassed);

            juce::PopupMenu typeMenu;
            typeMenu.setLookAndFeel (lookAndFeel);

            for (size_t i = 0; i < kBandTypes.size(); ++i)
                typeMenu.addItem (setBell + (int) i, getBandTypeName (kBandTypes[i]), true, kBandTypes[i] == band.type);

            menu.addSubMenu ("Type", typeMenu);
            // Listen takes a click only while the power is on, and is ticked when this band is the
            // one being heard alone.
            menu.addItem (listen, "Listen", scene.powerOn, scene.listenBand == bandIndex);

            if (! isPassFilterType (band.type))
            {
                const auto dynamic = band.mode == BandMode::Dynamic;
                // On a dynamic band, Set Static is enabled and unticked, while Set Dynamic is
                // disabled and ticked.
                menu.addItem (setStatic, "Set Static", dynamic, ! dynamic);
                menu.addItem (setDynamic, "Set Dynamic", ! dynamic, dynamic);
            }

            juce::PopupMenu placementMenu;
            placementMenu.setLookAndFeel (lookAndFeel);

            for (auto placement : kBandPlacements)
                placementMenu.addItem (firstPlacement + (int) placement, kBandPlacementNames[(size_t) placement], true, placement == band.placement);

            // With one channel in or out there is nothing to place a band on; it keeps its placement.
            menu.addSubMenu ("Placement", placementMenu, scene.placementApplies);

            if (! isPassFilterType (band.type))
            {
                juce::PopupMenu sourceMenu;
                sourceMenu.setLookAndFeel (lookAndFeel);

                for (int source = 0; source < kNumDetectorSources; ++source)
                    sourceMenu.addItem (firstDetectorSource + source, kDetectorSourceNames[(size_t) source], true, source == (int) band.detectorSource);

                menu.addSubMenu ("Detector Source", sourceMenu);
            }

            if (isPassFilterType (band.type))
            {
                juce::PopupMenu slopeMenu;
                slopeMenu.setLookAndFeel (lookAndFeel);

                for (int slope = 0; slope < kNumPassSlopes; ++slope)
                    slopeMenu.addItem (firstSlope + slope, kPassSlopeNames[(size_t) slope], true, slope == (int) band.slope);

                menu.addSubMenu ("Slope", slopeMenu);
            }
        }

        return menu;
    }
} // namespace BandMenu
