#include "GraphComponent.h"

#include "BandMenu.h"
#include "BandNodes.h"
#include "DropdownLookAndFeel.h"
#include "GraphDrawing.h"
#include "SpectrumRegion.h"
#include "plugin/PluginProcessor.h"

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

TalEqualizerGUI::GraphComponent::GraphComponent (TalEqualizerGUI& o)
    : owner (o)
{
    setOpaque (true);
}

TalEqualizerGUI::GraphComponent::~GraphComponent() = default;

PlotMapping TalEqualizerGUI::GraphComponent::getMapping() const noexcept
{
    return { (float) owner.getWidth(), (float) getWidth(), (float) getHeight() };
}

GraphScene TalEqualizerGUI::GraphComponent::readScene() const
{
    return readGraphScene (owner.getProcessor(), (float) owner.getWidth(), (float) getWidth(), (float) getHeight(),
                           owner.getSelectedBand(), hoverBand);
}

int TalEqualizerGUI::GraphComponent::hitTestBand (juce::Point<float> position) const
{
    return BandNodes::hitTest (readScene(), getMapping(), position);
}

juce::PopupMenu TalEqualizerGUI::GraphComponent::createBandMenu (int bandIndex) const
{
    return BandMenu::create (owner.getProcessor(), bandIndex, &owner.getDropdownLookAndFeel());
}

juce::Rectangle<int> TalEqualizerGUI::GraphComponent::areaChangedSinceLastDrawn (const GraphScene& scene) const
{
    return lastSceneDrawn ? SpectrumRegion::changedArea (lastScene, scene) : getLocalBounds();
}

bool TalEqualizerGUI::GraphComponent::refresh()
{
    lastRefreshArea = areaChangedSinceLastDrawn (readScene());

    if (lastRefreshArea.isEmpty())
        return false;

    repaint (lastRefreshArea);
    return true;
}

//==============================================================================
void TalEqualizerGUI::GraphComponent::paint (juce::Graphics& g)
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
        layers.paint (g, scene, owner.getPalette(), paintCache);
        lastScene = std::move (scene);
        lastSceneDrawn = true;
    }

    ticksPainting += juce::Time::getHighResolutionTicks() - start;
}

void TalEqualizerGUI::GraphComponent::drawKeptPicture (juce::Graphics& g, const GraphScene& scene)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! keptPicture.matches (getWidth(), getHeight(), scale))
    {
        keptPicture.redraw (getWidth(), getHeight(), scale, GraphDrawing::transparentFrame (scene),
                            [&] (juce::Graphics& pictureGraphics) { GraphDrawing::paintGraph (pictureGraphics, scene, owner.getPalette(), paintCache); });
        ++numPicturesDrawn;
    }

    keptPicture.drawTo (g);
}

//==============================================================================
void TalEqualizerGUI::GraphComponent::setHoverBand (int index)
{
    hoverBand = index;
    repaint();
}

void TalEqualizerGUI::GraphComponent::mouseMove (const juce::MouseEvent& e)
{
    setHoverBand (hitTestBand (e.position));
}

void TalEqualizerGUI::GraphComponent::mouseExit (const juce::MouseEvent&)
{
    setHoverBand (-1);
}

void TalEqualizerGUI::GraphComponent::mouseDown (const juce::MouseEvent& e)
{
    owner.grabKeyboardFocus();
    const auto index = hitTestBand (e.position);

    if (e.mods.isPopupMenu())
    {
        if (index >= 0)
            owner.selectBand (index);

        owner.showBandMenu (e.position, index);
    }
    else if (index < 0)
    {
        owner.selectBand (-1);
    }
    else
    {
        auto& processor = owner.getProcessor();
        processor.openUndoGesture ("Move Band");
        dragBand = index;
        dragStartPosition = e.position;
        dragStartBand = processor.getBand (index).settings;
        owner.selectBand (index);
    }

    repaint();
}

void TalEqualizerGUI::GraphComponent::mouseDrag (const juce::MouseEvent& e)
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
        band.q = BandLimits::q.clamp (dragStartBand.q * std::pow (2.0f, doublings));
    }
    else
    {
        band.gain = mapping.yToGain (e.position.y);
    }

    owner.getProcessor().editBand (dragBand, band);
    owner.selectBand (dragBand);
}

void TalEqualizerGUI::GraphComponent::mouseUp (const juce::MouseEvent&)
{
    // Only the gesture this graph opened is closed; a gesture of anyone else is left alone.
    if (dragBand >= 0)
        owner.getProcessor().closeUndoGesture();

    dragBand = -1;
}

void TalEqualizerGUI::GraphComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto index = hitTestBand (e.position);

    if (index < 0)
        index = owner.getSelectedBand();

    auto& processor = owner.getProcessor();

    // The selection may point at a slot that went inactive since the last tick: leave it alone.
    if (index < 0 || ! processor.isBandActive (index))
        return;

    auto band = processor.getBand (index).settings;
    band.q = BandLimits::q.clamp (band.q * std::pow (kWheelQStep, kWheelStepsPerUnit * wheel.deltaY));
    processor.editBand (index, band);
    owner.selectBand (index);
}
