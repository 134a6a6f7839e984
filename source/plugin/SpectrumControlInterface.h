#pragma once

#include "Vst3Unknown.h"

/** A vendor extension of the plug-in's VST3 component (asked for through `queryInterface`): sets
    what the analyser shows, as the editor's settings menu does, without touching the user's
    settings file, and lets a host watch the spectrum without an editor. The product's
    command-line host and tests use it; a DAW never asks.

    Modes: 0 off, 1 output, 2 input and output. An open editor keeps the mode it is given; one
    opened later applies the user's setting again.

    The analyser works only while someone looks: an open editor, or an object of this interface
    that watches. Each watching object counts until it stops watching or is released.
*/
class ISpectrumControl : public Steinberg::FUnknown
{
public:
    /** kResultOk for a known mode; kInvalidArgument and no change otherwise. */
    virtual Steinberg::tresult PLUGIN_API setSpectrumMode (Steinberg::int32 mode) = 0;
    virtual Steinberg::int32 PLUGIN_API getSpectrumMode() = 0;

    /** Starts or stops watching, as an editor opening or closing does. */
    virtual Steinberg::tresult PLUGIN_API setWatching (Steinberg::TBool watching) = 0;

    /** Copies the 320 values of one spectrum (0 the output, 1 the input), in dB from -84 to 6, at
        20 x 1000 ^ (i / 319) Hz; kInvalidArgument for another spectrum, no destination or fewer
        than 320 values. */
    virtual Steinberg::tresult PLUGIN_API copySpectrum (Steinberg::int32 which, float* destination, Steinberg::int32 numValues) = 0;

    /** Transforms the analyser has computed since the instance was made (wrapping at 2^32): it
        stands still while nobody looks. */
    virtual Steinberg::uint32 PLUGIN_API getNumTransforms() = 0;

    static constexpr Steinberg::TUID iid = INLINE_UID (0xB9BDBB42, 0xE24047DF, 0x9189F25B, 0x60A984ED);
};
