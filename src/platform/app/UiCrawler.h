#pragma once
// Presses what a player could press, at random, to shake out crashes: each Step picks one
// active, interactable Button, Toggle, Slider or Scrollbar that the pointer can reach at its
// centre, and clicks it (a slider or scrollbar is dragged by a random amount instead). The
// choice is seeded, so a run that fails can be repeated with its seed.
//
//   UiCrawler crawler(runtime, seed);
//   for (...) { crawler.Step(); harness.RunFor(0.25); }
#include <random>
#include <string>

#include "platform/core/Runtime.h"

namespace TarnEngine {

class UiCrawler {
public:
    UiCrawler(Runtime& runtime, unsigned seed) : _runtime(runtime), _rng(seed) {}

    // One press; the pressed object's path, or "" when nothing on screen can be pressed.
    std::string Step();
    int Presses() const { return _presses; }

    // "Canvas/Panel/Button": the names from the root down.
    static std::string PathOf(const GameObject* go);

private:
    Runtime& _runtime;
    std::mt19937 _rng;
    int _presses = 0;
};

}  // namespace TarnEngine
