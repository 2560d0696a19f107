/*
 * Pins the exact spelling of the preference keys and level type names, since a stored value is
 * found again only under the text it was saved with. Expected strings are written out as literals,
 * so a changed prefix, suffix or builder fails here before it can orphan saved progress. The tests
 * work on strings and constant tables alone, never on a preference store, so they need no setup
 * and may run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/LevelType.h"
#include "flow/PrefsKeys.h"

using namespace TarnGame;

namespace {

// Parts are joined with no separator, so any underscore belongs to the suffix passed in. A level
// type without a name is written as its number: type 7 with index 3 gives "Completed73".
TEST(PrefsKeys, BuildersFollowTheKeyConventions) {
    namespace K = PrefsKeys;
    const std::pair<std::string, std::string> cases[] = {
        {K::Indexed(K::BoughtCar, 3), "BoughtCar3"},
        {K::Indexed(K::BoughtCar, 10), "BoughtCar10"},
        {K::Indexed(K::BestDrift, 0), "BestDrift0"},
        {K::Typed(K::Completed, LevelType::Stunt, 3), "CompletedStunt3"},
        {K::Typed(K::Star, LevelType::Career, 0), "StarCareer0"},
        {K::Typed(K::Minutes, LevelType::Impossible, 12), "MinutesImpossible12"},
        {K::Typed(K::LevelsInProgress, LevelType::Parking), "LevelsInProgressParking"},
        {K::Typed(K::Completed, static_cast<LevelType>(7), 3), "Completed73"},
        {K::PerCar("Sedan", "_MaximumSpeed"), "Sedan_MaximumSpeed"},
        {K::PerCar("Sedan", "NOS"), "SedanNOS"},
        {K::PerCar("Sedan", K::HeadlightsColorSuffix), "Sedan_HeadlightsColor"},
        {K::ColourChannel(K::BodyColour, 'H', 2, false), "H2"},
        {K::ColourChannel(K::BodyColour, 'V', 2, true), "DV2"},
        {K::ColourChannel(K::WindowColour, 'S', 0, true), "DWindowS0"},
        {K::ColourChannel(K::NeonColour, 'H', 1, false), "NH1"},
        {K::RewardedWatched("ab12"), "ab12ab12_IsRewardedWatched"},
        {K::RewardedViews("ab12"), "ab12_CurrentRewardedViews"},
        {K::RewardedViews("ab12", 4), "ab12_4_CurrentRewardedViews"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(PrefsKeys, SuffixesWithoutUnderscoreAreTheFourFeatureFlags) {
    std::set<std::string> bare;
    for (auto s : PrefsKeys::BoolSuffixes)
        if (s.front() != '_') bare.emplace(s);
    // Comparing whole sets catches a lost flag as well as a new suffix that forgot its underscore.
    EXPECT_EQ(bare, (std::set<std::string>{"NOS", "Turbo", "ExhaustFlame", "RevLimiter"}));
    EXPECT_EQ(std::size(PrefsKeys::FloatSuffixes), 13u);
}

TEST(PrefsKeys, TheCatalogueHasEachKeyOnce) {
    std::set<std::string_view> seen;
    // insert reports false in second when the key was already seen, and the message then names the
    // duplicate.
    for (const auto& info : PrefsKeys::Catalogue) EXPECT_TRUE(seen.insert(info.key).second) << info.key;
}

TEST(LevelTypeNames, RoundTripExactly) {
    for (auto t : {LevelType::Career, LevelType::Stunt, LevelType::Impossible, LevelType::Parking})
        EXPECT_EQ(ParseLevelType(LevelTypeName(t)), t);
    EXPECT_EQ(LevelTypeName(LevelType::Impossible), "Impossible");
    // Parsing is case-sensitive.
    EXPECT_EQ(ParseLevelType("stunt"), std::nullopt);
    EXPECT_EQ(ParseLevelType(""), std::nullopt);
}

}  // namespace
