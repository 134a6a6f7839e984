/*
 * Records each glyph that a component or a paint function draws, placed in the pixels of the
 * painted image, so tests can check text by where and how it is drawn. RecordingContext wraps a
 * software renderer on an image and forwards every drawing call. It keeps its own copy of the
 * current transform, with a stack that is saved and restored alongside the renderer's state. Each
 * drawGlyph also adds a Glyph holding its number, pixel height, ink bounds, clip and baseline.
 * record builds the context, paints, and returns the glyphs, with the image if asked;
 * groupIntoRuns joins them into lines, and glyphNumbersOf gives the glyph numbers a string should
 * produce.
 */
#include "DrawnText.h"

namespace
{
    /** Passes every call to the software renderer, following the transform itself so that each
        glyph can be placed in the painted component's pixels.
    */
    class RecordingContext : public juce::LowLevelGraphicsContext
    {
    public:
        RecordingContext (const juce::Image& image, std::vector<DrawnText::Glyph>& out)
            : renderer (image), glyphs (out)
        {
        }

        bool isVectorDevice() const override { return false; }
        // The origin shift is mirrored as a translation applied before the existing transform, so
        // later coordinates are offset first and then mapped.
        void setOrigin (juce::Point<int> o) override
        {
            renderer.setOrigin (o);
            transform = juce::AffineTransform::translation (o.toFloat()).followedBy (transform);
        }
        // followedBy puts t first: a point goes through the new transform, then through everything
        // already in effect.
        void addTransform (const juce::AffineTransform& t) override
        {
            renderer.addTransform (t);
            transform = t.followedBy (transform);
        }
        float getPhysicalPixelScaleFactor() override { return renderer.getPhysicalPixelScaleFactor(); }
        bool clipToRectangle (const juce::Rectangle<int>& r) override { return renderer.clipToRectangle (r); }
        bool clipToRectangleList (const juce::RectangleList<int>& r) override { return renderer.clipToRectangleList (r); }
        void excludeClipRectangle (const juce::Rectangle<int>& r) override { renderer.excludeClipRectangle (r); }
        void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.clipToPath (p, t); }
        void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { renderer.clipToImageAlpha (i, t); }
        bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return renderer.clipRegionIntersects (r); }
        juce::Rectangle<int> getClipBounds() const override { return renderer.getClipBounds(); }
        bool isClipEmpty() const override { return renderer.isClipEmpty(); }
        // Each saveState pushes the transform and each restoreState pops it, so the copy stays in
        // step with the renderer's nesting.
        void saveState() override
        {
            renderer.saveState();
            saved.push_back (transform);
        }
        void restoreState() override
        {
            renderer.restoreState();
            popTransform();
        }
        // A transparency layer also pushes a transform, matched by the pop in
        // endTransparencyLayer.
        void beginTransparencyLayer (float opacity) override
        {
            renderer.beginTransparencyLayer (opacity);
            saved.push_back (transform);
        }
        void endTransparencyLayer() override
        {
            renderer.endTransparencyLayer();
            popTransform();
        }
        void setFill (const juce::FillType& f) override { renderer.setFill (f); }
        void setOpacity (float o) override { renderer.setOpacity (o); }
        void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { renderer.setInterpolationQuality (q); }
        void fillRect (const juce::Rectangle<int>& r, bool replace) override { renderer.fillRect (r, replace); }
        void fillRect (const juce::Rectangle<float>& r) override { renderer.fillRect (r); }
        void fillRectList (const juce::RectangleList<float>& r) override { renderer.fillRectList (r); }
        void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.fillPath (p, t); }
        void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { renderer.drawImage (i, t); }
        void drawLine (const juce::Line<float>& l) override { renderer.drawLine (l); }
        void setFont (const juce::Font& f) override { renderer.setFont (f); }
        const juce::Font& getFont() override { return renderer.getFont(); }

        // Draws first, then works out where the glyph landed from the same font and transform.
        void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
        {
            renderer.drawGlyph (glyphNumber, t);

            const auto& font = renderer.getFont();
            // Glyph space to pixels: the glyph's own transform, then the accumulated context
            // transform.
            const auto toPixels = t.followedBy (transform);
            juce::Path outline;

            // A font without a typeface leaves the outline empty, so its ink bounds come out
            // empty.
            if (auto typeface = font.getTypefacePtr())
                typeface->getOutlineForGlyph (glyphNumber, outline);

            // The outline is scaled by the font height, with its width also scaled by the
            // horizontal scale, before being mapped to pixels.
            outline.applyTransform (juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight()).followedBy (toPixels));

            DrawnText::Glyph glyph;
            glyph.number = glyphNumber;
            // The square root of the determinant's magnitude is the transform's mean linear scale:
            // under a uniform scale of 2 the determinant is 4, so a 10-unit font reports 20
            // pixels.
            glyph.height = font.getHeight() * std::sqrt (std::abs (toPixels.getDeterminant()));
            glyph.ink = outline.getBounds();
            // The clip is in the renderer's current coordinates, so only the context transform
            // applies, not the glyph's own.
            glyph.clip = renderer.getClipBounds().toFloat().transformedBy (transform);
            // The glyph's origin lies on its baseline; mapping that origin gives the baseline's y
            // in pixels.
            glyph.baseline = juce::Point<float>().transformedBy (toPixels).y;
            glyphs.push_back (glyph);
        }

    private:
        // An unmatched restore leaves the transform as it is instead of popping an empty stack.
        void popTransform()
        {
            if (! saved.empty())
            {
                transform = saved.back();
                saved.pop_back();
            }
        }

        juce::LowLevelGraphicsSoftwareRenderer renderer;
        std::vector<DrawnText::Glyph>& glyphs;
        juce::AffineTransform transform;
        // One entry for each open saveState or transparency layer.
        std::vector<juce::AffineTransform> saved;
    };
} // namespace

namespace DrawnText
{
    std::vector<Glyph> record (juce::Component& component, juce::Image* paintedImage)
    {
        return record (
            component.getWidth(), component.getHeight(), [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); }, paintedImage);
    }

    std::vector<Glyph> record (int width, int height, const std::function<void (juce::Graphics&)>& paint, juce::Image* paintedImage)
    {
        // At least 1 by 1, so that a component of zero width or height still gets an image; it
        // starts cleared to transparent.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
        std::vector<Glyph> glyphs;

        {
            // The context and the Graphics are scoped so that painting is finished before the
            // image is copied out.
            RecordingContext context (image, glyphs);
            juce::Graphics g (context);
            paint (g);
        }

        if (paintedImage != nullptr)
            *paintedImage = image;

        return glyphs;
    }

    std::vector<Run> groupIntoRuns (const std::vector<Glyph>& glyphs)
    {
        std::vector<Run> runs;

        for (const auto& glyph : glyphs)
        {
            // A glyph joins the last run when it shares the baseline and height, starts no more
            // than half a pixel left of the previous glyph, and its gap from the run's right edge
            // is under one glyph height. For example, with 12-pixel glyphs a gap of 5 pixels
            // continues the run, and a gap of 15 starts a new one.
            const auto continues = ! runs.empty()
                                && std::abs (runs.back().glyphs.back().baseline - glyph.baseline) < 0.01f
                                && std::abs (runs.back().height - glyph.height) < 0.01f
                                && glyph.ink.getX() >= runs.back().glyphs.back().ink.getX() - 0.5f
                                && glyph.ink.getX() - runs.back().ink.getRight() < glyph.height;

            if (! continues)
            {
                runs.push_back ({});
                runs.back().height = glyph.height;
                runs.back().ink = glyph.ink;
            }

            runs.back().glyphs.push_back (glyph);
            // The run's ink grows to cover every glyph in it.
            runs.back().ink = runs.back().ink.getUnion (glyph.ink);
        }

        return runs;
    }

    // Lays the text out with the font and keeps the glyph for each non-blank character, pairing
    // glyphs and characters by index; this holds only while each character gives exactly one
    // glyph.
    juce::Array<int> glyphNumbersOf (const juce::String& text, const juce::Font& font)
    {
        // One glyph a character for the texts the tests use; renderers skip the blanks.
        juce::Array<int> glyphs, numbers;
        juce::Array<float> offsets;
        font.getGlyphPositions (text, glyphs, offsets);

        // The shorter of the two lengths bounds the loop, so neither array is read past its end.
        for (int i = 0; i < juce::jmin (glyphs.size(), text.length()); ++i)
            if (! juce::CharacterFunctions::isWhitespace (text[i]))
                numbers.add (glyphs[i]);

        return numbers;
    }
} // namespace DrawnText
