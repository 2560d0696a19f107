#pragma once
// The legacy level list: a lock per level (the first "LevelNum" levels are open), the best time
// ("Minutes"/"Seconds" + level, shown mm:ss) and 0..3 stars ("Star" + level) of each, and a
// confirmation dialog that stores "LevelID" and loads the level scene.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class LevelSelect : public TarnEngine::ComponentT<LevelSelect> {
public:
    using ObjectRef = TarnEngine::Ref<TarnEngine::GameObject>;
    std::vector<ObjectRef> Locks;
    int temp = 0;                     // unlocked levels, read on start
    ObjectRef currentMenu, nextMenu;  // not read
    std::vector<ObjectRef> star1Level, star2Level, star3Level;
    std::vector<TarnEngine::Ref<TarnEngine::Text>> bestTime;  // its length sets the level count
    ObjectRef selectDialog;
    ObjectRef loading;  // optional
    bool inGarage = false;
    std::string levelName = "Day_Car";
    int tempID = 0;

    // "mm:ss" of a stored best time: each part gets a leading 0 below 10; seconds are floored.
    static std::string TimeText(float minutes, float seconds);

    void SelectLevel(int id);
    void SelectLevelNow();

    void Start() override;
};

}  // namespace TarnGame::Menu
