#pragma once

#include "engine/ResponseDesign.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** The instance's "Response" as a host parameter (ID "response"), after every other parameter.

    It holds nothing that is saved: the processor keeps the choice and stores it as a root
    attribute of the state. A host's move goes to `onHostChange`, on whichever thread the host
    sets it; every other change reaches the host through `handOver`.
*/
class ResponseParameter : public juce::AudioParameterChoice
{
public:
    static constexpr int versionHint = 2;

    ResponseParameter();

    /** Called when the host moves the parameter, the audio thread included: must not lock,
        wait or allocate. */
    std::function<void (ResponseDesign)> onHostChange;

    /** Tells the host the processor's choice, if it differs from what the host holds. As part of
        an edit it wraps the move in a change gesture, so a host writing automation records it. */
    void handOver (ResponseDesign design, bool asEdit);

private:
    void valueChanged (int newIndex) override;

    std::atomic<bool> handingOver { false };
};
