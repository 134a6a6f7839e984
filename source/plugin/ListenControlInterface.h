#pragma once

#include "Vst3Unknown.h"

/** A vendor extension of the plug-in's VST3 component (asked for through `queryInterface`, like
    any VST3 interface): lets a host listen to one band as the editor's headphones button does.
    The product's command-line host uses it to render a band's region; a DAW never asks for it.

    Bands are numbered from 0 here; -1 ends listening.
*/
class IListenControl : public Steinberg::FUnknown
{
public:
    /** kResultOk if the band can be listened to now (power on, band active) or for -1. */
    virtual Steinberg::tresult PLUGIN_API setListenBand (Steinberg::int32 band) = 0;
    virtual Steinberg::int32 PLUGIN_API getListenBand() = 0;

    static constexpr Steinberg::TUID iid = INLINE_UID (0x5E6F1364, 0x38104FF6, 0xB13F0980, 0x4E433D07);
};
