#pragma once
// Developer tool: press K to save the screen as a PNG named path + "screenshot " + GUID +
// ".png", rendered `size` times larger than the window. One instance serves the whole run and
// survives scene loads; copies from scenes entered later destroy themselves. Left out of
// release builds (TARN_DEV_TOOLS).
#ifdef TARN_DEV_TOOLS
#include <string>

#include "platform/core/PersistentSingleton.h"

namespace TarnGame::UI {

class Screenshot : public TarnEngine::PersistentSingleton<Screenshot> {
public:
    std::string path;      // authored prefix, a folder ending in '/' (empty: the working directory)
    std::string fileName;  // the file last asked for
    int size = 1;          // resolution multiplier, 1 or more

    void Awake() override;
    void Update() override;
    // Asks the renderer for the next frame; false (logged) when there is none (headless).
    bool Take();
};

}  // namespace TarnGame::UI
#endif
