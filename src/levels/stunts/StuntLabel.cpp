/*
 * Binds once to a stunt detector and then works from its events: a score shows the label and picks
 * a grade, a beaten best switches to the record face, and the end of the stunt hides everything.
 * While _record is set, scores update only the number, so the record title stays up until the
 * record is withdrawn or the stunt stops.
 */
#include "levels/stunts/StuntLabel.h"

#include <algorithm>
#include <cmath>

#include "levels/stunts/StuntDetector.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void StuntLabel::Start() {
    Show(false);
}

void StuntLabel::Update() {
    if (_bound) return;
    StuntDetector* d = FindDetector();
    if (!d) return;
    _bound = d;
    _changed = d->scoreChanged.Subscribe([this](float v) { OnScore(v); });
    _recordSub = d->bestBeaten.Subscribe([this](bool b) { OnRecord(b); });
    _stopped = d->stuntStopped.Subscribe([this] { OnStopped(); });
}

void StuntLabel::OnDestroy() {
    // The detector can be gone before the label, and then there is nothing left to unsubscribe
    // from.
    if (StuntDetector* d = _bound.Get()) {
        d->scoreChanged.Unsubscribe(_changed);
        d->bestBeaten.Unsubscribe(_recordSub);
        d->stuntStopped.Unsubscribe(_stopped);
    }
}

int StuntLabel::GradeFor(float score) const {
    // With four titles last is 2, so at a step of 20 a score of 45 gives grade 2, and so does 500.
    // The fourth title is left for records.
    const int last = std::max(0, static_cast<int>(_titles.size()) - 2);
    const int g = static_cast<int>(std::floor(std::max(0.0f, score) / _gradeStep));
    return std::clamp(g, 0, last);
}

void StuntLabel::Show(bool shown) {
    // Everything under the label (its band and texts); the glow only with a record.
    for (Transform* child : transform()->children()) child->gameObject()->SetActive(shown);
    for (Text* t : {_valueText.Get(), _titleText.Get()})
        if (t) t->gameObject()->SetActive(shown);
    // This has to follow the loop over the children: a glow object among them was just switched on
    // with the rest and goes off again here unless a record is showing.
    for (auto& g : _glowEffects)
        if (GameObject* o = g.Get()) o->SetActive(shown && _record);
}

void StuntLabel::OnScore(float score) {
    Show(true);
    if (Text* v = _valueText.Get()) v->text = Format(_template, static_cast<long long>(std::floor(score)));
    // The detector raises the record before the score of the same frame, so _record is already set
    // here and the grade title does not overwrite the record title.
    if (_record || _titles.empty()) return;
    const int g = GradeFor(score);
    _title = _titles[static_cast<size_t>(g)];
    int colour = g;
    if (_clampColourIndex)
        colour = std::clamp(colour, 0, std::max(0, static_cast<int>(_titleColors.size()) - 2));
    if (Text* t = _titleText.Get()) {
        t->text = _title;
        if (colour < static_cast<int>(_titleColors.size()))
            t->color = _titleColors[static_cast<size_t>(colour)];
    }
}

void StuntLabel::SetRecordFace(bool on) {
    _record = on;
    for (Text* t : {_valueText.Get(), _titleText.Get()})
        if (t) t->bold = on;
    if (Text* v = _valueText.Get()) v->color = on ? _bestJumpColor : Color::White();
    for (auto& g : _glowEffects)
        if (GameObject* o = g.Get()) o->SetActive(on);
}

void StuntLabel::OnRecord(bool record) {
    if (!record) {
        SetRecordFace(false);
        return;
    }
    if (!_showBest || _titles.empty()) return;
    _title = _titles.back();
    if (Text* t = _titleText.Get()) {
        t->text = _title;
        if (!_titleColors.empty()) t->color = _titleColors.back();
    }
    SetRecordFace(true);
}

void StuntLabel::OnStopped() {
    SetRecordFace(false);
    Show(false);
}

}  // namespace TarnGame::Game
