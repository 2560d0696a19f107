#pragma once
// The bot behind --autoplay: answers the consent dialog, waits for the garage, presses Play,
// and reports each milestone on stdout ("autoplay: scene Garage").
#include <string>

#include "platform/core/PersistentSingleton.h"

namespace TarnGame {

class Autoplay : public TarnEngine::PersistentSingleton<Autoplay> {
public:
    void Awake() override { RegisterSingleton(); }
    void Update() override;

    // One line on stdout, flushed at once (tests read it while the game runs).
    static void Report(const std::string& line);

private:
    void OnSceneEntered(const std::string& scene);
    bool TryClick(const char* path);

    std::string _scene;
    double _sceneSince = 0;  // real seconds when the current scene became active
    bool _pressedPlay = false;
    bool _answeredConsent = false;
};

}  // namespace TarnGame
