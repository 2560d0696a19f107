// The tarn executable as a tester drives it: headless runs, bad options, the prefs tool.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

using TarnTest::DataDirOption;

// Even an empty scene leaves a preference store and a log in the data directory. The option points
// at a temporary folder, so the run touches no real saves.
TEST(CommandLine, HeadlessRunUntilExitsCleanly) {
    TarnTest::TempDir dir;
    auto r = RunTarn(DataDirOption(dir) + "--headless --scene Empty --until 5");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "tarn.log"));
}

// A data directory the game cannot use (a file of that name) costs the saves, not the game: it
// says so, plays from memory to the garage and leaves the file as it was.
TEST(CommandLine, ADataDirectoryThatIsAFilePlaysFromMemory) {
    TarnTest::TempDir dir;
    // The stream on the next line is a temporary, so it is closed and its text is on disk before
    // the game starts.
    const auto file = dir / "not-a-directory";
    { std::ofstream(file) << "keep me"; }
    auto r = RunTarn("--data-dir '" + file.string() + "' --headless --consent accept --autoplay --until 40");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Cannot use the data directory"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("autoplay: scene Garage\n"), std::string::npos) << r.out;
    // Starting up is not enough: the game must not have truncated or replaced the file while it
    // looked for its store.
    EXPECT_EQ(TarnTest::ReadFile(file), "keep me");
}

// Exit code 2 stands for a command line that cannot be used, and the error text has to contain the
// given words so that a tester can tell which option was wrong.
TEST(CommandLine, BadOptionsExitTwoWithMessage) {
    TarnTest::TempDir dir;
    struct Case {
        const char* args;
        const char* mentions;
    };
    // The quoted '' passes an empty argument, which is different from leaving the value out.
    // /dev/zero and /dev/urandom never end, so a script has to be refused by a limit on what is
    // read and not by a file size asked for beforehand.
    for (Case c :
         {Case{"--until abc", "--until"}, Case{"--until -1", "--until"}, Case{"--window 12", "--window"},
          Case{"--consent maybe", "consent"}, Case{"--ads some", "ads"},
          Case{"--no-such-option", "no-such-option"}, Case{"--screenshot 2", "--screenshot"},
          Case{"--headless --screenshot 1:x.png", "--headless"},
          Case{"--headless --scene NoSuchScene --until 1", "NoSuchScene"}, Case{"--until ''", "--until"},
          Case{"--script ''", "--script"}, Case{"--script /dev/zero", "larger than 1024 KiB"},
          Case{"--script /dev/urandom", "larger than 1024 KiB"},
          // A name the system refuses outright (a 300-character file name) is not found, not a crash.
          Case{
              "--assets "
              "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh"
              "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh"
              "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
              "content folder not found"}}) {
        auto r = RunTarn(DataDirOption(dir) + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << "\n" << r.err;
    }
}

// A screenshot the system cannot write (its file name is too long) is reported, not a crash.
TEST(CommandLine, AScreenshotThatCannotBeWrittenIsReported) {
    TarnTest::TempDir dir;
    // With its extension the name has 304 characters, above the 255 that common file systems
    // allow, so opening the file fails although the folder exists.
    const std::string shot = (dir.path() / (std::string(300, 's') + ".png")).string();
    // Headless runs refuse --screenshot, so SDL's offscreen driver stands in for a display. The
    // options themselves are valid, which is why the failure ends with 1 and not 2.
    auto r = RunTarn(DataDirOption(dir) + "--scene Empty --screenshot 0.1:" + shot + " --until 0.3",
                     "SDL_VIDEODRIVER=offscreen ");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("was not written"), std::string::npos) << r.err;
}

TEST(CommandLine, ClockTextThatDoesNotReadWarnsAndTheGameRuns) {
    TarnTest::TempDir dir;
    struct Case {
        const char* args;
        // Ends with a space when not empty, because it is put directly in front of the command.
        const char* env;
        const char* mentions;  // in the warning; "" for none
    } cases[] = {
        {"--clock 2027-01-01T10:00:00Z", "", ""},
        {"", "TARN_CLOCK=2027-01-01T10:00:00Z ", ""},
        {"--clock 'tomorrow'", "", "--clock expects a UTC time"},
        {"--clock 2027-02-30T10:00:00Z", "TARN_CLOCK=2027-01-01T10:00:00Z ", "--clock expects"},
        {"", "TARN_CLOCK='1/1/2027 10:00' ", "TARN_CLOCK expects a UTC time"},
    };
    // A clock text that cannot be read never stops the game, so each row exits with 0. 2027-02-30
    // has the right shape but is no real date, and its row also shows that a good TARN_CLOCK does
    // not silence the warning about a bad --clock.
    for (const Case& c : cases) {
        auto r = RunTarn(DataDirOption(dir) + "--headless --scene Empty --until 0.5 " + c.args, c.env);
        EXPECT_EQ(r.exitCode, 0) << c.args << c.env << "\n" << r.err;
        // An empty text turns the check round: the warning must then be absent, whether the time
        // came from the option or from the variable.
        if (*c.mentions)
            EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << c.env << "\n" << r.err;
        else
            EXPECT_EQ(r.err.find("expects a UTC time"), std::string::npos) << c.args << c.env << "\n"
                                                                           << r.err;
    }
}

TEST(CommandLine, PrefsToolSetGetDeleteDump) {
    TarnTest::TempDir dir;
    // The store is named by the variable here, and each call is a separate process, so a value
    // read back must have been written to disk.
    std::string env = "TARN_DATA_DIR='" + dir.str() + "' ";
    EXPECT_EQ(RunTarn("prefs set Dollars int 500", env).exitCode, 0);
    EXPECT_EQ(RunTarn("prefs set Name string 'Tarn car'", env).exitCode, 0);
    auto get = RunTarn("prefs get Dollars", env);
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "Dollars\tint\t500\n");
    auto dump = RunTarn("prefs dump", env);
    EXPECT_EQ(dump.out, "Dollars\tint\t500\nName\tstring\tTarn car\n");
    EXPECT_EQ(RunTarn("prefs delete Dollars", env).exitCode, 0);
    // Reading a deleted key is a failure that a shell script can test for, not an empty success.
    EXPECT_NE(RunTarn("prefs get Dollars", env).exitCode, 0);
    // The type word is checked against the value: lots is no int, so this counts as bad usage and
    // gives 2 with a message.
    auto bad = RunTarn("prefs set Dollars int lots", env);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_FALSE(bad.err.empty());
    // --data-dir before the subcommand works too.
    EXPECT_EQ(RunTarn(DataDirOption(dir) + "prefs get Name").out, "Name\tstring\tTarn car\n");
}
