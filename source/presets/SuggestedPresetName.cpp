/*
 * Builds a random two-word preset name from fixed word lists: an adjective, sometimes put in the
 * past tense, then a noun. The noun comes either from the countable list, where it is sometimes
 * given an "s", or from the list used as is. Each word is capitalised. All randomness comes from
 * the generator passed in, so one seed gives one name; the lists are split afresh on every call.
 */
#include "SuggestedPresetName.h"

#include <set>

namespace
{
    // One word per line, no empty entries and no trailing separator.
    const char* const adjectiveWords =
        "adventurous\naggressive\nagreeable\nalert\nalive\namusing\nangry\nannoying\n"
        "anxious\narrogant\nashamed\nattractive\naverage\nawful\nbad\nbeautiful\n"
        "best\nbetter\nbewildering\nblack\nbloody\nblue\nblushing\nbrainy\nbrave\n"
        "breakable\nbreaking\nbright\nbrutal\nbusy\ncalm\ncareful\ncautious\n"
        "charming\ncheerful\nclean\nclear\nclever\ncloudy\nclumsy\ncolourful\n"
        "comfortable\nconcerning\ncondemning\nconfusing\ncooperative\ncourageous\n"
        "crazy\ncreepy\ncrowding\ncruel\ncurious\ncute\ndancing\ndangerous\ndark\n"
        "defeating\ndefiant\ndelightful\ndetermined\ndifferent\ndifficult\n"
        "disgusting\ndistinct\ndisturbing\ndizzy\ndoubtful\ndrab\ndull\neager\neasy\n"
        "elated\nelegant\nembarrassing\nenchanting\nencouraging\nenergetic\n"
        "enthusiastic\nenvious\nevil\nexciting\nexpensive\nexuberant\nfair\nfaithful\n"
        "famous\nfancy\nfantastic\nfierce\nfilthy\nfine\nfoolish\nfragile\nfrail\n"
        "frantic\nfriendly\nfrightening\nfunny\ngentle\ngifted\nglamorous\ngleaming\n"
        "glittering\nglorious\ngood\ngorgeous\ngraceful\ngrieving\ngrotesque\ngrumpy\n"
        "handsome\nhappy\nhealthy\nhelpful\nhelpless\nhilarious\nhomeless\nhomely\n"
        "horrible\nhungry\nhurt\nill\nimportant\nimpossible\ninexpensive\ninnocent\n"
        "inquisitive\nitchy\njealous\njittery\njolly\njoyous\nkind\nlazy\nlight\n"
        "lively\nlone\nlonely\nlong\nlovely\nlucky\nmagnificent\nmisty\nmodern\n"
        "motionless\nmuddy\nmushy\nmysterious\nnasty\nnaughty\nnervous\nnice\nnutty\n"
        "obedient\nobnoxious\nodd\nold-fashioned\nopen\noutrageous\noutstanding\n"
        "panicky\nperfect\nplain\npleasant\npoised\npoor\npowerful\nprecious\n"
        "prickly\nproud\npsychedelic\nputrid\npuzzling\nquaint\nreal\nred-eyed\n"
        "relieving\nreptilian\nrepulsive\nresonant\nrich\nscary\nselfish\nshiny\nshy\n"
        "silly\nsleepy\nsmiling\nsmoggy\nsore\nsparkling\nsplendid\nspotless\nstormy\n"
        "strange\nstupid\nsuccessful\nsuper\ntalented\ntame\ntasty\ntender\ntense\n"
        "terrible\nthankful\nthoughtful\nthoughtless\ntiring\ntough\ntroubling\n"
        "ugliest\nugly\nuninterested\nunsightly\nunusual\nupset\nuptight\nvast\n"
        "victorious\nvivacious\nwandering\nweary\nwicked\nwide-eyed\nwild\nwitty\n"
        "worried\nworrisome\nwrong\nzany\nzealous";

    // Countable nouns, which may take a plain "s" plural.
    const char* const nounWords =
        "actor\naddition\nadvertisement\nafternoon\nair\nairport\nambulance\nanimal\n"
        "answer\napple\narea\nart\nback\nballoon\nbanana\nbeard\nbed\nboy\nbreakfast\n"
        "brother\ncamera\ncandle\ncar\ncaravan\ncarpet\ncartoon\ncase\nchange\nchina\n"
        "computer\nconnection\nconnective\ncrayon\ncrowd\ndaughter\nday\ndealer\n"
        "death\ndiamond\ndinner\ndisease\ndoctor\ndog\ndream\ndrop\negg\nelephant\n"
        "engine\nevening\neye\nface\nfact\nfather\nflag\nflower\nfootball\nforest\n"
        "fountain\nfriend\nfunction\nfurnace\ngame\ngarage\ngarden\nghost\ngirl\n"
        "groove\nguitar\nguy\nhair\nhamburger\nhelicopter\nhelmet\nholiday\nhorse\n"
        "hospital\nhouse\nillusion\ninsect\niron\nisland\nissue\njackal\njuice\n"
        "kangaroo\nkind\nking\nkitchen\nkite\nlamp\nlawyer\nleather\nlighter\nlion\n"
        "liquid\nlizard\nlock\nmachine\nmagazine\nmagician\nmarket\nmicrophone\n"
        "minute\nmoment\nmonkey\nmorning\nmother\nmotorcycle\nnail\nnapkin\nneedle\n"
        "nest\nnight\nnotebook\nnumber\nocean\noffice\noil\norange\noyster\npainting\n"
        "parrot\npart\npencil\npiano\npillow\npizza\nplanet\nplastic\npoint\npower\n"
        "president\nprogram\nqueen\nquestion\nrain\nrainbow\nreason\nrefrigerator\n"
        "restaurant\nright\nriver\nrocket\nroom\nrose\nschool\nscooter\nservice\n"
        "shampoo\nshoe\nside\nsolid\nspoon\nstate\nstone\nstudent\nsugar\nsystem\n"
        "tea\nteacher\ntelephone\ntelevision\ntent\ntime\ntrain\ntruck\numbrella\n"
        "van\nvase\nvegetable\nvulture\nwall\nwater\nweek\nwhale\nwindow\nwire\n"
        "wisdom\nworld\nxylophone\nyak\nzebra\nzoo";

    // Taken as they are and never given an "s", whether uncountable or already plural.
    const char* const noPluralNounWords =
        "algebra\narmy\nbattery\nbatteries\nbeach\nbeaches\nbranch\nbranches\nbrush\n"
        "bush\nbusiness\nbusinesses\ncalculus\ncarbon\nchild\nchildren\nchurch\n"
        "churches\ndeluxe\ndress\neducation\nenergy\nfamily\nfancy\nfish\nfunk\n"
        "furniture\ngas\ngases\nglass\ngold\ngrass\nhealth\nhoney\nhydrogen\nice\n"
        "information\ninsurance\njelly\njewellery\nknife\nknives\nlibrary\nlunch\n"
        "lunches\nman\nmatch\noxygen\npeople\nperson\npotato\nresearch\nsandwich\n"
        "shorts\nstudies\nstudy\nsynthesis\ntraffic\ntrousers\ntomato\ntwist";

    juce::StringArray splitWords (const char* words)
    {
        // Splits on "\n" with no quote characters.
        return juce::StringArray::fromTokens (words, "\n", {});
    }

    juce::String withCapital (const juce::String& word)
    {
        // Upper-cases only the first character: "old-fashioned" becomes "Old-fashioned"; an empty
        // word stays empty.
        return word.substring (0, 1).toUpperCase() + word.substring (1);
    }

    juce::String inPastTense (const juce::String& adjective)
    {
        // The exemption is checked first, so "dancing" stays "dancing" instead of becoming
        // "danced".
        if (SuggestedPresetNameWords::isExemptFromPastTense (adjective))
            return adjective;

        // Irregular: the "ing" rule would give "breaked".
        if (adjective == "breaking")
            return "broke";

        // Replaces "ing" with "ed": "bewildering" becomes "bewildered", "amusing" becomes
        // "amused".
        if (adjective.endsWith ("ing"))
            return adjective.dropLastCharacters (3) + "ed";

        // Adjectives without "ing", such as "brave", come back unchanged.
        return adjective;
    }
}

namespace SuggestedPresetNameWords
{
    // Each call splits its list anew and returns a new array.
    juce::StringArray adjectives()     { return splitWords (adjectiveWords); }
    juce::StringArray nouns()          { return splitWords (nounWords); }
    juce::StringArray noPluralNouns()  { return splitWords (noPluralNounWords); }

    bool isExemptFromPastTense (const juce::String& adjective)
    {
        // "Danced Lions" reads wrong, so these stay as they are.
        static const std::set<juce::String> exempt { "dancing", "gleaming", "grieving",
                                                     "outstanding", "wandering" };
        // The lookup is case-sensitive, so only the lower-case forms the lists hold match.
        return exempt.count (adjective) != 0;
    }
}

// Draw order: adjective index, tense, countable, noun index, then the plural draw for countable
// nouns only.
juce::String makeRandomPresetName (juce::Random& random)
{
    // The draws happen in a fixed order, whether or not a rule can apply, so a
    // seed always gives the same name.
    const auto adjectives = SuggestedPresetNameWords::adjectives();
    // nextInt (n) yields 0 to n - 1, so every adjective can be drawn; the list must not be empty.
    auto adjective = adjectives[random.nextInt (adjectives.size())];

    // nextFloat gives a value in [0, 1), so the past tense is tried on about a third of draws; the
    // draw is made even when the adjective cannot change.
    if (random.nextFloat() > 0.666f)
        adjective = inPastTense (adjective);

    auto name = withCapital (adjective) + " ";

    // True for about seven draws in ten; it picks which list the noun comes from.
    const bool countable = random.nextFloat() > 0.3f;
    const auto nouns = countable ? SuggestedPresetNameWords::nouns()
                                 : SuggestedPresetNameWords::noPluralNouns();
    // The index is drawn against the chosen list's length, so the same seed reaches different
    // words depending on countable.
    name += withCapital (nouns[random.nextInt (nouns.size())]);

    // About three countable nouns in ten get an "s"; for an uncountable noun && skips this draw,
    // so that path takes one fewer number from the generator.
    if (countable && random.nextFloat() > 0.7f)
        name += "s";

    return name;
}

juce::String makeRandomPresetName()
{
    // A fresh generator per call, seeded by its default constructor.
    juce::Random random;
    return makeRandomPresetName (random);
}
