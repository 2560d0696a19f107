/*
 * Plays one clip on a button click by listening to the shared Button::AnyClicked event from Awake
 * until OnDestroy.
 */
#include "scenes/UiClickSound.h"

#include "platform/audio/AudioClipBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace TarnGame {
using namespace TarnEngine;

UiClickSound* UiClickSound::Ensure() {
    if (GameObject* go = Runtime::Get().Find(ObjectName))
        if (auto* s = go->GetComponent<UiClickSound>()) return s;
    return GameObject::Create(ObjectName)->AddComponent<UiClickSound>();
}

void UiClickSound::Awake() {
    _source = gameObject()->GetComponent<AudioSource>();
    // An AudioSource already on the object is reused and its settings are overwritten.
    if (!_source) _source = gameObject()->AddComponent<AudioSource>();
    _source->playOnAwake = false;
    _source->spatialBlend = 0;  // flat: the UI has no place in the world
    _clip = AudioClipBank::Shared().Get("UI Click");
    _sub = Button::AnyClicked.Subscribe([this](Button*) {
        if (_source && _clip) _source->PlayOneShot(_clip, volume);
    });
}

void UiClickSound::OnDestroy() {
    // The handler captures `this`, so it has to be removed before the component goes away.
    Button::AnyClicked.Unsubscribe(_sub);
    _sub = 0;
}

}  // namespace TarnGame
