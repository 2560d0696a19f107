/*
 * Rewrites the text from the slider each frame without listening for changes; references left
 * unset are looked up once in Awake, the slider among the parents and the text among the children.
 */
#include "controls/Tarn_UISliderTextReader.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_UISliderTextReader::Awake() {
    if (!slider) slider = gameObject()->GetComponentInParent<Slider>();
    if (!text) text = gameObject()->GetComponentInChildren<Text>(true);
}

void Tarn_UISliderTextReader::Update() {
    Slider* s = slider.Get();
    Text* t = text.Get();
    if (!s || !t) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(s->value()));
    t->text = buf;
}

}  // namespace TarnGame
