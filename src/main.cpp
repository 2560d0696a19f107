/*
 * Hands the command line to RunApp and returns its result as the exit code.
 */
#include "platform/app/App.h"

int main(int argc, char** argv) {
    return TarnEngine::RunApp(argc, argv);
}
