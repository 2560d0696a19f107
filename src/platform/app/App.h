#pragma once
namespace TarnEngine {
// Parses the command line and runs the game or a support tool; returns the exit code.
int RunApp(int argc, char** argv);
}  // namespace TarnEngine
