#pragma once

// How long the phaser keeps sounding after its input stops, and when it has
// stopped for good. Both use one level: 120 dB down, a millionth.

namespace PhaserCore
{
// Below this, a state or a feedback sample is silence: the chains treat a
// block of silent input that leaves nothing above it as the end of the tail.
constexpr double quietLevel = 1.0e-6;

// Samples for the output to fall by 120 dB once the input stops, with the
// worst input for it (the lowest frequencies, which the loop holds longest):
// the feedback loop's decay at its slowest round trip, the one through the
// chain's group delay at DC with the coefficient of the sweep's lowest point,
// plus what the chain's own decay adds beyond that round trip. Infinite when
// the feedback is 100 % or more (nothing decays) or the input is not finite.
// `lowN` is the sweep's lowest frequency as a fraction of Nyquist.
double tailSamples (int numPoles, float feedback, float lowN);
} // namespace PhaserCore
