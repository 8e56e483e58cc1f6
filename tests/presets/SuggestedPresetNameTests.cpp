/*
 * Checks the random preset-name generator against its word lists. A census of 30000 names from one
 * seeded juce::Random is taken once and shared by the tests. From it they check that every name is
 * a capitalised adjective and noun the rules allow, that certain printed adjective forms do or do
 * not appear, and that each optional rule fires at about its rate. Separate tests check the list
 * lengths and word forms, and that unseeded calls vary.
 */
#include <gtest/gtest.h>

#include "SuggestedPresetName.h"

namespace
{
    namespace Words = SuggestedPresetNameWords;

    // Lowers only the first character, so "Old-fashioned" becomes "old-fashioned" while
    // "Old-Fashioned" keeps an inner capital and matches no listed word.
    juce::String lowerFirst (const juce::String& word)
    {
        return word.substring (0, 1).toLowerCase() + word.substring (1);
    }

    // What a long run of one seeded generator produced, word by word.
    struct NameCensus
    {
        int names = 0;
        juce::StringArray malformed;                 // anything breaking the rules
        std::map<juce::String, int> adjectiveForms;  // as printed
        // pastTenseCandidates counts names whose adjective could take the past tense, in either
        // printed form; pastTenseApplied counts those printed as "-ed".
        int pastTenseCandidates = 0, pastTenseApplied = 0;
        // countableNouns counts listed nouns in either form, pluralNouns those with an added "s",
        // and noPluralNouns words from the no-plural list.
        int countableNouns = 0, pluralNouns = 0, noPluralNouns = 0;
    };

    // The fixed seed makes every form count and rate the same on each test run.
    NameCensus takeCensus (int count)
    {
        const auto adjectives = Words::adjectives();
        const auto nouns = Words::nouns();
        const auto noPlural = Words::noPluralNouns();

        NameCensus census;
        juce::Random random (20240611);

        for (int i = 0; i < count; ++i)
        {
            const auto name = makeRandomPresetName (random);
            ++census.names;

            const auto words = juce::StringArray::fromTokens (name, " ", {});
            if (words.size() != 2 || name.contains ("  ")
                || ! juce::CharacterFunctions::isUpperCase (words[0][0])
                || ! juce::CharacterFunctions::isUpperCase (words[1][0]))
            {
                census.malformed.add (name);
                continue;
            }

            const auto adjective = lowerFirst (words[0]);
            const auto noun = lowerFirst (words[1]);
            ++census.adjectiveForms[words[0]];

            // The adjective is a listed word, or the past tense of a listed,
            // non-exempt "-ing" word.
            bool adjectiveOk = adjectives.contains (adjective);
            // The "-ing" word an "-ed" adjective would come from: "danced" gives "dancing",
            // "amused" gives "amusing". It is used only when the adjective ends in "ed".
            const auto ingForm = adjective.dropLastCharacters (2) + "ing";

            // "broke" is the one irregular past form accepted, and "breaking" is never turned into
            // "-ed", so "breaked" fails.
            if (! adjectiveOk && adjective == "broke")
                adjectiveOk = true;
            else if (! adjectiveOk && adjective.endsWith ("ed") && adjectives.contains (ingForm))
                adjectiveOk = ingForm != "breaking" && ! Words::isExemptFromPastTense (ingForm);

            // Candidates are counted from both sides: a non-exempt "-ing" word still printed as
            // "-ing", and an "-ed" word traced back to a listed "-ing" word, which also counts as
            // applied. "broke", and an "-ed" word that is itself listed, count as neither.
            if (adjective.endsWith ("ing") && adjective != "breaking"
                && ! Words::isExemptFromPastTense (adjective))
                ++census.pastTenseCandidates;
            else if (adjective.endsWith ("ed") && adjectives.contains (ingForm)
                     && ! adjectives.contains (adjective))
                ++census.pastTenseCandidates, ++census.pastTenseApplied;

            // The noun is listed, or a countable noun with an added "s" (so
            // "Fishs" or "Childrens" count as malformed).
            bool nounOk = true;
            // Listed nouns are checked first, so a listed noun that already ends in "s" counts as
            // singular, not as a plural.
            if (nouns.contains (noun))
                ++census.countableNouns;
            else if (noPlural.contains (noun))
                ++census.noPluralNouns;
            else if (noun.endsWith ("s") && nouns.contains (noun.dropLastCharacters (1)))
                ++census.countableNouns, ++census.pluralNouns;
            else
                nounOk = false;

            if (! adjectiveOk || ! nounOk)
                census.malformed.add (name);
        }

        return census;
    }

    // The census is a function-local static, taken the first time any test asks for it and reused
    // by the rest.
    const NameCensus& census()
    {
        static const auto c = takeCensus (30000);
        return c;
    }

    // Returns 0 for a form never printed, so callers test presence with > 0.
    int timesSeen (const juce::String& printedAdjective)
    {
        auto it = census().adjectiveForms.find (printedAdjective);
        return it == census().adjectiveForms.end() ? 0 : it->second;
    }
}

TEST (SuggestedPresetName, WordListsHaveTheirFullLengthAndNoBlanks)
{
    struct Case { const char* name; juce::StringArray words; int size; };
    const Case cases[] { { "adjectives", Words::adjectives(), 231 },
                         { "nouns", Words::nouns(), 183 },
                         { "no-plural nouns", Words::noPluralNouns(), 61 } };

    for (const auto& c : cases)
    {
        // The exact sizes pin the lists, so adding or losing a word fails here.
        EXPECT_EQ (c.words.size(), c.size) << c.name;

        for (const auto& w : c.words)
        {
            // The census splits names on spaces and expects listed words in lower case, so a word
            // with a space, newline or capital could never be matched.
            EXPECT_TRUE (w.isNotEmpty() && w == w.toLowerCase() && ! w.containsAnyOf (" \n"))
                << c.name << ": '" << w << "'";
        }
    }
}

TEST (SuggestedPresetName, EveryNameIsAnAdjectiveAndANounByTheRules)
{
    // At most the first ten offending names are printed.
    EXPECT_TRUE (census().malformed.isEmpty())
        << census().malformed.size() << " bad names, e.g. " << census().malformed.joinIntoString (", ", 0, 10);
}

TEST (SuggestedPresetName, PrintedAdjectiveForms)
{
    // seen: must appear in the long run; otherwise it must never appear.
    struct Case { const char* form; bool seen; };
    // "Old-Fashioned" and "Red-Eyed" must never appear, because only the first letter of each word
    // is raised. "Danced" and the other unseen "-ed" forms belong to words that never take the
    // past tense.
    const Case cases[] {
        { "Dancing", true },  { "Danced", false },
        { "Gleaming", true }, { "Gleamed", false },
        { "Grieving", true }, { "Grieved", false },
        { "Outstanding", true }, { "Outstanded", false },
        { "Wandering", true }, { "Wandered", false },
        { "Breaking", true }, { "Broke", true }, { "Breaked", false },
        { "Amusing", true }, { "Amused", true },
        { "Tiring", true }, { "Tired", true },
        { "Brave", true }, { "Old-fashioned", true }, { "Red-eyed", true },
        { "Old-Fashioned", false }, { "Red-Eyed", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (timesSeen (c.form) > 0, c.seen) << c.form << " seen " << timesSeen (c.form);
}

TEST (SuggestedPresetName, RulesFireAtTheirRates)
{
    // Past tense one time in three, the no-plural list three times in ten, an
    // added "s" on three countable nouns in ten. Wide bands: these catch a
    // flipped comparison, not noise.
    const auto& c = census();
    // A zero whole gives -1, which lies outside every band and so fails.
    const auto ratio = [] (int part, int whole) { return whole > 0 ? (double) part / whole : -1.0; };

    struct Case { const char* rule; double rate, low, high; };
    // Each rate uses the names its rule could apply to: past tense over its candidates, the
    // no-plural list over all names, and the added "s" over countable nouns.
    const Case cases[] {
        { "past tense", ratio (c.pastTenseApplied, c.pastTenseCandidates), 0.28, 0.39 },
        { "no-plural list", ratio (c.noPluralNouns, c.names), 0.27, 0.33 },
        { "plural s", ratio (c.pluralNouns, c.countableNouns), 0.27, 0.33 },
    };

    for (const auto& r : cases)
        EXPECT_TRUE (r.rate > r.low && r.rate < r.high) << r.rule << " rate " << r.rate;
}

TEST (SuggestedPresetName, UnseededCallsGiveValidVariedNames)
{
    juce::StringArray names;
    // Only distinct names are kept, so more than one entry shows 20 unseeded calls did not all
    // give one name.
    for (int i = 0; i < 20; ++i)
        names.addIfNotAlreadyThere (makeRandomPresetName());

    EXPECT_GT (names.size(), 1);
    for (const auto& n : names)
        EXPECT_EQ (juce::StringArray::fromTokens (n, " ", {}).size(), 2) << n;
}
