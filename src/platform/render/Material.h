#pragma once
// Surface description: a shader kind, a blend mode and named properties ("_Color",
// "_EmissionColor", "_Alpha", "_Glossiness", "_MainTex", ...). Materials are shared by
// pointer; Renderer::material() gives an object its own copy so one car's paint never
// changes another's.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace TarnEngine {

enum class ShaderKind {
    Lit,    // lights, shadows, fog, emission
    Unlit,  // colour × texture × vertex colour, fog
};

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after opaque geometry, back to front
    Additive,     // glows, sparks, neon
    Multiply,     // darkening decals (shadow blobs)
};

enum class CullMode { Back, Off };

class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind kind = ShaderKind::Lit);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    static std::shared_ptr<Material> Create(std::string name, ShaderKind kind = ShaderKind::Lit,
                                            Color color = Color::White());

    std::string name;
    ShaderKind shader;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;   // transparent and additive materials usually turn it off
    int renderQueue() const;  // 2000 opaque, 3000 blended, plus queueOffset
    int queueOffset = 0;

    bool HasProperty(const std::string& name) const;
    // Unknown colour names read as white, unknown floats as 0; a warning names the property.
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c) { _colors[name] = c; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { _floats[name] = v; }
    TexturePtr GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, TexturePtr t) { _textures[name] = std::move(t); }

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    // "_EMISSION" gates "_EmissionColor".
    void EnableKeyword(const std::string& k) { _keywords.insert(k); }
    void DisableKeyword(const std::string& k) { _keywords.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return _keywords.count(k) > 0; }

    const std::map<std::string, Color>& colors() const { return _colors; }
    const std::map<std::string, float>& floats() const { return _floats; }

private:
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, TexturePtr> _textures;
    std::set<std::string> _keywords;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides of colour and float properties without copying the material.
class MaterialPropertyBlock {
public:
    void SetColor(const std::string& name, const Color& c) { colors[name] = c; }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    bool isEmpty() const { return colors.empty() && floats.empty(); }
    void Clear() {
        colors.clear();
        floats.clear();
    }
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
};

}  // namespace TarnEngine
