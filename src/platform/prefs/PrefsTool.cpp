/*
 * Runs one preference command given as a list of words and reports through two streams and an exit
 * code. RunPrefsTool checks the command name, the word count and, for a set, the value before it
 * opens a store, so malformed input ends in BadUsage with nothing touched. The check command then
 * goes straight to the database file, while the others share one local PreferenceStore that
 * OpenStore prepares. Entries are printed through PrintEntry, which escapes keys and string values
 * so that one entry stays on one line.
 */
#include "platform/prefs/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/prefs/PreferenceStore.h"

namespace TarnEngine {
namespace {

constexpr const char* kUsage =
    "usage: tarn prefs dump | get KEY | set KEY int|float|string VALUE | delete KEY | check";

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The loop variable is unsigned so that bytes from 0x80 up, such as UTF-8 sequences, don't
    // compare as negative and fall under the 0x20 test; they pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            // Doubling the backslash keeps the output unambiguous: a real tab prints as \t, while
            // a backslash followed by the letter t prints as \\t.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string FloatText(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);  // shortest round trip, "C" locale always
    // to_chars writes no terminating zero, so the length has to come from res.ptr. The float
    // nearest 0.1 prints as 0.1, not 0.100000001.
    return std::string(buf, res.ptr);
}

std::string ValueText(const PrefValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) return FloatText(*f);
    // With int and float ruled out the variant must hold a string; std::get would throw for a
    // further alternative, so a new value type needs its own branch above.
    return Escaped(std::get<std::string>(v));
}

void PrintEntry(std::ostream& out, const std::string& key, const PrefValue& v) {
    out << Escaped(key) << '\t' << PrefTypeName(TypeOf(v)) << '\t' << ValueText(v) << '\n';
}

// Whole-text parses; the error names what was wrong.
bool ParseInt(const std::string& text, std::int32_t& v, std::string& error) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" are both
    // refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        error = "\"" + text + "\" is out of range for an int (-2147483648 to 2147483647)";
        return false;
    }
    // A number followed by other text parses without an error code but stops early: "12x" leaves
    // ptr at the x, which differs from end.
    if (ec != std::errc() || ptr != end || text.empty()) {
        error = "\"" + text + "\" is not an int";
        return false;
    }
    return true;
}

bool ParseFloat(const std::string& text, float& v, std::string& error) {
    const char* end = text.data() + text.size();
    // Parsing ignores the locale, so "1,5" stops at the comma and is refused below on every
    // machine, while "1e39" exceeds the float range.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        error = "\"" + text + "\" is out of range for a float";
        return false;
    }
    if (ec != std::errc() || ptr != end || text.empty()) {
        error = "\"" + text + "\" is not a float (use a dot for decimals, e.g. 1.5)";
        return false;
    }
    return true;
}

int BadUsage(std::ostream& err, const std::string& what) {
    err << "tarn prefs: " << what << '\n' << kUsage << '\n';
    return 2;
}

// Reading commands also work on a store that cannot be written now (disk full, read-only).
bool OpenStore(PreferenceStore& store, const std::string& dataDir, bool writes, std::ostream& err) {
    if (store.Open(dataDir)) return true;
    // A failed Open with a reason set means the store can still be read, so this test must come
    // before the general failure message.
    if (!store.UnwritableReason().empty()) {
        if (!writes) return true;
        err << "tarn prefs: cannot write to " << store.FilePath() << " (" << store.UnwritableReason()
            << "); nothing was changed\n";
        return false;
    }
    err << "tarn prefs: cannot open the preference store in " << dataDir << '\n';
    return false;
}

int Check(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string file = (std::filesystem::path(dataDir) / PreferenceStore::kFileName).string();
    std::string report;
    if (PreferenceStore::QuickCheck(file, report)) {
        out << file << ": ok\n";
        return 0;
    }
    err << "tarn prefs: " << file << ": " << report << '\n';
    return 1;
}

}  // namespace

int RunPrefsTool(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
    if (args.empty()) return BadUsage(err, "missing command");
    const std::string& command = args[0];
    struct Shape {
        const char* name;
        std::size_t words;
    };
    // The word counts include the command itself, which is why the message below subtracts one:
    // "set volume 5" has three words and reports that set takes 3 arguments, got 2. The exact
    // match also makes the later args[1] to args[3] accesses valid.
    static const Shape kShapes[] = {{"dump", 1}, {"get", 2}, {"set", 4}, {"delete", 2}, {"check", 1}};
    const Shape* shape = nullptr;
    for (const auto& s : kShapes)
        if (command == s.name) shape = &s;
    if (!shape) return BadUsage(err, "unknown command \"" + command + "\"");
    if (args.size() != shape->words)
        return BadUsage(err, "\"" + command + "\" takes " + std::to_string(shape->words - 1) +
                                 " argument(s), got " + std::to_string(args.size() - 1));

    // Validate the value before touching the store, so bad input changes nothing.
    PrefValue value;
    if (command == "set") {
        const std::string& type = args[2];
        const std::string& text = args[3];
        std::string error;
        if (type == "int") {
            std::int32_t i = 0;
            if (!ParseInt(text, i, error)) return BadUsage(err, error);
            value = i;
        } else if (type == "float") {
            float f = 0;
            if (!ParseFloat(text, f, error)) return BadUsage(err, error);
            value = f;
        } else if (type == "string") {
            value = text;
        } else {
            return BadUsage(err, "unknown type \"" + type + "\" (int, float or string)");
        }
    }

    if (command == "check") return Check(dataDir, out, err);  // never opens (or mends) the store for writing
    PreferenceStore store;
    if (!OpenStore(store, dataDir, command == "set" || command == "delete", err)) return 1;

    if (command == "dump") {
        for (const auto& [key, v] : store.Entries()) PrintEntry(out, key, v);
        return 0;
    }
    const std::string& key = args[1];
    if (command == "get" || command == "delete") {
        // Delete looks the key up first too, so a missing key gets its own message instead of
        // passing for a failed deletion.
        auto v = store.Get(key);
        if (!v) {
            err << "tarn prefs: no key \"" << Escaped(key) << "\"\n";
            return 1;
        }
        if (command == "get") {
            PrintEntry(out, key, *v);
            return 0;
        }
        if (!store.Delete(key)) {
            err << "tarn prefs: could not delete \"" << Escaped(key) << "\" in " << store.FilePath() << '\n';
            return 1;
        }
        return 0;
    }
    // Only set reaches this point. Save runs only if Set succeeded, and the entry is echoed after
    // both, so printed output means the store accepted the value.
    if (!store.Set(key, value, Durability::Full) || !store.Save()) {
        err << "tarn prefs: could not store \"" << Escaped(key) << "\" in " << store.FilePath() << '\n';
        return 1;
    }
    // This prints the parsed value, not the typed text: a float given as 1.50 comes back as 1.5.
    PrintEntry(out, key, value);
    return 0;
}

}  // namespace TarnEngine
