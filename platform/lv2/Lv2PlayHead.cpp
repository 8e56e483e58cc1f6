/*
 * Turns the host's time:Position atoms into a JUCE play head position. read walks a block's event
 * sequence and hands each position object to readPosition, which overwrites only the fields whose
 * values are numeric, finite and in range. advance then moves frame, beat and bar on by the frames
 * just processed, and getPosition converts the result to quarter-note positions. The fields are
 * shared by all three steps, and nothing is reported until the first position arrives.
 */
#include "Lv2PlayHead.h"

#include <lv2/atom/util.h>

#include <cmath>
#include <cstring>

namespace solvane::lv2
{
namespace
{
    // An atom's body, copied out: hosts need not align 64-bit bodies.
    template <typename Body>
    bool bodyOf (const LV2_Atom& atom, Body& body) noexcept
    {
        // A body shorter than the expected type is refused, so a malformed atom is never read past
        // its own bytes.
        if (atom.size < sizeof (Body))
            return false;

        std::memcpy (&body, reinterpret_cast<const char*> (&atom) + sizeof (LV2_Atom), sizeof (Body));
        return true;
    }

    // Accepts any of the four atom number types, so a host may send the tempo as a float or the
    // frame as a long. Gives false for a null pointer, another type or a non-finite value.
    bool numberOf (const LV2_Atom* atom, const Lv2Urids& urids, double& value) noexcept
    {
        if (atom == nullptr)
            return false;

        float f = 0.0f;
        double d = 0.0;
        int32_t i = 0;
        int64_t l = 0;

        if (atom->type == urids.atomFloat && bodyOf (*atom, f))
            value = f;
        else if (atom->type == urids.atomDouble && bodyOf (*atom, d))
            value = d;
        else if (atom->type == urids.atomInt && bodyOf (*atom, i))
            value = i;
        else if (atom->type == urids.atomLong && bodyOf (*atom, l))
            value = (double) l;
        else
            return false;

        // value may already have been written when this returns false; callers use it only on
        // true.
        return std::isfinite (value);
    }
}

void Lv2PlayHead::read (const LV2_Atom_Sequence* events, const Lv2Urids& urids) noexcept
{
    if (events == nullptr)
        return;

    LV2_ATOM_SEQUENCE_FOREACH (events, ev)
    {
        // Positions may arrive as either atom type, and both have the object layout used by the
        // cast below.
        if (ev->body.type != urids.atomObject && ev->body.type != urids.atomBlank)
            continue;

        const auto* object = (const LV2_Atom_Object*) &ev->body;

        if (object->body.otype == urids.timePosition)
            readPosition (*object, urids);
    }
}

void Lv2PlayHead::readPosition (const LV2_Atom_Object& position, const Lv2Urids& urids) noexcept
{
    const LV2_Atom* atomBpm = nullptr;
    const LV2_Atom* atomSpeed = nullptr;
    const LV2_Atom* atomBar = nullptr;
    const LV2_Atom* atomBarBeat = nullptr;
    const LV2_Atom* atomBeatsPerBar = nullptr;
    const LV2_Atom* atomBeatUnit = nullptr;
    const LV2_Atom* atomFrame = nullptr;

    // Keys the object lacks leave their pointers null, which numberOf turns into no value, so
    // those fields keep what an earlier position set.
    lv2_atom_object_get (&position,
                         urids.timeBeatsPerMinute, &atomBpm,
                         urids.timeSpeed, &atomSpeed,
                         urids.timeBar, &atomBar,
                         urids.timeBarBeat, &atomBarBeat,
                         urids.timeBeatsPerBar, &atomBeatsPerBar,
                         urids.timeBeatUnit, &atomBeatUnit,
                         urids.timeFrame, &atomFrame,
                         0);

    double v = 0.0;
    // Any position, even one with none of these keys, marks the transport as known.
    known = true;

    // The tempo stays above zero, so a zero or negative tempo from the host is ignored.
    if (numberOf (atomBpm, urids, v) && v > 0.0)
        bpm = v;

    if (numberOf (atomSpeed, urids, v))
        speed = v;

    if (numberOf (atomBar, urids, v))
        bar = (int64_t) v;

    if (numberOf (atomBarBeat, urids, v) && v >= 0.0)
        barBeat = v;

    // beatsPerBar stays above zero, which keeps advance's bar-wrapping loop finite.
    if (numberOf (atomBeatsPerBar, urids, v) && v > 0.0)
        beatsPerBar = v;

    // beatUnit stays at least 1, so getPosition's 4.0 / beatUnit never divides by zero.
    if (numberOf (atomBeatUnit, urids, v) && v >= 1.0)
        beatUnit = (int) v;

    if (numberOf (atomFrame, urids, v))
        frame = (int64_t) v;
}

void Lv2PlayHead::advance (uint32_t frames, double sampleRate) noexcept
{
    // Speed 0 means stopped, so nothing moves; an unknown transport stays at its defaults.
    if (! known || speed == 0.0 || sampleRate <= 0.0)
        return;

    frame += (int64_t) std::llround (frames * speed);
    // Example: 512 frames at speed 1, 120 BPM and 48000 Hz add 512 * 120 / 60 / 48000 ≈ 0.0213
    // beats.
    barBeat += frames * speed * bpm / 60.0 / sampleRate;

    // Carries whole bars over: with 4 beats per bar, a barBeat of 3.99 plus 0.02 becomes 0.01 and
    // bar goes up by one.
    while (barBeat >= beatsPerBar)
    {
        barBeat -= beatsPerBar;
        ++bar;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Lv2PlayHead::getPosition() const
{
    if (! known)
        return {};

    PositionInfo info;
    info.setBpm (bpm);
    // A fractional beatsPerBar is truncated here (6.5 becomes 6), while the ppq values below still
    // use 6.5.
    info.setTimeSignature (TimeSignature { (int) beatsPerBar, beatUnit });
    info.setTimeInSamples (frame);
    info.setBarCount (bar);

    // Quarter notes, as the processor counts them.
    const auto quartersPerBeat = 4.0 / beatUnit;
    // Example in 6/8: quartersPerBeat is 0.5, so bar 2 starts at 2 * 6 * 0.5 = 6 quarters, and a
    // barBeat of 3 puts the position at 6 + 1.5 = 7.5.
    const auto barStart = (double) bar * beatsPerBar * quartersPerBeat;
    info.setPpqPositionOfLastBarStart (barStart);
    info.setPpqPosition (barStart + barBeat * quartersPerBeat);
    info.setIsPlaying (speed != 0.0);
    return info;
}
}
