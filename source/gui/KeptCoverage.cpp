#include "KeptCoverage.h"

namespace
{
    using SoftwareRenderer = juce::LowLevelGraphicsSoftwareRenderer;
    using RendererState = juce::RenderingHelpers::SoftwareRendererSavedState;

    /** The renderer holds its current state in a protected member; a pointer to it can only be
    formed through a derived class. Nothing of the renderer is changed through it.
*/
    struct RendererStateAccess : SoftwareRenderer
    {
        static RendererState& currentState (SoftwareRenderer& renderer)
        {
            return *(renderer.*(&RendererStateAccess::stack));
        }
    };
} // namespace

void KeptCoverage::fill (juce::Graphics& g, const juce::Path& path)
{
    auto* renderer = dynamic_cast<SoftwareRenderer*> (&g.getInternalContext());

    if (renderer == nullptr)
    {
        g.fillPath (path);
        return;
    }

    // From here on the steps of Graphics::fillPath and the renderer's own fillPath, with the
    // EdgeTable kept instead of made afresh.
    auto& state = RendererStateAccess::currentState (*renderer);

    if (state.clip == nullptr || path.isEmpty())
        return;

    const auto transform = state.transform.getTransformWith ({});
    const auto clipBounds = state.clip->getClipBounds();
    const auto pathBounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer();

    if (! pathBounds.intersects (clipBounds))
        return;

    // The renderer makes its table as large as the clip. Rasterising clamps edges left or right of
    // the table to its sides and leaves out the rows above and below it, so a table a pixel larger
    // than the path on every side, cut to the clip's width, holds the same coverage and keeps far
    // less memory. Its rows do not follow the clip, so a repaint of a band of the graph (a spectrum
    // frame) fills the shapes that did not move without rasterising them again.
    auto within = pathBounds.expanded (1);
    within = within.withLeft (juce::jmax (within.getX(), clipBounds.getX())).withRight (juce::jmin (within.getRight(), clipBounds.getRight()));

    if (coverage == nullptr || within != madeWithin || transform != madeWith || path != shape)
    {
        coverage = new Region (within, path, transform);

        // Rows are made room for by a guess from the path's size, far more than a curve needs;
        // the kept table is cut to its longest row.
        coverage->edgeTable.optimiseTable();
        shape = path;
        madeWith = transform;
        madeWithin = within;
        ++numRasterised;
    }

    // Filling clips the shape to the clip region in place. A clip of rectangles that holds the
    // whole shape leaves it as it is, so the kept one can be filled without a copy.
    const auto* rectangles = dynamic_cast<const RendererState::RectangleListRegionType*> (state.clip.get());

    if (rectangles != nullptr && rectangles->clip.containsRectangle (within))
        state.fillShape (coverage.get(), false);
    else
        state.fillShape (*new Region (coverage->edgeTable), false);
}
