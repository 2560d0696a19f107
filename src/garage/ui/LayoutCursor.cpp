/*
 * Builds a grid of sprite quads when the component starts. Start walks the slots and passes each
 * sprite it finds to PlaceSprite, which creates an object with its own mesh and material. The
 * results are kept in _placed for callers to read.
 */
#include "garage/ui/LayoutCursor.h"
#ifdef TARN_DEV_TOOLS

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame::UI {
using namespace TarnEngine;

namespace {
GameObject* PlaceSprite(const Sprite& sprite, const Vec3& position, float pixelsPerUnit) {
    GameObject* go = GameObject::Create(sprite.name);
    go->transform.SetPosition(position);
    // Half the size in metres, as FlatQuad takes half extents: 200 pixels at 100 per metre give 1,
    // a quad 2 metres wide. A scale of zero or less falls back to 100.
    Vec2 half = sprite.size() * (0.5f / (pixelsPerUnit > 0 ? pixelsPerUnit : 100));
    MeshBuilder mb;
    mb.FlatQuad(0, Vec3(0), Vec3(0, 0, -1), Vec3(0, 1, 0), half.x, half.y);
    go->AddComponent<MeshFilter>(mb.Build("Sprite " + sprite.name));
    auto material = Material::Create("Sprite " + sprite.name, ShaderKind::Unlit);
    material->blend = BlendMode::Transparent;
    material->cull = CullMode::Off;
    material->depthWrite = false;
    if (sprite.texture) {
        material->SetMainTexture(sprite.texture);
        // Offset and scale map the quad's 0..1 range onto the sprite's own part of the texture.
        material->mainTextureOffset = sprite.Uv({0, 0});
        material->mainTextureScale = sprite.Uv(sprite.size()) - sprite.Uv({0, 0});
    }
    go->AddComponent<MeshRenderer>(material);
    return go;
}
}  // namespace

void LayoutCursor::Start() {
    _placed.clear();
    int slot = 0;
    for (int x = -kColumns / 2; x < kColumns / 2; ++x) {
        // The slot advances in the loop header, so a skipped sprite still uses up its place. Slot
        // 5 is x = -5, y = -1, placed at (-6, -1.7).
        for (int y = -kRows / 2; y < kRows / 2; ++y, ++slot) {
            Log::Info(std::to_string(slot));
            if (slot >= static_cast<int>(sprites.size()) || !sprites[slot]) continue;
            Vec3 at(static_cast<float>(x) * 1.2f, static_cast<float>(y) * 1.7f, 0);
            _placed.emplace_back(PlaceSprite(*sprites[slot], at, pixelsPerUnit));
        }
    }
}

}  // namespace TarnGame::UI
#endif
