#include "MenuBarLayout.h"

#include <algorithm>
#include <cmath>

// Halves round away from zero here, which JUCE's roundToInt does not do.
static int roundHalfAway (double value) { return (int) std::lround (value); }

MenuBarLayout MenuBarLayout::compute (int W, int H)
{
    MenuBarLayout layout;
    const auto Hf = (float) H;

    layout.popupFontHeight = Hf * 0.28f;
    layout.sectionHeaderFontHeight = Hf * 0.32f;
    layout.itemHeight = roundHalfAway (Hf * 0.33f);

    const auto pad = std::max (Hf * 0.12f, 6.0f);
    const auto iconSide = std::max (18.0f, Hf * 0.9f - 2.0f * pad);
    const auto e = roundHalfAway (iconSide);
    const auto y = roundHalfAway ((H - e) * 0.5);

    layout.undo = { roundHalfAway (W * 0.01 + pad), y, e, e };

    // Deliberately without the undo button's 1 % offset; the drawn tiles still do not touch.
    layout.redo = { roundHalfAway (pad) + e + (int) std::max (1.0f, iconSide * 0.2f), y, e, e };

    // A pair of letter pills and the wider copy pill, as tall as the text pills.
    const auto pillY = roundHalfAway (pad);
    const auto letterWidth = roundHalfAway (Hf * 0.7f);
    layout.slotA = { layout.redo.getRight() + roundHalfAway (Hf * 0.3f), pillY, letterWidth, e };
    layout.slotB = layout.slotA.withX (layout.slotA.getRight() + roundHalfAway (Hf * 0.06f));
    layout.copy = { layout.slotB.getRight() + roundHalfAway (Hf * 0.2f), pillY, roundHalfAway (Hf * 1.5f), e };

    const auto pw = roundHalfAway (W * 0.24);
    const auto px = W * 0.5 - pw * 0.8;
    layout.preset = { roundHalfAway (px), roundHalfAway (pad), pw, e };
    layout.save = { roundHalfAway (px + pw + W * 0.01), roundHalfAway (pad), roundHalfAway (Hf * 1.8f), e };

    const auto s = H * 0.8;
    layout.settings = { roundHalfAway (W * 0.9), (int) ((H - s) * 0.5), (int) s, (int) s };

    layout.undoRedoIconSide = (float) (s * 0.56);
    layout.settingsIconSide = (float) (s * 0.5);
    return layout;
}
