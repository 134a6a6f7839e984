/*
 * Lets a VST3 host reach the spectrum analyser through the ISpectrumControl extension.
 * querySpectrumControl answers the host's interface query with a new SpectrumControl tied to the
 * processor. Its calls set or read the spectrum mode, copy the output or input spectrum, and read
 * the transform count. setWatching holds a SpectrumViewer, so the audio thread computes spectra
 * while the host watches.
 */
#include "SpectrumControl.h"

#include "PluginProcessor.h"
#include "SpectrumControlInterface.h"
#include "SpectrumViewer.h"
#include "VendorExtension.h"

#include <optional>

namespace
{
    class SpectrumControl final : public VendorExtension<ISpectrumControl>
    {
    public:
        explicit SpectrumControl (TalEqualizerAudioProcessor& p)
            : processor (p) {}

        Steinberg::tresult PLUGIN_API setSpectrumMode (Steinberg::int32 mode) override
        {
            // A mode outside the range from off to inputAndOutput is refused, and the current mode
            // stays as it was.
            if (mode < (Steinberg::int32) SpectrumMode::off || mode > (Steinberg::int32) SpectrumMode::inputAndOutput)
                return Steinberg::kInvalidArgument;

            processor.setSpectrumMode ((SpectrumMode) mode);
            return Steinberg::kResultOk;
        }

        Steinberg::int32 PLUGIN_API getSpectrumMode() override { return (Steinberg::int32) processor.getSpectrumMode(); }

        Steinberg::tresult PLUGIN_API setWatching (Steinberg::TBool watching) override
        {
            // Each extension object holds at most one viewer, so repeated watching calls count
            // once. Zero drops only this object's viewer.
            if (watching == 0)
                viewer.reset();
            else if (! viewer.has_value())
                viewer.emplace (processor);

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API copySpectrum (Steinberg::int32 which, float* destination, Steinberg::int32 numValues) override
        {
            // The destination must have room for every spectrum point. A which of 0 gives the
            // output and 1 gives the input.
            if (destination == nullptr || numValues < kNumSpectrumPoints || (which != 0 && which != 1))
                return Steinberg::kInvalidArgument;

            if (which == 0)
                processor.copySpectrum (destination);
            else
                processor.copyInputSpectrum (destination);

            return Steinberg::kResultOk;
        }

        Steinberg::uint32 PLUGIN_API getNumTransforms() override { return processor.getNumSpectrumTransforms(); }

    private:
        TalEqualizerAudioProcessor& processor;
        std::optional<SpectrumViewer> viewer;
    };
} // namespace

int32_t querySpectrumControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object)
{
    return answerVendorExtensionQuery<ISpectrumControl> (iid, object, [&] { return new SpectrumControl (processor); });
}
