#pragma once

#include "engine/DetectorSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The selected band's detector source in the title row of the "Dynamic" column: a "Sidechain"
    switch, lit while the band listens to the side-chain, off while it listens to its own track.
    It edits nothing itself: the panel decides what a click does to the band.
*/
class DetectorSourceControl : public juce::Component
{
public:
    DetectorSourceControl();
    ~DetectorSourceControl() override;

    void setButtonLookAndFeel (juce::LookAndFeel* look) { button.setLookAndFeel (look); }

    /** The switch's letters, at the size of the title row it sits in at every display size. */
    void setTextHeight (float height);

    /** Shows the band's source without reporting it back. */
    void showSource (DetectorSource source);

    /** The user chose a source for the band. */
    std::function<void (DetectorSource)> onSourceChosen;

    /** What the dynamic column says instead of its title while a band listens to a side-chain
        that does not come: nothing for any other band. */
    static juce::String warningFor (DetectorSource source, bool sidechainConnected);

    void resized() override { button.setBounds (getLocalBounds()); }

private:
    juce::TextButton button { "Sidechain" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetectorSourceControl)
};
