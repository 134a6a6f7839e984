/*
 * Pure size arithmetic for the editor window, computed from a usable screen rectangle and an
 * EditorConfig. Width bounds come first: the upper bound is the screen's width capped at
 * maximumWidth, and the lower bound is minimumWidth, never above the upper bound. Heights follow
 * from the aspect ratio, and editorArea trims the host's frame off the top before any fit test.
 * decideWindowSize either scales a default size by the display-size factor and shrinks it to fit,
 * or clamps a saved size to the limits and then to the screen's height. Halves round away from
 * zero, except saved sizes, which nearbyint rounds to even under the default rounding mode.
 */
#include "EditorSizing.h"

#include <algorithm>
#include <cmath>

namespace EditorSizing
{
    // Halves round away from zero unless a rule says otherwise; JUCE's roundToInt rounds them to even.
    static int roundHalfAway (double value) { return (int) std::lround (value); }
    static int roundHalfEven (float value)
    {
        // A saved size comes from a host's state: keep a damaged value from overflowing the int.
        if (! std::isfinite (value))
            return 0;

        // Clamping before the cast keeps the conversion in range; a NaN or infinity gives 0, which
        // clampSavedSize then raises to the minimum.
        return (int) std::nearbyint (std::clamp (value, -1.0e6f, 1.0e6f));
    }

    // The lower bound is tested first, so it wins if it exceeds the upper; lowerWidth and
    // computeLimits keep lower ≤ upper.
    static int clampTo (int value, int lower, int upper) { return value < lower ? lower : std::min (value, upper); }

    double effectiveAspectRatio (const EditorConfig& config)
    {
        // The floor keeps every division by the ratio finite and positive.
        return (double) std::max (config.aspectRatio, 0.1f);
    }

    static int upperWidth (juce::Rectangle<int> area, const EditorConfig& config)
    {
        // Example: a 1366 px wide screen with a 1840 maximum gives 1366; the floor of 1 holds even
        // on a zero-width area.
        return std::max (1, std::min (area.getWidth(), roundHalfAway (config.maximumWidth)));
    }

    static int lowerWidth (int upper, const EditorConfig& config)
    {
        // On a 400 px wide screen with a 500 minimum, the minimum becomes 400 so that it never
        // passes the maximum.
        return std::max (1, std::min (roundHalfAway (config.minimumWidth), upper));
    }

    // The part of the usable area the editor itself may fill: a host's frame takes the rest.
    static juce::Rectangle<int> editorArea (juce::Rectangle<int> area, const EditorConfig& config)
    {
        // At least one row is always left: an area 30 px high with a 40 px frame loses only 29.
        const auto frame = std::clamp (roundHalfAway (config.hostFrameHeight), 0, std::max (0, area.getHeight() - 1));
        return area.withTrimmedTop (frame);
    }

    juce::Point<int> computeDefaultSize (juce::Rectangle<int> usableArea, const EditorConfig& config, float scaleFactor)
    {
        const auto ratioF = std::max (config.aspectRatio, 0.1f);
        const auto r = effectiveAspectRatio (config);
        const auto U = upperWidth (usableArea, config);
        const auto L = lowerWidth (U, config);

        // Example: a 1040 px high area at 0.67 and 1.6 gives 1114.88, which rounds to w = 1115,
        // then h = round(696.875) = 697; at scale 1.5 that is 1673×1046. The trimmed area is 1000
        // high, so s = 1000/1046 ≈ 0.956, w2 = 1599 and h2 = 999.
        auto w = roundHalfEven ((float) usableArea.getHeight() * config.defaultHeightFraction * ratioF);
        w = w < L ? L : std::min (w, U);
        const auto h = std::max (1, roundHalfAway (w / r));

        const auto W = std::max (1, roundHalfAway ((double) w * (double) scaleFactor));
        const auto H = std::max (1, roundHalfAway ((double) h * (double) scaleFactor));

        // The size must fit with the host's frame around it.
        const auto area = editorArea (usableArea, config);

        if (W <= area.getWidth() && H <= area.getHeight())
            return { W, H };

        const auto s = std::min ({ (double) area.getHeight() / H, (double) area.getWidth() / W, 1.0 });
        // Clamping to L can make the width wider than the fitted one again; the height check below
        // catches the overflow that follows.
        auto w2 = clampTo (std::max (1, roundHalfAway (W * s)), L, U);
        auto h2 = std::max (1, roundHalfAway (w2 / r));

        // The height is pinned to the area and the width recomputed from it, capped at U but not
        // raised to L.
        if (h2 > area.getHeight())
        {
            h2 = area.getHeight();
            w2 = std::max (1, std::min (U, roundHalfAway (area.getHeight() * r)));
        }

        return { w2, h2 };
    }

    Limits computeLimits (juce::Rectangle<int> area, const EditorConfig& config)
    {
        const auto r = effectiveAspectRatio (config);
        Limits limits;
        limits.maxWidth = upperWidth (area, config);
        limits.minWidth = lowerWidth (limits.maxWidth, config);
        // Example: widths 500 to 1840 at 1.6 give heights from 313 (312.5 rounded away) to 1150;
        // maxHeight is never below minHeight.
        limits.minHeight = std::max (1, roundHalfAway (limits.minWidth / r));
        limits.maxHeight = std::max (limits.minHeight, roundHalfAway (limits.maxWidth / r));
        return limits;
    }

    juce::Point<int> clampSavedSize (float savedWidth, float savedHeight, const Limits& limits)
    {
        // Each side is clamped alone, so a saved size can keep a shape that differs from the
        // aspect ratio.
        return { clampTo (roundHalfEven (savedWidth), limits.minWidth, limits.maxWidth),
                 clampTo (roundHalfEven (savedHeight), limits.minHeight, limits.maxHeight) };
    }

    juce::Point<int> fitSavedSizeToScreen (juce::Point<int> size, juce::Rectangle<int> usableArea, const EditorConfig& config, const Limits& limits)
    {
        const auto area = editorArea (usableArea, config);

        // The limits follow the screen's width only, so a size saved on a tall screen would open
        // taller than a laptop's screen, with its bottom edge and corner grip out of reach.
        if (size.y <= area.getHeight())
            return size;

        // Example: a saved 1600×1000 on a 768 px high area (728 after the frame) becomes 728 high
        // and round(1164.8) = 1165 wide. A very short area still gets minHeight.
        const auto height = std::max (area.getHeight(), limits.minHeight);
        return { clampTo (roundHalfAway (height * effectiveAspectRatio (config)), limits.minWidth, limits.maxWidth), height };
    }

    WindowSizeDecision decideWindowSize (juce::Rectangle<int> area, const EditorConfig& config, float scaleFactor, SavedSize saved)
    {
        WindowSizeDecision decision;
        decision.limits = computeLimits (area, config);
        // Only the default path asks for the size to be stored; a saved size is applied without
        // being written back.
        decision.storeSize = ! saved.isSet;
        decision.size = saved.isSet ? fitSavedSizeToScreen (clampSavedSize (saved.width, saved.height, decision.limits), area, config, decision.limits)
                                    : computeDefaultSize (area, config, scaleFactor);
        return decision;
    }

    bool isStorableSize (int width, int height, const EditorConfig& config)
    {
        const auto minWidth = roundHalfAway (config.minimumWidth);
        // This depends on the config alone, not the screen: at 500 and 1.6 the bar is 500×313.
        return width >= minWidth && height >= std::max (1, roundHalfAway (minWidth / effectiveAspectRatio (config)));
    }

    int menuBarHeight (int windowHeight, const EditorConfig& config)
    {
        // Example: a 697 px high window at 0.09 gives round(62.73) = 63.
        return roundHalfAway ((float) windowHeight * config.menuBarHeightFraction);
    }
} // namespace EditorSizing
