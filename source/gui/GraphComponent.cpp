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
    setHoverBand (hitTestBand (e.position));
}

void GraphComponent::mouseExit (const juce::MouseEvent&)
{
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
        dragStartPosition = e.position;
        dragStartBand = scene.bands[(size_t) index].settings;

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
    auto band = dragStartBand;
    band.frequency = mapping.xToFrequency (e.position.x);

    if (isPassFilterType (band.type) || e.mods.isShiftDown() || e.mods.isAltDown())
    {
        const auto doublings = (dragStartPosition.y - e.position.y) / kQDoublingPixels;
        band.q = getBandField (BandFieldId::q).limit.clamp (dragStartBand.q * std::pow (2.0f, doublings));
    }
    else
    {
        band.gain = mapping.yToGain (e.position.y);
    }

    if (onBandMoved != nullptr)
        onBandMoved (dragBand, band);
}

void GraphComponent::mouseUp (const juce::MouseEvent&)
{
    // Only a move this graph started is ended.
    if (dragBand >= 0 && onMoveEnded != nullptr)
        onMoveEnded (dragBand);

    dragBand = -1;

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
    band.q = getBandField (BandFieldId::q).limit.clamp (band.q * std::pow (kWheelQStep, kWheelStepsPerUnit * wheel.deltaY));

    if (onBandMoved != nullptr)
        onBandMoved (index, band);
}
