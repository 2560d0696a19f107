#pragma once
// The reward half of the --autoplay bot, in the garage: claims the daily reward when a day is
// ready, spins the wheel once (the free spin, else one for a video) and claims its prize, then
// closes the windows. Reports:
//   autoplay: daily reward day 3 +1000 dollars      (or: daily reward not ready, next in 23:59:58)
//   autoplay: spin prize 500 dollars
#include <string>

namespace TarnGame {
class Autoplay;

namespace RewardsBot {

struct Progress {
    int step = 0;
    double since = -1;  // real seconds at the start of the current step
};

// One action per call; true once the rewards are done (or given up on after a wait).
bool Step(Autoplay& bot, Progress& progress);
// Closes a reward window left open (the wheel opens by itself on later visits); true when it
// clicked something.
bool CloseOpenWindows(Autoplay& bot);

}  // namespace RewardsBot
}  // namespace TarnGame
