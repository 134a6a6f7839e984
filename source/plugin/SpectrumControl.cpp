#include "SpectrumControl.h"

#include "PluginProcessor.h"
#include "SpectrumControlInterface.h"
#include "VendorExtension.h"

namespace
{
    class SpectrumControl final : public VendorExtension<ISpectrumControl>
    {
    public:
        explicit SpectrumControl (TalEqualizerAudioProcessor& p)
            : processor (p) {}

        Steinberg::tresult PLUGIN_API setSpectrumMode (Steinberg::int32 mode) override
        {
            if (mode < (Steinberg::int32) SpectrumMode::off || mode > (Steinberg::int32) SpectrumMode::inputAndOutput)
                return Steinberg::kInvalidArgument;

            processor.setSpectrumMode ((SpectrumMode) mode);
            return Steinberg::kResultOk;
        }

        Steinberg::int32 PLUGIN_API getSpectrumMode() override { return (Steinberg::int32) processor.getSpectrumMode(); }

    private:
        TalEqualizerAudioProcessor& processor;
    };
} // namespace

int32_t querySpectrumControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object)
{
    return answerVendorExtensionQuery<ISpectrumControl> (iid, object, [&] { return new SpectrumControl (processor); });
}
