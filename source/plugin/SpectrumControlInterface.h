#pragma once

#include "Vst3Unknown.h"

/** A vendor extension of the plug-in's VST3 component (asked for through `queryInterface`): sets
    what the analyser shows, as the editor's settings menu does, without touching the user's
    settings file. The product's command-line host uses it for its pictures; a DAW never asks.

    Modes: 0 off, 1 output, 2 input and output. An open editor keeps the mode it is given; one
    opened later applies the user's setting again.
*/
class ISpectrumControl : public Steinberg::FUnknown
{
public:
    /** kResultOk for a known mode; kInvalidArgument and no change otherwise. */
    virtual Steinberg::tresult PLUGIN_API setSpectrumMode (Steinberg::int32 mode) = 0;
    virtual Steinberg::int32 PLUGIN_API getSpectrumMode() = 0;

    static constexpr Steinberg::TUID iid = INLINE_UID (0x8CBD8943, 0xEE9949A8, 0x86C01F67, 0x196AB94B);
};
