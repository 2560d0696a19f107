#pragma once
// The ears: put one on the active camera's object. The audio system places OpenAL's listener
// at its transform every frame. With several enabled listeners the last enabled one hears.
#include <vector>

#include "platform/core/Component.h"

namespace TarnEngine {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    // Global gain for every source that does not ignore it, 0..1.
    static inline float volume = 1;
    // While true, sources that do not ignore the listener pause are held paused.
    static inline bool pause = false;

    // The listener in use, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace TarnEngine
