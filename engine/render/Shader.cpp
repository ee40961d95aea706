/*
 * Hands out process-wide property ids, keeps the registry of shaders by name and resolves the
 * stencil settings used for a material. Property names get their ids when a shader is built or
 * extended, and SetStencil stores the id of the reference property. StencilTest::Of later uses
 * that id to let a material's own value replace the shader's reference.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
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
    // The name of id n sits at index n - 1. Ids start at 1, which leaves 0 free to mean "no
    // property", as stencilReferenceId() uses it. Entries are never removed, or later ids would
    // shift.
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
    // Filled on first use. Building the two shaders calls PropertyToID, so the id table is
    // constructed before this map is finished and outlives it at exit.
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

// Looks up and inserts under one lock, so two threads asking for the same new name get the same
// id. An unknown name is added, not rejected.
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

// A shader with a name already in use replaces the old entry, built-in ones included; holders of
// the old shader keep it alive. Null is ignored.
void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    Registry()[shader->name] = std::move(shader);
}

// The pointer refers into properties_, so an AddProperty call that appends can invalidate it.
const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (auto& p : properties_)
        if (p.name == propertyName) return &p;
    return nullptr;
}

// A property with a known name is overwritten in place and keeps its position in the list.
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

void Shader::SetStencil(StencilState stencil) {
    stencil_ = std::move(stencil);
    // Looks the name up once here, so StencilTest::Of can work with the id for each material.
    stencilReferenceId_ = stencil_.referenceProperty.empty() ? 0 : PropertyToID(stencil_.referenceProperty);
}

// ---------------------------------------------------------------- stencil

StencilState StencilState::WriteOnly(int reference) {
    StencilState s;
    s.enabled = true;
    s.reference = reference;
    s.compare = CompareFunction::Always;
    s.pass = StencilOp::Replace;
    s.colorWrite = false;
    return s;
}

StencilState StencilState::TestEqual(int reference) {
    StencilState s;
    s.enabled = true;
    s.reference = reference;
    s.compare = CompareFunction::Equal;
    s.pass = StencilOp::Keep;
    return s;
}

// A missing material or shader, or a disabled stencil state, gives the default test.
StencilTest StencilTest::Of(const Material* material) {
    StencilTest t;
    if (!material || !material->shader()) return t;
    const Shader& shader = *material->shader();
    const StencilState& s = shader.stencil();
    if (!s.enabled) return t;
    t.enabled = true;
    int reference = s.reference;
    int id = shader.stencilReferenceId();
    if (id != 0 && material->HasProperty(id)) reference = static_cast<int>(std::lround(material->GetFloat(id)));
    // Clamps before narrowing to eight bits, since a plain cast would wrap 300 to 44. A material
    // value of 2.6 rounds to 3, 300 becomes 255 and -4 becomes 0.
    t.reference = static_cast<uint8_t>(std::clamp(reference, 0, 255));
    t.readMask = s.readMask;
    t.writeMask = s.writeMask;
    t.compare = s.compare;
    t.pass = s.pass;
    t.colorWrite = s.colorWrite;
    return t;
}

}  // namespace engine
