#pragma once

/** What the analyser shows, a per-user choice: nothing (no transform work on the audio thread),
    the output, or the input before the bands as well.
*/
enum class SpectrumMode
{
    off,
    output,
    inputAndOutput
};

constexpr bool analysesOutput (SpectrumMode mode) noexcept { return mode != SpectrumMode::off; }
constexpr bool analysesInput (SpectrumMode mode) noexcept { return mode == SpectrumMode::inputAndOutput; }
