#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

std::vector<ShaderProperty> SpriteProperties() {
    ShaderProperty tex;
    tex.name = "_MainTex";
    tex.type = ShaderPropertyType::Texture;
    ShaderProperty color;
    color.name = "_Color";
    color.type = ShaderPropertyType::Color;
    color.colorValue = Color::white();
    return {tex, color};
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> m;
        for (const char* name : {"Sprites/Default", "Unlit/Texture"})
            m.emplace(name, std::make_shared<Shader>(name, SpriteProperties()));
        return m;
    }();
    return shaders;
}

}  // namespace

Shader::Shader(std::string shaderName, std::vector<ShaderProperty> properties) : properties_(std::move(properties)) {
    name = std::move(shaderName);
    for (auto& p : properties_) PropertyToID(p.name);
}

int Shader::PropertyToID(std::string_view propertyName) {
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    std::string key(propertyName);
    auto it = ids.ids.find(key);
    if (it != ids.ids.end()) return it->second;
    int id = static_cast<int>(ids.names.size()) + 1;
    ids.names.push_back(key);
    ids.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    static const std::string empty;
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    if (id < 1 || id > static_cast<int>(ids.names.size())) return empty;
    return ids.names[id - 1];
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
    auto& reg = Registry();
    auto it = reg.find(shaderName);
    return it == reg.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    Registry()[shader->name] = std::move(shader);
}

const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (auto& p : properties_)
        if (p.name == propertyName) return &p;
    return nullptr;
}

void Shader::AddProperty(ShaderProperty property) {
    PropertyToID(property.name);
    for (auto& p : properties_) {
        if (p.name == property.name) {
            p = std::move(property);
            return;
        }
    }
    properties_.push_back(std::move(property));
}

void Shader::SetPixelProgram(PixelProgram program) { program_ = std::move(program); }

Color Shader::DefaultPixelProgram(const PixelInput& in) {
    Color src = in.vertexColor;
    if (in.material) {
        static const int kMainTex = PropertyToID("_MainTex");
        static const int kColor = PropertyToID("_Color");
        if (auto tex = in.material->GetTexture(kMainTex)) src = src * tex->Sample(in.uv);
        if (in.material->HasProperty(kColor)) src = src * in.material->GetColor(kColor);
    }
    float a = Mathf::Clamp01(src.a);
    const Color& dst = in.destination;
    return {src.r * a + dst.r * (1.0f - a), src.g * a + dst.g * (1.0f - a), src.b * a + dst.b * (1.0f - a),
            a + dst.a * (1.0f - a)};
}

}  // namespace engine
