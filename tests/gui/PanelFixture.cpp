/*
 * Builds the test fixture: a processor plus its equalizer panel at the fixed panel size, with
 * lookups that find controls anywhere in the panel's component tree by component ID and cast them
 * to sliders or buttons. setBands writes band slots straight into the processor and then reselects
 * and refreshes the panel, so tests call it before they inspect any control. The Mouse helpers
 * build MouseEvents and call the target's handlers directly rather than going through the desktop.
 * The snapshot helpers render a component offscreen, either to a PNG file or to one sampled pixel.
 */
#include "PanelFixture.h"

PanelFixture::PanelFixture()
{
    // processor is declared before panel, so it is fully constructed by the time the panel is
    // built from it here.
    panel = std::make_unique<TalEqualizerGUI> (processor);
    // The layout tests compare against rectangles for exactly panelWidth x panelHeight, so the
    // panel has to have this size before any test reads bounds.
    panel->setSize (panelWidth, panelHeight);
}

namespace
{
    // Depth-first search: at each level the direct children are checked first, then each child's
    // subtree is searched in order, and the first match wins. Returns null when no descendant has
    // the ID.
    juce::Component* findDescendant (juce::Component& parent, const juce::String& componentId)
    {
        if (auto* child = parent.findChildWithID (componentId))
            return child;

        for (auto* child : parent.getChildren())
            if (auto* found = findDescendant (*child, componentId))
                return found;

        return nullptr;
    }
} // namespace

juce::Component* PanelFixture::findControl (const juce::String& componentId)
{
    return findDescendant (*panel, componentId);
}

juce::Component& PanelFixture::control (const juce::String& componentId)
{
    auto* result = findControl (componentId);
    // Asserts that the control exists; a test that may look up a missing ID uses findControl and
    // checks for null itself.
    jassert (result != nullptr);
    return *result;
}

juce::Rectangle<int> PanelFixture::boundsInPanel (juce::Component& c)
{
    // getLocalArea converts the control's own bounds into panel coordinates through whichever
    // region components lie between them, which is the frame that computePanelLayout uses.
    return panel->getLocalArea (&c, c.getLocalBounds());
}

juce::Slider& PanelFixture::knob (KnobId id)
{
    // The knob's component ID is the name of its kKnobs entry, indexed by KnobId; the cast gives
    // null when that ID belongs to something other than a slider.
    auto* slider = dynamic_cast<juce::Slider*> (findControl (kKnobs[(size_t) id]->name));
    jassert (slider != nullptr);
    return *slider;
}

juce::Button& PanelFixture::button (const juce::String& componentId)
{
    auto* result = dynamic_cast<juce::Button*> (findControl (componentId));
    jassert (result != nullptr);
    return *result;
}

juce::Button& PanelFixture::typeButton (BandType type)
{
    // Type buttons use the band type's display name as their component ID, such as "Low Shelf".
    return button (getBandTypeName (type));
}

// Every slot is reset to kDefaultBand first, so slots past the given list do not keep bands from
// an earlier case. An empty list with selected -1 gives the no-band state.
void PanelFixture::setBands (std::initializer_list<BandSettings> bands, int selected)
{
    for (int i = 0; i < kNumBandSlots; ++i)
        processor.setBand (i, kDefaultBand, false);

    int slot = 0;

    for (const auto& band : bands)
        processor.setBand (slot++, band, false);

    // The selection is made before the refresh, so the controls end up showing the chosen slot's
    // values as the processor holds them.
    panel->selectBand (selected);
    panel->refreshFromProcessor();
}

BandSettings makeBand (BandType type, BandMode mode, float frequency, float gain)
{
    // makeActiveBand sets type, frequency and gain, and the mode is overwritten afterwards; the
    // header defaults are 1000 Hz and 0 dB.
    auto band = makeActiveBand (type, frequency, gain);
    band.mode = mode;
    return band;
}

//==============================================================================
namespace Mouse
{
    juce::MouseEvent event (juce::Component& target, juce::Point<float> position, juce::Point<float> downPosition, bool dragged,
                            juce::ModifierKeys mods, int numberOfClicks)
    {
        const auto now = juce::Time::getCurrentTime();
        // The left-button flag is always added to mods, so handlers see a left-button gesture. The
        // event and the mouse-down share the same timestamp, and the target is both the event
        // component and the originator.
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 mods.withFlags (juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, downPosition, now, numberOfClicks, dragged };
    }

    void click (juce::Component& target, juce::ModifierKeys mods)
    {
        const auto centre = target.getLocalBounds().getCentre().toFloat();
        // Press and release happen at the same point, so release reports the gesture as not
        // dragged.
        press (target, centre, mods);
        release (target, centre, centre, mods);
    }

    void doubleClick (juce::Component& target)
    {
        // As the framework delivers one: a click, a second press, the double-click, the release.
        const auto centre = target.getLocalBounds().getCentre().toFloat();
        click (target);
        // The second press carries a click count of 2, which is how handlers tell it from the
        // first click.
        target.mouseDown (event (target, centre, centre, false, {}, 2));
        target.mouseDoubleClick (event (target, centre, centre, false, {}, 2));
        target.mouseUp (event (target, centre, centre, false, {}, 2));
    }

    void press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
    {
        target.mouseDown (event (target, position, position, false, mods));
    }

    void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
    {
        target.mouseDrag (event (target, to, from, true, mods));
    }

    void release (juce::Component& target, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
    {
        // dragged is true only when the pointer moved between press and release.
        target.mouseUp (event (target, to, from, from != to, mods));
    }

    void wheel (juce::Component& target, float deltaY, juce::ModifierKeys mods)
    {
        // Because it is static, this clock is shared by every call in the process and is not reset
        // between tests; each call moves it forward, so the timestamps keep increasing.
        static auto eventTime = juce::Time::getCurrentTime();
        eventTime = eventTime + juce::RelativeTime::milliseconds (50); // a slider drops a repeated wheel event
        const auto centre = target.getLocalBounds().getCentre().toFloat();
        // Unlike event(), this passes mods without adding the left button and uses a click count
        // of 0, as a wheel movement is not a press.
        const juce::MouseEvent e { juce::Desktop::getInstance().getMainMouseSource(), centre, mods,
                                   juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                   &target, &target, eventTime, centre, eventTime, 0, false };
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        target.mouseWheelMove (e, details);
    }
} // namespace Mouse

juce::File writeSnapshot (juce::Component& component, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("snapshots");
    // The result is ignored: a folder that already exists is fine.
    folder.createDirectory();

    const auto file = folder.getChildFile (name + ".png");
    // FileOutputStream appends to an existing file, so the old snapshot is removed first; the
    // existsAsFile check in the tests then shows that this run wrote it.
    file.deleteFile();

    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return file;
}

juce::Colour pixelAt (juce::Component& component, juce::Point<int> position)
{
    // Only a 1x1 area at position is rendered, so pixel (0, 0) of the result is the requested
    // pixel.
    return component.createComponentSnapshot ({ position.x, position.y, 1, 1 }).getPixelAt (0, 0);
}
