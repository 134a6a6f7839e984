#pragma once

#include "PanelLayout.h"
#include "engine/BandSettings.h"

#include <juce_core/juce_core.h>

/** The selected band as one refresh of the panel shows it: read from the processor once, and
    handed to every part that shows something of it (the knobs, the header, the band editor's
    layout and titles, the panel's own surfaces), so one refresh takes the band lock once and
    every part shows the same record.
*/
struct SelectedBand
{
    /** The band's slot, or -1 when no band is selected. */
    int index = -1;
    BandSettings settings = kDefaultBand;

    bool isSelected() const noexcept { return index >= 0; }

    /** The band area's layout for this band. */
    PanelLayoutMode layoutMode() const noexcept;

    /** The type's name alone ("Bell"), or "Type" with no band selected. */
    juce::String typeName() const;

    /** The type section's title ("Type: Bell"), or "Type" with no band selected. */
    juce::String typeTitle() const;
};
