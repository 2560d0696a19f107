#pragma once
// Runs the `tarn` binary as a child process, as a player's machine would: its output, exit
// code, wall time and peak resident memory (the child's own, from wait4).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace TarnRun {

struct Outcome {
    int exitCode = -1;
    double wallSeconds = 0;
    double peakRssMb = 0;
    std::string output;  // stdout and stderr together
};

inline Outcome Run(const std::string& binary, const std::vector<std::string>& args) {
    Outcome o;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return o;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return o;
    }
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        std::perror(("cannot run " + binary).c_str());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) o.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    o.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024;  // kB on Linux
    return o;
}

// The number after `key` in the last line that starts with `prefix`, or -1.
inline double NumberAfter(const std::string& text, const std::string& prefix, const std::string& key) {
    size_t line = text.rfind("\n" + prefix);
    line = line == std::string::npos ? (text.rfind(prefix, 0) == 0 ? 0 : std::string::npos) : line + 1;
    if (line == std::string::npos) return -1;
    const size_t end = text.find('\n', line);
    const std::string l = text.substr(line, end == std::string::npos ? std::string::npos : end - line);
    const size_t at = l.find(key);
    if (at == std::string::npos) return -1;
    return std::atof(l.c_str() + at + key.size());
}

}  // namespace TarnRun
