/*
 * Rewrites Turtle text line by line, each function taking a whole file and returning it with one
 * kind of change. They match exact line shapes, such as a subject at the start of a line and
 * tab-indented statements under it, and leave other lines as they are. None of them changes its
 * own output on a second run.
 */
#include "Lv2BundleFixes.h"

namespace
{
    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text);
        return lines;
    }

    juce::String joined (const juce::StringArray& lines)
    {
        // Every line, the last one included, ends with a newline.
        return lines.joinIntoString ("\n") + "\n";
    }

    juce::RangedAudioParameter* parameterWithId (juce::AudioProcessor& processor, const juce::String& id)
    {
        // Only ranged parameters are searched; with no match the result is null, and the caller
        // then leaves that block alone.
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (ranged->getParameterID() == id)
                    return ranged;

        return nullptr;
    }

    // Removes one object from a statement written one object a line:
    //     lv2:optionalFeature
    //         ui:noUserResize ,
    //         opts:options ;
    // The last object left keeps the statement's closing mark.
    juce::String withoutListItem (const juce::String& text, const juce::String& predicate, const juce::String& item)
    {
        auto lines = linesOf (text);

        for (int start = 0; start < lines.size(); ++start)
        {
            if (lines[start].trim() != predicate)
                continue;

            int end = start + 1;

            // The statement ends at the first line ending in ";" or "."; when there is none, the
            // text is returned unchanged.
            while (end < lines.size() && ! (lines[end].trimEnd().endsWith (";") || lines[end].trimEnd().endsWith (".")))
                ++end;

            if (end >= lines.size())
                break;

            // The mark, ";" or ".", that the statement's last line ends with, given back to
            // whichever object ends up last.
            const auto closing = lines[end].trimEnd().getLastCharacters (1);

            for (int i = start + 1; i <= end; ++i)
            {
                const auto object = lines[i].trim().trimCharactersAtEnd (" ,;.");

                if (object != item)
                    continue;

                // After the removal, end points at the new last object, whose mark is replaced by
                // the closing one: removing opts:options in the example leaves "ui:noUserResize
                // ;". Only the first matching object of a statement is removed.
                lines.remove (i);
                --end;

                if (end > start)
                    lines.set (end, lines[end].trimEnd().trimCharactersAtEnd (" ,;.") + " " + closing);

                break;
            }
        }

        return joined (lines);
    }

    // A block of the helper's Turtle starts with its subject alone on a line
    // and ends with a blank line.
    juce::StringArray blocksOf (const juce::String& text)
    {
        juce::StringArray blocks;
        juce::String current;

        for (const auto& line : linesOf (text))
        {
            // Runs of blank lines give no empty blocks, and the blank lines themselves are not
            // kept.
            if (line.trim().isEmpty())
            {
                if (current.isNotEmpty())
                    blocks.add (current);

                current.clear();
                continue;
            }

            current << line << "\n";
        }

        if (current.isNotEmpty())
            blocks.add (current);

        return blocks;
    }
}

namespace Lv2BundleFixes
{
juce::String parametersInTheirOwnUnits (const juce::String& dspTtl, juce::AudioProcessor& processor)
{
    auto lines = linesOf (dspTtl);
    juce::RangedAudioParameter* current = nullptr;
    int pointIndex = 0;

    for (int i = 0; i < lines.size(); ++i)
    {
        auto& line = lines.getReference (i);

        if (line.startsWith ("plug:"))
        {
            // A line starting "plug:" opens that parameter's block and restarts the count of its
            // points.
            current = parameterWithId (processor, line.fromFirstOccurrenceOf ("plug:", false, false).trim());
            pointIndex = 0;
            continue;
        }

        // Any other subject ends the parameter's block.
        if (line.startsWith ("<"))
            current = nullptr;

        const auto trimmed = line.trimStart();

        if (current == nullptr)
            continue;

        // The line before always ends its statement, so the line goes alone.
        if (trimmed.startsWith ("lv2:portProperty "))
        {
            // The index steps back so that the line moving up into this place is examined next.
            lines.remove (i--);
            continue;
        }

        if (! trimmed.startsWith ("rdf:value "))
            continue;

        // The helper writes the points in step order; the value comes from the
        // step, not from the number written, so a second run changes nothing.
        const auto steps = juce::jmax (2, current->getNumSteps());
        // With 3 steps the points get 0, 0.5 and 1 of the range, mapped through the parameter's
        // own conversion, and a fourth point stays at 1; jmax keeps the divisor at 1 or more for
        // parameters reporting fewer than 2 steps.
        const auto value = current->convertFrom0to1 ((float) juce::jmin (pointIndex++, steps - 1) / (float) (steps - 1));
        const auto indent = line.substring (0, line.length() - trimmed.length());
        line = indent + "rdf:value " + juce::String (value) + " ;";
    }

    return joined (lines);
}

juce::String mailboxAsMailto (const juce::String& dspTtl)
{
    auto lines = linesOf (dspTtl);

    for (auto& line : lines)
    {
        const auto trimmed = line.trimStart();

        // Lines already in mailto form are skipped, so only bare mailboxes are rewritten.
        if (! trimmed.startsWith ("foaf:mbox <") || trimmed.startsWith ("foaf:mbox <mailto:"))
            continue;

        const auto indent = line.substring (0, line.length() - trimmed.length());
        line = indent + "foaf:mbox <mailto:" + trimmed.fromFirstOccurrenceOf ("<", false, false);
    }

    return joined (lines);
}

juce::String pluginAsProject (const juce::String& dspTtl)
{
    auto lines = linesOf (dspTtl);
    bool inPlugin = false;

    for (auto& line : lines)
    {
        // A subject line opens a block and tab-indented lines stay in it; any other line ends it.
        if (line.startsWith ("<"))
            inPlugin = true;
        else if (! line.startsWith ("\t"))
            inPlugin = false;

        if (inPlugin && line.trim() == "a lv2:Plugin ;")
            line = "\ta lv2:Plugin , doap:Project ;";
    }

    return joined (lines);
}

juce::String uiFeaturesInTheirPlaces (const juce::String& uiTtl)
{
    // Takes ui:noUserResize out of the lv2:extensionData statement and opts:interface out of the
    // lv2:optionalFeature statement.
    auto text = withoutListItem (uiTtl, "lv2:extensionData", "ui:noUserResize");
    return withoutListItem (text, "lv2:optionalFeature", "opts:interface");
}

juce::String withoutPresets (const juce::String& manifestTtl)
{
    juce::StringArray kept;

    for (const auto& block : blocksOf (manifestTtl))
        if (! block.contains ("a pset:Preset"))
            kept.add (block);

    // Each kept block ends with a newline, so joining with one more leaves one blank line between
    // blocks, as the input had.
    return kept.joinIntoString ("\n");
}
}
