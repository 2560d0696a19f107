/*
 * Stores named colours, floats and textures in separate maps, seeded with defaults so that the
 * common names can be read before anyone sets them. A missing colour or float is logged and
 * replaced, while a missing texture gives null without a warning.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace TarnEngine {

Material::Material(std::string n, ShaderKind kind) : name(std::move(n)), shader(kind) {
    _colors["_Color"] = Color::White();
    _colors["_EmissionColor"] = Color::Black();
    _floats["_Alpha"] = 1.0f;
    _floats["_Glossiness"] = 0.3f;
    _textures["_MainTex"] = nullptr;
}

std::shared_ptr<Material> Material::Create(std::string name, ShaderKind kind, Color color) {
    auto m = std::make_shared<Material>(std::move(name), kind);
    m->SetColor(color);
    return m;
}

// A transparent material with queueOffset 5 gives 3005, an opaque one with 10 gives 2010.
int Material::renderQueue() const {
    return (blend == BlendMode::Opaque ? 2000 : 3000) + queueOffset;
}

// True for "_MainTex" even while it holds no texture: the key counts, not the value.
bool Material::HasProperty(const std::string& n) const {
    return _colors.count(n) || _floats.count(n) || _textures.count(n);
}

Color Material::GetColor(const std::string& n) const {
    auto it = _colors.find(n);
    if (it != _colors.end()) return it->second;
    Log::Warning("Material '" + name + "' has no colour property '" + n + "'");
    return Color::White();
}

float Material::GetFloat(const std::string& n) const {
    auto it = _floats.find(n);
    if (it != _floats.end()) return it->second;
    Log::Warning("Material '" + name + "' has no float property '" + n + "'");
    return 0.0f;
}

TexturePtr Material::GetTexture(const std::string& n) const {
    auto it = _textures.find(n);
    return it != _textures.end() ? it->second : nullptr;
}

}  // namespace TarnEngine
