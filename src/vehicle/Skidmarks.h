#pragma once
// One skidmark layer: a ring of maxMarks sections turned into a quad strip mesh after the
// frame's updates. A section continues the strip of its predecessor (lastIndex) or starts one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace TarnGame {

class Skidmarks : public TarnEngine::Component {
public:
    struct markSection {
        TarnEngine::Vec3 pos{0}, normal{0}, posl{0}, posr{0};
        TarnEngine::Vec4 tangent{0};
        float intensity = 0;  // 0..1, vertex alpha
        int lastIndex = -1;   // previous section of the strip, −1 = strip start
    };

    int maxMarks = 1024;         // ring size
    float groundOffset = 0.02f;  // m along the normal
    float minDistance = 0.1f;    // compared with the squared distance between sections, m²
    TarnEngine::Color color{0.05f, 0.05f, 0.05f, 0.85f};

    // New section index, −1 for a rejected point, or lastIndex when too close to it.
    int AddSkidMark(const TarnEngine::Vec3& pos, const TarnEngine::Vec3& normal, float intensity, float width,
                    int lastIndex);
    void Clean();

    int numMarks() const { return _numMarks; }
    const std::vector<markSection>& sections() const { return _skidmarks; }
    const TarnEngine::Mesh* mesh() const { return _mesh.get(); }
    int quadCount() const { return _quads; }

    void Awake() override;
    void LateUpdate() override;
    void Rebuild();  // what LateUpdate does when a rebuild is due

private:
    std::vector<markSection> _skidmarks;
    std::shared_ptr<TarnEngine::Mesh> _mesh;
    int _numMarks = 0;
    int _quads = 0;
    bool _updated = false;
};

}  // namespace TarnGame
