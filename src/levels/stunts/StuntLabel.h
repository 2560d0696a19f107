#pragma once
// The live label of a stunt: the score in its template and a grade title that climbs with the
// score (grade = score / gradeStep, clamped below the last title, which is the record title).
// A record shows the last title in the last colour, the value in the record colour, bold (the
// record face) and the glow objects. DriftText and JumpText are its two uses.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame::Game {

class StuntDetector;

class StuntLabel : public TarnEngine::Component {
public:
    // The car is spawned after the HUD is built, so the label looks for its detector each frame
    // until it has one.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    TarnEngine::Ref<TarnEngine::Text> _valueText;
    TarnEngine::Ref<TarnEngine::Text> _titleText;
    std::vector<std::string> _titles{"NICE", "GREAT", "AWESOME", "NEW RECORD!"};
    std::vector<TarnEngine::Color> _titleColors{
        {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0.9216f, 0.0157f, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}};
    TarnEngine::Color _bestJumpColor{1, 0.85f, 0.1f, 1};
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> _glowEffects;
    std::string _template = "{0}";  ///< {0}: the score, whole points
    bool _showBest = true;          ///< show the record face when the best is passed

    // Grade index for a score (whole part of score / gradeStep, clamped to 0..titles-2).
    int GradeFor(float score) const;
    const std::string& TitleShown() const { return _title; }
    bool RecordShown() const { return _record; }

    void OnScore(float score);
    void OnRecord(bool record);
    void OnStopped();

protected:
    // This label's detector on the player car, or null while there is none.
    virtual StuntDetector* FindDetector() const = 0;
    float _gradeStep = 20;           // score per grade
    bool _clampColourIndex = false;  // jumps: colour index clamped to 0..colours-2 as well
    void Show(bool shown);

private:
    void SetRecordFace(bool on);
    TarnEngine::Ref<StuntDetector> _bound;
    TarnEngine::SubscriptionId _changed = 0, _recordSub = 0, _stopped = 0;
    std::string _title;
    bool _record = false;
};

}  // namespace TarnGame::Game
