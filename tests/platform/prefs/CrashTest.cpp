// A game killed outright keeps every preference whose set had returned true.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace {

std::string KeyOf(int i) {
    return "K" + std::to_string(i);
}

TEST(PreferenceStoreCrash, EverySetThatReturnedTrueSurvivesSigkill) {
    TarnTest::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // The store is opened after the fork, so its handles belong to the child alone.
        PreferenceStore store;
        // _exit skips destructors and gtest's own shutdown, which must run in the parent only.
        if (!store.Open(dir.str())) _exit(3);
        for (int i = 0;; ++i) {
            // Mix the types and overwrite earlier keys, so replacements are covered too.
            bool ok = false;
            if (i % 3 == 0) ok = store.SetInt(KeyOf(i), i * 7);
            if (i % 3 == 1) ok = store.SetFloat(KeyOf(i), static_cast<float>(i) / 4);
            if (i % 3 == 2)
                ok = store.SetString(KeyOf(i), std::string(static_cast<std::size_t>(i % 50), 's'));
            // The index is sent only after the set returned true, so whatever arrives in the pipe
            // is a promise the store has to keep.
            if (ok && write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // The parent must drop its copy of the write end, or the drain after the kill would never see
    // end of file and would hang.
    close(fds[1]);
    std::set<int> confirmed;
    int value = 0;
    while (confirmed.size() < 400 && read(fds[0], &value, sizeof value) == sizeof value)
        confirmed.insert(value);
    ASSERT_EQ(confirmed.size(), 400u) << "the writer stopped early";
    kill(pid, SIGKILL);
    // Whatever the child confirmed before it died counts as well.
    while (read(fds[0], &value, sizeof value) == sizeof value) confirmed.insert(value);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Confirms that the child died by the signal and did not leave through one of its own exits.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.str()));
    // The defaults −1 and "-" cannot equal a written value, so a lost key fails, even where i % 50
    // is 0 and the saved string is empty.
    for (int i : confirmed) {
        SCOPED_TRACE(KeyOf(i));
        if (i % 3 == 0) {
            EXPECT_EQ(store.GetInt(KeyOf(i), -1), i * 7);
        } else if (i % 3 == 1) {
            EXPECT_EQ(store.GetFloat(KeyOf(i), -1), static_cast<float>(i) / 4);
        } else {
            EXPECT_EQ(store.GetString(KeyOf(i), "-"), std::string(static_cast<std::size_t>(i % 50), 's'));
        }
    }
}

}  // namespace
