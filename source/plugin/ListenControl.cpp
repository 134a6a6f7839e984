/*
 * Exposes the processor's band listen to a VST3 host as an `IListenControl` object, created only
 * when a query asks for that interface.
 */
#include "ListenControl.h"

#include "ListenControlInterface.h"
#include "PluginProcessor.h"
#include "VendorExtension.h"

namespace
{
    class ListenControl final : public VendorExtension<IListenControl>
    {
    public:
        explicit ListenControl (TalEqualizerAudioProcessor& p)
            : processor (p) {}

        Steinberg::tresult PLUGIN_API setListenBand (Steinberg::int32 band) override
        {
            // The processor's yes or no becomes `kResultOk` or `kResultFalse`; -1 always succeeds,
            // ending listening.
            return processor.setListenBand ((int) band) ? Steinberg::kResultOk : Steinberg::kResultFalse;
        }

        Steinberg::int32 PLUGIN_API getListenBand() override { return (Steinberg::int32) processor.getListenBand(); }

    private:
        TalEqualizerAudioProcessor& processor;
    };
} // namespace

int32_t queryListenControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object)
{
    return answerVendorExtensionQuery<IListenControl> (iid, object, [&] { return new ListenControl (processor); });
}
