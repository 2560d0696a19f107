// assets/settings/store.json: the shipped file reads whole; a fault anywhere is reported with
// its field and the game keeps the defaults with no packs.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "scenes/StoreContent.h"

using namespace TarnGame;

namespace {

// Checks the store content along two routes: Get reads the shipped file under the assets path,
// which must be set first, and Parse takes JSON text with a name to use in its messages. The
// package id and reward expected here equal the defaults the fault test expects, so it is ok and
// the packs that tell a full read from a fallback.
TEST(StoreContent, TheShippedFileHasItsPacksAndAStorePackage) {
    TarnEngine::Application::SetAssetsPath(TARN_SOURCE_DIR "/assets");
    const StoreContent::Content& c = StoreContent::Get();
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.packageId, "com.tarn.game");
    EXPECT_EQ(c.freeRewardDollars, 500);
    ASSERT_EQ(c.packs.size(), 6u);
    EXPECT_EQ(c.packs[0].id, "dollars_small");
    EXPECT_EQ(c.packs[0].amount, 5000);
    EXPECT_EQ(c.packs[3].currency, Menu::ShopItem::Currency::Coins);
}

TEST(StoreContent, AFaultIsNamedAndTheDefaultsApply) {
    // A valid pack, so the cases that use it fail only for the fault they are meant to show.
    const std::string pack = R"({"id":"a","title":"A","currency":"coins","amount":5,"price":"$1"})";
    struct Case {
        std::string json;
        const char* message;  // part of the error logged
    };
    // For a repeated id the later entry is named: two copies of pack 'a' report packs[1]. Text
    // that is not JSON has no field to name, so the message carries the source name.
    const Case cases[] = {
        {R"({"packs":[)" + pack + "]}", "field 'packageId' is missing"},
        {R"({"packageId":"com.x;rm","packs":[]})", "field 'packageId' must be letters"},
        {R"({"packageId":"com.x","packs":{}})", "field 'packs' must be an array"},
        {R"({"packageId":"com.x","packs":[)" + pack + "," + pack + "]}", "field 'packs[1].id' repeats 'a'"},
        {R"({"packageId":"com.x","packs":[{"id":"b","title":"B","currency":"gems","amount":5,"price":"$1"}]})",
         "field 'packs[0].currency' must be \"dollars\" or \"coins\""},
        {R"({"packageId":"com.x","packs":[{"id":"b","title":"B","currency":"coins","amount":0,"price":"$1"}]})",
         "field 'packs[0].amount' must lie in 1..10000000"},
        {R"({"packageId":"com.x","freeRewardDollars":-5,"packs":[]})",
         "field 'freeRewardDollars' must lie in"},
        {"[not json", "store t.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so the first error belongs to this case alone.
        TarnEngine::LogCapture log;
        const StoreContent::Content got = StoreContent::Parse(c.json, "t.json");
        EXPECT_FALSE(got.ok);
        // Nothing is kept from a faulty text: the repeated-id case has a good first pack and still
        // yields none, and its "com.x" gives way to the default id.
        EXPECT_TRUE(got.packs.empty());
        EXPECT_EQ(got.packageId, "com.tarn.game");
        EXPECT_EQ(got.freeRewardDollars, 500);
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
    }
    std::string many = R"({"packageId":"com.x","packs":[)";
    // Thirteen packs, p0 to p12, with distinct ids, so the count is the only fault.
    for (int i = 0; i < 13; ++i)
        many += (i ? "," : "") + std::string(R"({"id":"p)") + std::to_string(i) +
                R"(","title":"P","currency":"coins","amount":5,"price":"$1"})";
    TarnEngine::LogCapture log;
    EXPECT_FALSE(StoreContent::Parse(many + "]}", "t.json").ok);
    EXPECT_TRUE(log.Contains("more than the 12 allowed"));
}

}  // namespace
