/*
 * Runs the prefs command in process through RunPrefsTool and checks exit codes and printed text,
 * mostly to the letter. The fixture holds a data directory, and its Tool method collects both
 * output streams of one run, so successive runs in a test meet only through the store in that
 * directory. Code 0 means success, 1 a missing key or a store that is absent, damaged or cannot be
 * opened, and 2 bad usage or a bad value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTool.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

class PrefsTool : public ::testing::Test {
protected:
    ToolRun Tool(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunPrefsTool(dir.str(), args, out, err);
        return {code, out.str(), err.str()};
    }
    TarnTest::TempDir dir;
};

TEST_F(PrefsTool, SetGetDumpAndDeleteWorkOnTheStoreInTheDataDirectory) {
    EXPECT_EQ(Tool({"set", "Dollars", "int", "-4500"}).code, 0);
    EXPECT_EQ(Tool({"set", "Glass0", "float", "0.1"}).code, 0);
    EXPECT_EQ(Tool({"set", "CurrentScene", "string", "City"}).code, 0);
    // The value holds a real tab and one backslash. The dump must print them as \t and \\, or the
    // tab would look like a column separator.
    EXPECT_EQ(Tool({"set", "A", "string", "tab\there\\"}).code, 0);

    const ToolRun get = Tool({"get", "Glass0"});
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "Glass0\tfloat\t0.1\n");
    const ToolRun dump = Tool({"dump"});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out,
              "A\tstring\ttab\\there\\\\\n"
              "CurrentScene\tstring\tCity\n"
              "Dollars\tint\t-4500\n"
              "Glass0\tfloat\t0.1\n");

    // A set replaces a value of another type.
    EXPECT_EQ(Tool({"set", "Dollars", "float", "1e-45"}).out, "Dollars\tfloat\t1e-45\n");
    EXPECT_EQ(Tool({"delete", "A"}).code, 0);

    // Opens the store directly, so the result is not judged by the tool's own reading and
    // printing.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    EXPECT_FALSE(store.Has("A"));
    // 1e-45 rounds to the smallest float above zero, so treating such tiny values as zero would
    // fail here.
    EXPECT_EQ(store.GetFloat("Dollars"), 1e-45f);
    EXPECT_EQ(store.GetString("CurrentScene"), "City");
}

TEST_F(PrefsTool, FloatsPrintAndParseTheSameWhateverTheLocale) {
    // Under this locale a stream prints 12345.5 as 12.345,5 and 1234567 as 1.234.567, so output
    // that followed the global locale would show at once.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the Comma facet and deletes it, so there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const ToolRun set = Tool({"set", "F", "float", "12345.5"});
    const ToolRun badComma = Tool({"set", "G", "float", "1,5"});
    const ToolRun intSet = Tool({"set", "I", "int", "1234567"});
    // Put back before the checks, so that their messages and later tests run under the earlier
    // locale.
    std::locale::global(previous);
    EXPECT_EQ(set.out, "F\tfloat\t12345.5\n");
    EXPECT_EQ(badComma.code, 2);
    EXPECT_EQ(intSet.out, "I\tint\t1234567\n");
}

struct BadUsage {
    std::vector<std::string> args;
    const char* message;
};

TEST_F(PrefsTool, BadUsageOrValuesPrintWhatIsWrongReturn2AndChangeNothing) {
    // The range cases sit just past the limits: 2147483648 and -2147483649 are one beyond the int
    // range, and 1e39 is above the largest float, about 3.4e38. "12abc" and "1.5f" show that the
    // whole text must parse, not just its start.
    const BadUsage cases[] = {
        {{}, "missing command"},
        {{"list"}, "unknown command \"list\""},
        {{"get"}, "\"get\" takes 1 argument(s), got 0"},
        {{"dump", "x"}, "\"dump\" takes 0 argument(s), got 1"},
        {{"set", "X", "int"}, "\"set\" takes 3 argument(s), got 2"},
        {{"set", "X", "int", "abc"}, "\"abc\" is not an int"},
        {{"set", "X", "int", "12abc"}, "\"12abc\" is not an int"},
        {{"set", "X", "int", ""}, "\"\" is not an int"},
        {{"set", "X", "int", "2147483648"}, "\"2147483648\" is out of range for an int"},
        {{"set", "X", "int", "-2147483649"}, "\"-2147483649\" is out of range for an int"},
        {{"set", "X", "float", "1e39"}, "\"1e39\" is out of range for a float"},
        {{"set", "X", "float", "1.5f"}, "\"1.5f\" is not a float"},
        {{"set", "X", "bool", "1"}, "unknown type \"bool\""},
    };
    for (const auto& c : cases) {
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: tarn prefs"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    // One look at the end covers all cases: none of the failed sets may have stored X.
    EXPECT_EQ(Tool({"dump"}).out, "");
}

TEST_F(PrefsTool, AMissingKeyIsReportedWithCode1) {
    // PreferenceStore::Delete returns true for an absent key, so the tool cannot rely on that
    // result to report one.
    for (const char* command : {"get", "delete"}) {
        const ToolRun r = Tool({command, "Nope"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "tarn prefs: no key \"Nope\"\n");
    }
}

TEST_F(PrefsTool, ExtremeValuesRoundTripThroughTheirPrintedForm) {
    for (const char* text : {"2147483647", "-2147483648"}) {
        ASSERT_EQ(Tool({"set", "K", "int", text}).code, 0);
        EXPECT_EQ(Tool({"get", "K"}).out, std::string("K\tint\t") + text + "\n");
    }
    // The largest float and the smallest normal one are given in the shortest digits that lead
    // back to the same value, which is the form the tool must print. Comparing text also works for
    // nan and for the sign of -0, where comparing floats would not.
    for (const char* text : {"3.4028235e+38", "-0", "1.1754944e-38", "inf", "-inf", "nan", "0.3"}) {
        ASSERT_EQ(Tool({"set", "K", "float", text}).code, 0) << text;
        EXPECT_EQ(Tool({"get", "K"}).out, std::string("K\tfloat\t") + text + "\n");
    }
}

TEST_F(PrefsTool, CheckRunsQuickCheckAndNamesWhatItFound) {
    const std::string file = (dir / "prefs.db").string();
    ToolRun none = Tool({"check"});
    EXPECT_EQ(none.code, 1);
    // The path appears twice because the tool puts it before the report, and QuickCheck's own
    // report names it again.
    EXPECT_EQ(none.err, "tarn prefs: " + file + ": no store at " + file + "\n");
    ASSERT_EQ(Tool({"set", "Dollars", "int", "1"}).code, 0);
    ToolRun ok = Tool({"check"});
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.out, file + ": ok\n");
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); }
    ToolRun bad = Tool({"check"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find(file + ": "), std::string::npos);
    EXPECT_EQ(TarnTest::ReadFile(file), std::string(4096, 'x'));  // the check never mends or moves
}

TEST(PrefsToolStore, AStoreThatCannotBeOpenedIsAnError) {
    TarnTest::TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    std::ostringstream out, err;
    LogCapture quiet;
    // The data directory is a regular file here. The store could carry on in memory, but the tool
    // must fail, since the value would be gone when it exits.
    EXPECT_EQ(RunPrefsTool((dir / "file").string(), {"set", "K", "int", "1"}, out, err), 1);
    EXPECT_NE(err.str().find("cannot open the preference store in " + (dir / "file").string()),
              std::string::npos);
}

}  // namespace
