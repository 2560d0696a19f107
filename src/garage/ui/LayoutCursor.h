#pragma once
// Developer tool: lays sprites out on a 12 x 4 grid to look them over in the scene. Slots go
// column by column (x = -6 .. 5, and inside each column y = -2 .. 1); sprite i gets slot i, in
// a new object named after it at (1.2 x, 1.7 y, 0) metres, drawn as an upright quad facing
// -z. Slots past the last sprite stay empty; every slot number is logged. Left out of release
// builds (TARN_DEV_TOOLS).
#ifdef TARN_DEV_TOOLS
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace TarnGame::UI {

class LayoutCursor : public TarnEngine::ComponentT<LayoutCursor> {
public:
    static constexpr int kColumns = 12, kRows = 4;
    std::vector<TarnEngine::SpritePtr> sprites;
    float pixelsPerUnit = 100;  // sprite pixels per metre of quad

    void Start() override;
    // The objects made on start, one per placed sprite.
    const std::vector<TarnEngine::Ref<TarnEngine::GameObject>>& placed() const { return _placed; }

private:
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> _placed;
};

}  // namespace TarnGame::UI
#endif
