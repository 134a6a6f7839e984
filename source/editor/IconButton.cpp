/*
 * Paints the menu bar's button in one of two ways. With text, it draws a pill holding an optional
 * icon and a middle-elided text. Without text, it draws an icon on an optional hover ground: the
 * owned drawable if one is set, otherwise a gear or an undo/redo arrow built from unit-square
 * paths. A disabled button is dimmed by scaling its alpha to 35 %. The owner-set public fields are
 * read only while painting, so a change to them shows at the next repaint.
 */
#include "IconButton.h"

#include "ElidedText.h"
#include "MenuBarPalette.h"
#include "TextPill.h"

#include <cmath>

namespace
{
    // The same factor dims colours through dimmed and the arrow tile's top line and shadow
    // directly.
    float opacityFactor (bool enabled) { return enabled ? 1.0f : 0.35f; }

    // The coordinates lie in the unit square; paintArrowTile scales them to the icon box.
    juce::Path makeUndoShaft()
    {
        juce::Path p;
        p.startNewSubPath (0.86f, 0.76f);
        p.cubicTo (0.88f, 0.54f, 0.77f, 0.34f, 0.55f, 0.30f);
        p.cubicTo (0.48f, 0.29f, 0.42f, 0.30f, 0.37f, 0.34f);
        return p;
    }

    juce::Path makeUndoHead()
    {
        juce::Path p;
        p.startNewSubPath (0.36f, 0.15f);
        p.lineTo (0.15f, 0.35f);
        p.lineTo (0.36f, 0.55f);
        return p;
    }

    /** Both paths of the arrow in unit coordinates, mirrored for redo. */
    juce::Path makeArrow (bool redo)
    {
        juce::Path arrow (makeUndoShaft());
        arrow.addPath (makeUndoHead());

        if (redo)
            arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (1.0f, 0.0f));

        return arrow;
    }
} // namespace

//==============================================================================
IconButton::IconButton (const juce::String& buttonName)
    : Button (buttonName)
{
}

void IconButton::setText (const juce::String& newText)
{
    // The menu bar sets the preset name on every tick of its timer; only a new name is drawn.
    if (text == newText)
        return;

    text = newText;
    repaint();
}

void IconButton::setIcon (std::unique_ptr<juce::Drawable> newIcon)
{
    icon = std::move (newIcon);
    repaint();
}

juce::Colour IconButton::dimmed (juce::Colour colour) const
{
    // Example: alpha 200 on a disabled button gives round(70) = 70.
    const auto alpha = juce::jmin (255, (int) std::lround (colour.getAlpha() * opacityFactor (isEnabled())));
    return colour.withAlpha ((juce::uint8) alpha);
}

juce::Rectangle<float> IconButton::fittedIconBounds (juce::Rectangle<float> area, float defaultFraction) const
{
    // Example: a 40×30 area at 0.62 gives an 18.6 px square centred in it; a fixed size is capped
    // to the area instead.
    const auto side = defaultFraction * juce::jmin (area.getWidth(), area.getHeight());
    const auto w = hasFixedIconSize ? juce::jmin (area.getWidth(), fixedIconWidth) : side;
    const auto h = hasFixedIconSize ? juce::jmin (area.getHeight(), fixedIconHeight) : side;
    return juce::Rectangle<float> (w, h).withCentre (area.getCentre());
}

bool IconButton::keyPressed (const juce::KeyPress& key)
{
    // Space presses a focused button as return does, as everywhere else on the desktop.
    if (isEnabled() && key.isKeyCode (juce::KeyPress::spaceKey))
    {
        triggerClick();
        return true;
    }

    return Button::keyPressed (key);
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (text.isNotEmpty())
        paintTextPill (g, highlighted, down);
    else
        paintIcon (g, highlighted, down);
}

//==============================================================================
void IconButton::paintTextPill (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = juce::jmax (0.0f, (float) getWidth() - 1.0f);
    const auto h = juce::jmax (0.0f, (float) getHeight() - 1.0f);
    const auto& palette = getMenuBarPalette();
    const auto lit = getToggleState();
    drawTextPill (g, getWidth(), getHeight(), dimmed (palette.pillFillFor (highlighted, down, lit)), dimmed (lit ? palette.litPillOutline : palette.pillOutline));

    // The inner area leaves a tenth of the width at each side: on a 200 px pill, w = 199, x0 =
    // 20.4 and iw = 159.2.
    const auto x0 = 0.5f + 0.1f * w;
    const auto iw = 0.8f * w;
    const juce::Font font (juce::jmax (11.0f, 0.5f * h), juce::Font::bold);
    const auto gap = juce::jmax (6.0f, 0.04f * w);
    const auto side = juce::jmin (0.22f * iw, 0.5f * h);
    const auto iconW = hasFixedIconSize ? juce::jmin (iw, fixedIconWidth) : side;
    const auto iconH = hasFixedIconSize ? juce::jmin (h, fixedIconHeight) : side;
    const auto iconRoom = icon != nullptr ? iconW + gap : 0.0f;

    // Centring a text wider than the inner area would push its start off the pill.
    const auto shown = elideMiddle (text, font, juce::jmax (0.0f, iw - iconRoom), keptEnding);
    const auto tw = font.getStringWidthFloat (shown);

    // Text alone is centred in the inner area; with an icon, the icon, gap and text are centred
    // together as one group.
    auto tx = x0 + iw / 2.0f - tw / 2.0f;

    if (icon != nullptr)
    {
        const auto ix = x0 + iw / 2.0f - (gap + iconW + tw) / 2.0f;
        const auto iy = 0.5f + h / 2.0f - iconH / 2.0f;

        icon->drawWithin (g, { ix, iy, iconW, iconH }, juce::RectanglePlacement::centred, 1.0f);
        tx = ix + iconW + gap;
    }

    const auto textX = (int) std::lround (tx);
    g.setColour (dimmed (lit ? palette.litButtonText : palette.buttonText));
    g.setFont (font);
    // The text box stops 6 px short of the right edge, and the final true lets drawText add its
    // own ellipsis if the text still overflows.
    g.drawText (shown, textX, 0, getWidth() - textX - 6, getHeight(), juce::Justification::centredLeft, true);
}

//==============================================================================
void IconButton::paintIcon (juce::Graphics& g, bool highlighted, bool down)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // Every icon ground and icon is laid out in this box, inset 3 % from each edge.
    const juce::Rectangle<float> r (0.03f * W, 0.03f * H, juce::jmax (0.0f, 0.94f * W), juce::jmax (0.0f, 0.94f * H));

    // The ground shows only on hover or press, only when enabled, and only when the owner allows
    // it.
    if ((highlighted || down) && isEnabled() && showHoverBackground)
    {
        const auto& palette = getMenuBarPalette();
        const auto ground = down ? palette.pressedIconGround : palette.iconGround;
        const auto rim = down ? palette.pressedHoverRim : palette.hoverRim;

        if (roundHoverBackground)
        {
            const auto r2 = r.reduced (0.08f * r.getWidth(), 0.08f * r.getHeight());
            g.setColour (ground);
            g.fillEllipse (r2);
            g.setColour (rim);
            g.drawEllipse (r2, juce::jmax (1.0f, 0.03f * H));
        }
        else
        {
            const auto corner = 0.24f * r.getWidth();
            g.setColour (ground);
            g.fillRoundedRectangle (r, corner);
            g.setColour (rim);
            g.drawRoundedRectangle (r.reduced (0.7f), corner, juce::jmax (1.0f, 0.032f * r.getWidth()));
        }
    }

    // A drawable takes priority over iconKind, which is ignored while one is set.
    if (icon != nullptr)
    {
        // The drawable carries its own colour and is not dimmed.
        icon->drawWithin (g, fittedIconBounds (r, 0.62f), juce::RectanglePlacement::centred, 1.0f);
        return;
    }

    switch (iconKind)
    {
        case IconKind::gear: paintGear (g, fittedIconBounds (r, 0.64f)); break;
        case IconKind::undoArrow:
        // Undo and redo share one painter; iconKind decides the mirroring when the arrow is built.
        case IconKind::redoArrow: paintArrowTile (g, r, highlighted, down); break;
        case IconKind::none: break;
    }
}

void IconButton::paintGear (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto c = area.getCentre();
    // The hub is 0.46 of the ring's radius, and each of the eight teeth, 45° apart, runs from 0.76
    // to 1.12 of the radius, crossing the ring.
    const auto ro = 0.42f * juce::jmin (area.getWidth(), area.getHeight());
    const auto ri = 0.46f * ro;

    g.setColour (dimmed (getMenuBarPalette().buttonText));
    g.drawEllipse (juce::Rectangle<float> (2.0f * ro, 2.0f * ro).withCentre (c), 1.6f);
    g.fillEllipse (juce::Rectangle<float> (2.0f * ri, 2.0f * ri).withCentre (c));

    for (int j = 0; j < 8; ++j)
    {
        const auto angle = juce::degreesToRadians (45.0f * (float) j);
        const juce::Point<float> direction (std::cos (angle), std::sin (angle));
        g.drawLine ({ c + direction * (0.76f * ro), c + direction * (1.12f * ro) }, 1.5f);
    }
}

void IconButton::paintArrowTile (juce::Graphics& g, juce::Rectangle<float> r, bool highlighted, bool down)
{
    const auto m = juce::jmin (r.getWidth(), r.getHeight());
    const auto s = 0.86f * m;
    // The 0.07 margins on both sides plus the 0.86 tile fill the square of the shorter side, so
    // the tile is centred in r.
    const juce::Rectangle<float> tile (r.getX() + (r.getWidth() - m) / 2.0f + 0.07f * m,
                                       r.getY() + (r.getHeight() - m) / 2.0f + 0.07f * m,
                                       s, s);
    const auto corner = 0.18f * s;
    const auto k = opacityFactor (isEnabled());

    const auto& palette = getMenuBarPalette();
    g.setColour (dimmed (down ? palette.pressedIconGround : palette.iconGround));

    // The ground is filled only on hover, while its outline is always drawn in the same colour.
    if (highlighted)
        g.fillRoundedRectangle (tile, corner);

    g.drawRoundedRectangle (tile, corner, 0.025f * s);

    g.setColour (dimmed (highlighted ? palette.highlightedArrowTileRim : palette.arrowTileRim));
    g.drawRoundedRectangle (tile.reduced (0.0125f * s), corner, 0.025f * s);

    // The top line's alpha is set from k directly rather than through dimmed.
    g.setColour (palette.arrowTileTopLine.withAlpha (0.065f * k));
    g.fillRoundedRectangle ({ tile.getX() + 0.13f * s, tile.getY() + 0.045f * s, s - 0.26f * s, 0.018f * s }, 0.009f * s);

    // The arrow box is 57 % of the tile, or a fixed size capped to the tile, squared by the
    // smaller side.
    auto a = 0.57f * s;

    if (hasFixedIconSize)
        a = juce::jmin (juce::jmin (s, fixedIconWidth), juce::jmin (s, fixedIconHeight));

    const auto box = juce::Rectangle<float> (a, a).withCentre (tile.getCentre());
    auto arrow = makeArrow (iconKind == IconKind::redoArrow);
    arrow.applyTransform (juce::AffineTransform::scale (a).translated (box.getX(), box.getY()));

    const juce::PathStrokeType stroke (0.095f * a, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (palette.arrowShadow.withAlpha (0.3f * k));
    // The shadow is stroked first, shifted down by 2.5 % of the box, so the arrow drawn after it
    // sits on top.
    g.strokePath (arrow, stroke, juce::AffineTransform::translation (0.0f, 0.025f * a));

    g.setColour (dimmed (palette.buttonText));
    g.strokePath (arrow, stroke);
}
