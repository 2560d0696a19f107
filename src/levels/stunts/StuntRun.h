#pragma once
// The scoring of one kind of stunt, frame by frame: while the stunt goes on the score grows by
// gainPerSecond; it ends endDelay seconds after the last scoring frame, when a score above
// the best becomes the new best. Scores are seconds × gainPerSecond (a 3 s drift scores 30).
namespace TarnGame::Game {

struct StuntRun {
    float gainPerSecond = 10;  ///< score per second of the stunt
    float endDelay = 0.5f;     ///< s without scoring that ends it
    float allTimeBest = 0;
    float score = 0;  ///< of the stunt in progress
    float delay = 0;  ///< s since the last scoring frame
    bool inProgress = false;
    bool beatenBest = false;  ///< the stunt in progress has passed the best

    struct Step {
        bool changed = false;  // score grew: raise the changed event with `score`
        bool beatNow = false;  // passed the best for the first time in this stunt
        bool stopped = false;  // the stunt ended (raise record false, then stopped)
        bool newBest = false;  // with stopped: `allTimeBest` took the stunt's score
        float finalScore = 0;  // with stopped: the score the stunt ended on
    };

    Step Tick(bool scoring, float dt) {
        Step s;
        if (scoring) {
            delay = 0;
            score += dt * gainPerSecond;
            if (!beatenBest && score > allTimeBest) {
                beatenBest = true;
                s.beatNow = true;
            }
            s.changed = true;
            inProgress = true;
            return s;
        }
        if (!inProgress) return s;
        delay += dt;
        if (delay < endDelay) return s;
        s.stopped = true;
        s.finalScore = score;
        if (score > allTimeBest) {
            allTimeBest = score;
            s.newBest = true;
        }
        score = 0;
        delay = 0;
        inProgress = false;
        beatenBest = false;
        return s;
    }
};

}  // namespace TarnGame::Game
