/*
 * Turns the store settings into a checked Content, whole or not at all. Parse reads the fields
 * through one ContentReader, whose ok flag gathers the failures, and any failure discards what was
 * read in favour of the defaults. Get loads the shipped file once and sends it through the same
 * Parse, so both ways in obey the same rules.
 */
#include "scenes/StoreContent.h"

#include <set>

#include "levels/ContentReader.h"
#include "platform/core/Application.h"
#include "platform/core/JsonFile.h"

namespace TarnGame::StoreContent {
using namespace TarnEngine;

namespace {
constexpr std::size_t kMaxPacks = 12;

// Accepts 1 to 64 characters, compared as plain ASCII ranges so the locale plays no part.
// "coins_100" passes, while "coins-100" and an empty string do not.
bool IsIdText(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '.'))
            return false;
    return true;
}
}  // namespace

Content Parse(const std::string& jsonText, const std::string& file) {
    // Kept apart from the Content being filled, so a refusal halfway through cannot leak a partly
    // read value.
    Content defaults;
    std::optional<nlohmann::json> parsed = ParseJsonText(jsonText, "store " + file);
    if (!parsed) {
        defaults.ok = false;
        return defaults;
    }
    const nlohmann::json& root = *parsed;
    Game::ContentReader r{"store " + file, "the shop has no packs and the defaults apply"};
    Content c;
    c.packageId = r.String(root, "packageId", "packageId", c.packageId, true);
    // Checks run only while the reader is still ok, so a field that could not be read is not
    // reported a second time for its content.
    if (r.ok && !IsIdText(c.packageId)) r.Fail("packageId", "must be letters, digits, '_' and '.' only");
    c.freeRewardDollars = r.Int(root, "freeRewardDollars", "freeRewardDollars", 500, false, 1, 1000000);
    c.freeCoins = r.Int(root, "freeCoins", "freeCoins", 25, false, 1, 100000);
    if (const nlohmann::json* packs = r.Get(root, "packs", "packs", true)) {
        if (!packs->is_array()) r.Fail("packs", "must be an array");
        // The size is checked before the loop, so an oversized list is refused without reading its
        // entries.
        if (r.ok && r.Capped(*packs, "packs", kMaxPacks)) {
            std::set<std::string> seen;
            // The loop ends at the first bad pack; the packs after it are not examined.
            for (std::size_t i = 0; i < packs->size() && r.ok; ++i) {
                const nlohmann::json& p = (*packs)[i];
                const std::string at = "packs[" + std::to_string(i) + "]";
                Menu::ShopItem item;
                item.id = r.String(p, "id", at + ".id", "", true);
                if (r.ok && !IsIdText(item.id))
                    r.Fail(at + ".id", "must be letters, digits, '_' and '.' only");
                // insert reports false for an id already in the set. With two packs named "a", the
                // complaint is about packs[1].id.
                if (r.ok && !seen.insert(item.id).second) r.Fail(at + ".id", "repeats '" + item.id + "'");
                item.title = r.String(p, "title", at + ".title", "", true);
                if (r.ok && (item.title.empty() || item.title.size() > 32))
                    r.Fail(at + ".title", "must hold 1 to 32 characters");
                const std::string currency = r.String(p, "currency", at + ".currency", "", true);
                if (r.ok && currency != "dollars" && currency != "coins")
                    r.Fail(at + ".currency", "must be \"dollars\" or \"coins\" (is \"" + currency + "\")");
                // Any text but "coins" becomes Dollars here, but a wrong currency has already
                // failed above and the whole result is dropped.
                item.currency =
                    currency == "coins" ? Menu::ShopItem::Currency::Coins : Menu::ShopItem::Currency::Dollars;
                item.amount = r.Int(p, "amount", at + ".amount", 0, true, 1, 10000000);
                item.price = r.String(p, "price", at + ".price", "", true);
                if (r.ok && (item.price.empty() || item.price.size() > 16))
                    r.Fail(at + ".price", "must hold 1 to 16 characters");
                c.packs.push_back(item);
            }
        }
    }
    if (!r.ok) {
        defaults.ok = false;
        return defaults;
    }
    return c;
}

// The static is filled on the first call and the reference stays valid for the rest of the
// process. Later edits to the file are not picked up.
const Content& Get() {
    static const Content loaded = [] {
        const std::string file = Application::AssetPath("settings/store.json");
        std::optional<nlohmann::json> parsed = LoadJsonFile(file);  // logs a missing or broken file
        if (!parsed) {
            Content c;
            c.ok = false;
            return c;
        }
        // Parse takes text, so the loaded JSON is written out again; this keeps the checks in one
        // place.
        return Parse(parsed->dump(), file);
    }();
    return loaded;
}

}  // namespace TarnGame::StoreContent
