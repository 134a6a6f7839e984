#include "GraphComponent.h"

#include "BandMenu.h"
#include "BandNodes.h"
#include "SpectrumRegion.h"
#include "engine/BandFields.h"

#include <cmath>

namespace
{
    constexpr float kQDoublingPixels = 100.0f;
    constexpr float kWheelQStep = 1.15f;
    constexpr float kWheelStepsPerUnit = 6.0f;

    /** With Ctrl held a drag, a wheel turn or a nudge moves the band a tenth as far. */
    constexpr float kFineScale = 0.1f;

    // One arrow-key nudge: a semitone across, half a decibel up or down, a pass filter's Q by a
    // sixth of an octave (its node moves Q when dragged up and down too).
    constexpr float kNudgeOctaves = 1.0f / 12.0f;
    constexpr float kNudgeDecibels = 0.5f;
    constexpr float kNudgeQOctaves = 1.0f / 6.0f;

    float fineScale (bool fine) noexcept
    {
        return fine ? kFineScale : 1.0f;
    }

    /** The graph is opaque, so that nothing behind it is painted for its sake: each spectrum frame
        would otherwise paint the panel's gradients under the plot again too. Only its rounded
        corners and edges let the panel show through; there the panel's own painting is drawn
        first, as it lies below a transparent component.
    */
    void paintParentInFrame (const juce::Component& graph, juce::Graphics& g, juce::BorderSize<int> frame)
    {
        auto* parent = graph.getParentComponent();

        if (parent == nullptr)
            return;

        juce::RectangleList<int> area (graph.getLocalBounds());
        area.subtract (frame.subtractedFrom (graph.getLocalBounds()));

        juce::Graphics::ScopedSaveState state (g);

        if (! g.reduceClipRegion (area))
            return;

        g.setOrigin (-graph.getPosition());
        parent->paint (g);
    }
} // namespace

GraphComponent::GraphComponent (const PanelPalette& p)
    : palette (p)
{
    setOpaque (true);
}

GraphComponent::~GraphComponent() = default;

void GraphComponent::setPanelWidth (float newPanelWidth)
{
    panelWidth = newPanelWidth;
}

PlotMapping GraphComponent::getMapping() const noexcept
{
    return { panelWidth, (float) getWidth(), (float) getHeight() };
}

GraphScene GraphComponent::readScene() const
{
    GraphScene scene;

    if (readModel != nullptr)
        readModel (scene);

    scene.panelWidth = panelWidth;
    scene.width = (float) getWidth();
    scene.height = (float) getHeight();
    scene.hoverBand = hoverBand;
    scene.dragBand = dragBand;
    scene.showsCursor = cursorInside;
    scene.cursor = cursor;
    return scene;
}

int GraphComponent::hitTestBand (juce::Point<float> position) const
{
    return BandNodes::hitTest (readScene(), getMapping(), position);
}

juce::PopupMenu GraphComponent::createBandMenu (int bandIndex) const
{
    return BandMenu::create (readScene(), bandIndex, &getLookAndFeel());
}

juce::Rectangle<int> GraphComponent::areaChangedSinceLastDrawn (const GraphScene& scene) const
{
    return lastSceneDrawn ? SpectrumRegion::changedArea (lastScene, scene) : getLocalBounds();
}

bool GraphComponent::refresh()
{
    const auto changed = areaChangedSinceLastDrawn (readScene());

    if (changed.isEmpty())
        return false;

    repaint (changed);
    return true;
}

//==============================================================================
void GraphComponent::paint (juce::Graphics& g)
{
    const auto start = juce::Time::getHighResolutionTicks();
    ++numPaints;
    auto scene = readScene();

    // A paint for someone else's sake (a button over the graph, a window uncovered) may draw a
    // newer scene than the one on screen in part of the graph only: the rest follows at once.
    const auto changed = areaChangedSinceLastDrawn (scene);

    if (! changed.isEmpty() && ! g.getClipBounds().contains (changed))
        repaint (changed);

    paintParentInFrame (*this, g, GraphDrawing::transparentFrame (scene));

    if (lastSceneDrawn && scene.drawsSamePictureAs (lastScene))
    {
        drawKeptPicture (g, scene);
    }
    else
    {
        // The picture is changing (audio playing, a drag): drawing it straight is cheapest, with
        // the background kept and only the clip (the spectrum's place, mostly) drawn.
        ++numPicturesDrawn;
        keptPicture.invalidate();
        layers.paint (g, scene, palette, paintCache);
        lastScene = std::move (scene);
        lastSceneDrawn = true;
    }

    ticksPainting += juce::Time::getHighResolutionTicks() - start;
}

void GraphComponent::drawKeptPicture (juce::Graphics& g, const GraphScene& scene)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! keptPicture.matches (getWidth(), getHeight(), scale))
    {
        keptPicture.redraw (getWidth(), getHeight(), scale, GraphDrawing::transparentFrame (scene),
                            [&] (juce::Graphics& pictureGraphics) { GraphDrawing::paintGraph (pictureGraphics, scene, palette, paintCache); });
        ++numPicturesDrawn;
    }

    keptPicture.drawTo (g);
}

//==============================================================================
void GraphComponent::setHoverBand (int index)
{
    hoverBand = index;
    repaint();
}

juce::String GraphComponent::getTooltip()
{
    if (hoverBand < 0)
        return {};

    const auto scene = readScene();
    return scene.isActive (hoverBand) ? BandNodes::describe (hoverBand, scene.bands[(size_t) hoverBand].settings) : juce::String();
}

void GraphComponent::mouseMove (const juce::MouseEvent& e)
{
    cursorInside = true;
    cursor = e.position;
    setHoverBand (hitTestBand (e.position));
}

void GraphComponent::mouseExit (const juce::MouseEvent&)
{
    cursorInside = false;
    setHoverBand (-1);
}

void GraphComponent::mouseDown (const juce::MouseEvent& e)
{
    // The Delete key is handled by whoever holds the graph: the click hands it the focus, so the
    // key acts on what was clicked.
    if (auto* owner = getParentComponent())
        owner->grabKeyboardFocus();

    const auto scene = readScene();
    const auto index = BandNodes::hitTest (scene, getMapping(), e.position);

    if (e.mods.isPopupMenu())
    {
        if (index >= 0 && onBandSelected != nullptr)
            onBandSelected (index);

        if (onMenuRequested != nullptr)
            onMenuRequested (e.position, index);
    }
    else if (index < 0)
    {
        if (onBandSelected != nullptr)
            onBandSelected (-1);
    }
    else
    {
        if (onMoveStarted != nullptr)
            onMoveStarted (index);

        dragBand = index;
        dragStartBand = scene.bands[(size_t) index].settings;

        // Grabbed off its centre, the node keeps that offset from the pointer rather than jumping to it.
        // The drag works from the band's own gain, also where its node sits on a placement's curve,
        // so the gain moves by as much as the pointer does and never jumps to the curve's level.
        dragStartNode = BandNodes::centre (dragStartBand, getMapping());
        dragAnchorNode = dragStartNode;
        dragAnchorPointer = e.position;
        dragAnchorFine = e.mods.isCtrlDown();

        if (onBandSelected != nullptr)
            onBandSelected (index);

        // After the selection, which moves a latched listen to this band: the held one wins.
        if (e.mods.isAltDown())
        {
            heldListenBand = index;

            if (onListenHeld != nullptr)
                onListenHeld (index);
        }
    }

    repaint();
}

void GraphComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragBand < 0)
        return;

    // Rebuilt from the drag's start every time, so switching Shift mid-drag accumulates nothing.
    const auto mapping = getMapping();
    const auto target = dragTarget (e);
    auto band = dragStartBand;
    band.frequency = mapping.xToFrequency (target.x);

    if (isPassFilterType (band.type) || e.mods.isShiftDown() || e.mods.isAltDown())
    {
        const auto doublings = (dragStartNode.y - target.y) / kQDoublingPixels;
        band.q = getBandField (BandFieldId::q).limit.clamp (dragStartBand.q * std::pow (2.0f, doublings));
    }
    else
    {
        band.gain = mapping.yToGain (target.y);
    }

    if (onBandMoved != nullptr)
        onBandMoved (dragBand, band);
}

juce::Point<float> GraphComponent::dragTarget (const juce::MouseEvent& e)
{
    const auto fine = e.mods.isCtrlDown();

    // Pressing or letting go of Ctrl mid-drag starts a new stretch where the node is, so it never jumps.
    if (fine != dragAnchorFine)
    {
        dragAnchorNode += (e.position - dragAnchorPointer) * fineScale (dragAnchorFine);
        dragAnchorPointer = e.position;
        dragAnchorFine = fine;
    }

    return dragAnchorNode + (e.position - dragAnchorPointer) * fineScale (fine);
}

void GraphComponent::endDrag()
{
    // Only a move this graph started is ended.
    if (dragBand >= 0 && onMoveEnded != nullptr)
        onMoveEnded (dragBand);

    dragBand = -1;
}

void GraphComponent::mouseUp (const juce::MouseEvent&)
{
    endDrag();
    repaint();

    if (heldListenBand >= 0)
    {
        heldListenBand = -1;

        if (onListenHeld != nullptr)
            onListenHeld (-1);
    }
}

void GraphComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto scene = readScene();
    auto index = BandNodes::hitTest (scene, getMapping(), e.position);

    if (index < 0)
        index = scene.selectedBand;

    // The selection may point at a slot that went inactive since the last tick: leave it alone.
    if (! scene.isActive (index))
        return;

    auto band = scene.bands[(size_t) index].settings;
    const auto steps = kWheelStepsPerUnit * wheel.deltaY * fineScale (e.mods.isCtrlDown());
    band.q = getBandField (BandFieldId::q).limit.clamp (band.q * std::pow (kWheelQStep, steps));

    if (onBandMoved != nullptr)
        onBandMoved (index, band);
}

void GraphComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;

    const auto index = hitTestBand (e.position);

    if (index >= 0)
    {
        // The second press opened a move; the reset is an edit of its own, not part of that move.
        endDrag();

        if (onGainReset != nullptr)
            onGainReset (index);
    }
    else if (getMapping().getPlotArea().contains (e.position) && onAddBandRequested != nullptr)
    {
        onAddBandRequested (e.position);
    }
}

bool GraphComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    const auto across = code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey;
    const auto upDown = code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    const auto mods = key.getModifiers();

    if ((! across && ! upDown) || mods.isShiftDown() || mods.isAltDown())
        return false;

    // A drag has the band: a nudge would end its undo step halfway.
    if (dragBand >= 0)
        return true;

    const auto scene = readScene();
    const auto index = scene.selectedBand;

    // With nothing selected the keys are left to the host.
    if (! scene.isActive (index))
        return false;

    const auto& stored = scene.bands[(size_t) index].settings;
    const auto direction = (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey ? 1.0f : -1.0f) * fineScale (mods.isCtrlDown());
    auto band = stored;

    if (across)
        band.frequency = getBandField (BandFieldId::frequency).limit.clamp (band.frequency * std::pow (2.0f, direction * kNudgeOctaves));
    else if (isPassFilterType (band.type))
        band.q = getBandField (BandFieldId::q).limit.clamp (band.q * std::pow (2.0f, direction * kNudgeQOctaves));
    else
        band.gain = getBandField (BandFieldId::gain).limit.clamp (band.gain + direction * kNudgeDecibels);

    if (band != stored && onBandNudged != nullptr)
        onBandNudged (index, band);

    return true;
}
