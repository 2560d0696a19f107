/*
 * Produces the reward tables for the daily calendar and the spin wheel, either from a JSON
 * document or from values built into the code. Parse and Load both go through FromJson, which
 * checks the document field by field with a ContentReader and hands over a result only if every
 * check passed. They differ in what follows a failure: Parse returns false to its caller, while
 * Load replaces the whole content with Defaults. A file is therefore used entirely or not at all,
 * never mixed with built-in values for its broken parts.
 */
#include "scenes/RewardsContent.h"

#include <algorithm>

#include "levels/ContentReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Scenes {
using Menu::Rewards;
using Menu::WheelPiece;
using nlohmann::json;

// Fills the tables without any file or checks, so it is what remains when a file can't be used.
// Values changed here should stay within the limits FromJson sets for files.
RewardsContent RewardsContent::Defaults() {
    RewardsContent c;
    using K = DayPrize::Kind;
    c.days = {{K::Dollars, 500},  {K::Coins, 5},  {K::Dollars, 1000},  {K::Coins, 10},
              {K::Dollars, 2000}, {K::Coins, 20}, {K::Car, 0, 6, 5000}};
    // Weights are rising thresholds that end at 1.0, not separate shares: the second piece has
    // 0.45 after 0.30, a step of 0.15. A changed weight therefore shifts the steps on both sides
    // of it.
    const struct {
        Rewards kind;
        int amount;
        float weight;
    } pieces[] = {{Rewards::Bucks, 250, 0.30f}, {Rewards::Gems, 5, 0.45f},     {Rewards::Bucks, 500, 0.65f},
                  {Rewards::None, 0, 0.75f},    {Rewards::Bucks, 1000, 0.90f}, {Rewards::Gems, 20, 1.0f}};
    for (const auto& p : pieces) {
        WheelPiece w;
        // Taken before the push, so the index equals the piece's position, 0 to 5.
        w.Index = static_cast<int>(c.pieces.size());
        w.RewardType = p.kind;
        w.RewardQuantity = p.amount;
        w.Weight = p.weight;
        c.pieces.push_back(w);
    }
    c.guaranteed = {{5, 5, ""}, {10, 7, ""}};
    return c;
}

namespace {

// Reads into a local copy and moves it to out at the end, so out is untouched on failure. Checks
// don't return early; a failed one clears r.ok and reading goes on, which is why later code tests
// the types again.
bool FromJson(const std::optional<json>& doc, const std::string& source, int rosterSize,
              RewardsContent& out) {
    if (!doc) {
        TarnEngine::Log::Error("rewards " + source + ": not readable; the built-in reward tables are used");
        return false;
    }
    Game::ContentReader r{"rewards " + source, "the built-in reward tables are used"};
    RewardsContent c;
    // The last valid car index: a roster of 8 allows 0 to 7. An empty roster gives 0 rather than
    // -1, which keeps the range from turning inside out.
    const int maxCar = std::max(0, rosterSize - 1);
    if (const json* daily = r.Get(*doc, "daily", "daily", true)) {
        if (const json* cd = r.Get(*daily, "countdown", "daily.countdown", true)) {
            c.countdownHours = r.Int(*cd, "hours", "daily.countdown.hours", 24, true, 0, 48);
            c.countdownMinutes = r.Int(*cd, "minutes", "daily.countdown.minutes", 0, false, 0, 59);
            c.countdownSeconds = r.Int(*cd, "seconds", "daily.countdown.seconds", 0, false, 0, 59);
            // Each part may be zero on its own, so the sum is checked: 0 h 0 min 59 s fails, 0 h 1
            // min 0 s passes.
            if (c.countdownHours * 3600 + c.countdownMinutes * 60 + c.countdownSeconds < 60)
                r.Fail("daily.countdown", "must last at least a minute");
        }
        const json* days = r.Get(*daily, "days", "daily.days", true);
        if (days && (!days->is_array() || days->empty())) r.Fail("daily.days", "must be a non-empty array");
        // The array test is repeated because the failure above doesn't leave the function, and a
        // non-array must not be walked.
        if (days && days->is_array() && r.Capped(*days, "daily.days", 31)) {
            for (size_t i = 0; i < days->size(); ++i) {
                const json& d = (*days)[i];
                // The element's position goes into the path, so a message points at the exact
                // entry, such as daily.days[2].amount.
                const std::string at = "daily.days[" + std::to_string(i) + "]";
                const std::string kind = r.String(d, "kind", at + ".kind", "", true);
                DayPrize p;
                if (kind == "dollars" || kind == "coins") {
                    p.kind = kind == "dollars" ? DayPrize::Kind::Dollars : DayPrize::Kind::Coins;
                    p.amount = r.Int(d, "amount", at + ".amount", 0, true, 1, 1000000);
                } else if (kind == "car") {
                    p.kind = DayPrize::Kind::Car;
                    p.car = r.Int(d, "car", at + ".car", 0, true, 0, maxCar);
                    p.dollarsIfOwned =
                        r.Int(d, "dollarsIfOwned", at + ".dollarsIfOwned", 0, true, 0, 1000000);
                } else if (r.ok) {
                    r.Fail(at + ".kind", "must be \"dollars\", \"coins\" or \"car\" (is \"" + kind + "\")");
                }
                c.days.push_back(p);
            }
        }
    }
    if (const json* spin = r.Get(*doc, "spin", "spin", true)) {
        c.freeSpinHours = r.Int(*spin, "freeSpinHours", "spin.freeSpinHours", 24, true, 1, 48);
        const json* pieces = r.Get(*spin, "pieces", "spin.pieces", true);
        if (pieces && (!pieces->is_array() || pieces->size() < 2))
            r.Fail("spin.pieces", "must be an array of at least 2 pieces");
        if (pieces && pieces->is_array() && r.Capped(*pieces, "spin.pieces", 16)) {
            for (size_t i = 0; i < pieces->size(); ++i) {
                const json& p = (*pieces)[i];
                const std::string at = "spin.pieces[" + std::to_string(i) + "]";
                WheelPiece w;
                // The index comes from the order in the array, not from a field, so reordering the
                // pieces in the file renumbers them.
                w.Index = static_cast<int>(i);
                const std::string kind = r.String(p, "kind", at + ".kind", "", true);
                if (kind == "dollars")
                    w.RewardType = Rewards::Bucks;
                else if (kind == "coins")
                    w.RewardType = Rewards::Gems;
                else if (kind == "nothing")
                    w.RewardType = Rewards::None;
                else if (r.ok)
                    r.Fail(at + ".kind",
                           "must be \"dollars\", \"coins\" or \"nothing\" (is \"" + kind + "\")");
                // A "nothing" piece needs no amount, and one given in the file is not read.
                if (w.RewardType != Rewards::None)
                    w.RewardQuantity = r.Int(p, "amount", at + ".amount", 0, true, 1, 1000000);
                w.Weight = r.Number(p, "threshold", at + ".threshold", 0, true, 0, 1);
                c.pieces.push_back(w);
            }
        }
        // This list is optional: a file without it is still valid and adds no guaranteed cars.
        const json* cars = r.Get(*spin, "guaranteedCars", "spin.guaranteedCars", false);
        if (cars && !cars->is_array()) r.Fail("spin.guaranteedCars", "must be an array");
        if (cars && cars->is_array() && r.Capped(*cars, "spin.guaranteedCars", 16)) {
            for (size_t i = 0; i < cars->size(); ++i) {
                const std::string at = "spin.guaranteedCars[" + std::to_string(i) + "]";
                Menu::SpinGuaranteedReward g;
                g.OpenAtSpins = r.Int((*cars)[i], "spins", at + ".spins", 1, true, 1, 10000);
                g.CarIndex = r.Int((*cars)[i], "car", at + ".car", 0, true, 0, maxCar);
                c.guaranteed.push_back(g);
            }
        }
    }
    // A single failed check anywhere above rejects the whole document, including the sections that
    // read well.
    if (!r.ok) return false;
    out = std::move(c);
    return true;
}

}  // namespace

// The source is used as a label for messages; the content comes from the text alone. On false the
// caller has to choose its own fallback.
bool RewardsContent::Parse(const std::string& text, const std::string& source, int rosterSize,
                           RewardsContent& out) {
    return FromJson(TarnEngine::ParseJsonText(text, source), source, rosterSize, out);
}

// The caller gets no failure signal: a missing, unreadable or invalid file yields the built-in
// tables, and only the log tells the difference.
RewardsContent RewardsContent::Load(const std::string& path, int rosterSize) {
    RewardsContent c;
    if (!FromJson(TarnEngine::LoadJsonFile(path), path, rosterSize, c)) return Defaults();
    return c;
}

}  // namespace TarnGame::Scenes
