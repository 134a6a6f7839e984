#include "BandMenu.h"

#include "GraphComponent.h"
#include "plugin/PluginProcessor.h"

namespace BandMenu
{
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

    juce::PopupMenu create (const TalEqualizerAudioProcessor& processor, int bandIndex, juce::LookAndFeel* lookAndFeel)
    {
        const auto roomForBand = processor.getNumActiveBands() < kNumBandSlots;

        juce::PopupMenu addMenu;
        addMenu.setLookAndFeel (lookAndFeel);

        for (const auto& item : addItems)
            addMenu.addItem (item.id, item.text, roomForBand);

        juce::PopupMenu menu;
        menu.setLookAndFeel (lookAndFeel);
        menu.addSubMenu ("Add Band", addMenu);

        if (processor.isBandActive (bandIndex))
        {
            const auto band = processor.getBand (bandIndex).settings;

            menu.addSeparator();
            menu.addItem (deleteBand, "Delete Band");

            if (! isPassFilterType (band.type))
            {
                const auto dynamic = band.mode == BandMode::Dynamic;
                menu.addItem (setStatic, "Set Static", dynamic);
                menu.addItem (setDynamic, "Set Dynamic", ! dynamic);
            }
        }

        return menu;
    }
} // namespace BandMenu

//==============================================================================
void TalEqualizerGUI::showBandMenu (juce::Point<float> graphPosition, int bandIndex)
{
    auto menu = getGraph().createBandMenu (bandIndex);
    const auto screenPosition = getGraph().localPointToGlobal (graphPosition).roundToInt();
    const juce::Component::SafePointer<TalEqualizerGUI> panel (this);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
                        [panel, graphPosition, bandIndex] (int itemId) {
                            if (auto* p = panel.getComponent())
                                p->handleBandMenuResult (itemId, graphPosition, bandIndex);
                        });
}

void TalEqualizerGUI::handleBandMenuResult (int itemId, juce::Point<float> graphPosition, int bandIndex)
{
    auto& p = getProcessor();

    if (const auto type = BandMenu::typeForItem (itemId))
    {
        const auto slot = addBandAt (graphPosition, *type);

        if (slot >= 0)
            selectBand (slot);

        return;
    }

    // The menu is modeless: the band may have gone while it was open.
    if (! p.isBandActive (bandIndex))
        return;

    if (itemId == BandMenu::deleteBand)
    {
        deleteBandAndReselect (bandIndex);
    }
    else if (itemId == BandMenu::setStatic || itemId == BandMenu::setDynamic)
    {
        auto band = p.getBand (bandIndex).settings;
        band.mode = itemId == BandMenu::setDynamic ? BandMode::Dynamic : BandMode::Static;
        p.editBand (bandIndex, band);
        selectBand (bandIndex);
    }
}
