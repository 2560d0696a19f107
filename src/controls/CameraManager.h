#pragma once
// Enables one of a fixed list of named scene cameras at a time. NextCam (the camera key) steps
// through them, wrapping, while switching is allowed; ActivateCam shows one directly without
// moving the stepping index. A name that finds no camera, or an index outside the list, is
// logged and skipped.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Camera;
}

namespace TarnGame {

class CameraManager : public TarnEngine::ComponentT<CameraManager> {
public:
    std::vector<TarnEngine::Ref<TarnEngine::Camera>> Cams;  // filled on start, one per name
    std::vector<std::string> camerasName;                   // in switching order
    bool canChangeCamera = false;
    int CameraID = 0;  // the enabled camera; authored start value

    void NextCam();
    void ActivateCam(int index);
    void Start() override;
    // The camera shown now, or -1.
    int ShownCamera() const;

private:
    TarnEngine::Routine FindCameras();
};

}  // namespace TarnGame
