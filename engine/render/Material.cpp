/*
 * Holds a shader together with a flat list of typed property values and a set of keywords. Setters
 * look for an equal value first and otherwise go through one slot function that raises the
 * version, so the version tells users of a material when to rebuild what they derived from it.
 * Getters never fail: a missing property or one of another kind reads as zero, clear or null.
 * Changes to the properties, shader or keywords made outside the setters must raise the version
 * themselves.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {
const int kMainTex = Shader::PropertyToID("_MainTex");
const int kColor = Shader::PropertyToID("_Color");

// Compares bytes, not values: a NaN equals the same NaN, so setting it again is no change, while
// 0.0 and -0.0 count as different.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Casting a float outside int's range is undefined in C++, so such values are clamped and NaN or
// infinity gives 0. Inside the range the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
int Truncate(float f) {
    if (!std::isfinite(f)) return 0;
    // The constant rounds up to 2147483648 as a float, the first value too large for an int.
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(f);
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) {
    // A null shader falls back to the default sprite shader. If that is not found either, the
    // material stays without shader, name or properties.
    shader_ = shader ? std::move(shader) : Shader::Find("Sprites/Default");
    if (shader_) {
        name = shader_->name;
        AddDeclared(*shader_);
    }
}

Material::Material(const Material& source) : Asset(source) {
    shader_ = source.shader_;
    properties_ = source.properties_;
    keywords_ = source.keywords_;
    renderQueue_ = source.renderQueue_;
    // A fresh copy has the same content as its source, so it starts at the same version.
    version_ = source.version_;
}

Material& Material::operator=(const Material& source) {
    if (this != &source) {
        name = source.name;
        shader_ = source.shader_;
        properties_ = source.properties_;
        keywords_ = source.keywords_;
        renderQueue_ = source.renderQueue_;
        // Raised rather than copied: the source's number could equal one this material already had
        // with other content, and the change would go unnoticed.
        ++version_;
    }
    return *this;
}

void Material::AddDeclared(const Shader& shader) {
    for (const ShaderProperty& p : shader.properties()) {
        int id = Shader::PropertyToID(p.name);
        // Values already present win over the shader's defaults, so a colour set earlier survives
        // a change of shader.
        if (Find(id)) continue;
        Property prop;
        prop.id = id;
        prop.type = p.type;
        prop.f = p.floatValue;
        prop.i = p.intValue;
        // Colours and vectors share one field, so a colour default is stored in vector form.
        prop.v = p.type == ShaderPropertyType::Color ? p.colorValue.ToVector4() : p.vectorValue;
        properties_.push_back(std::move(prop));
    }
}

// Properties of the former shader stay in the list, and a null shader leaves them all as they are.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    ++version_;
    shader_ = std::move(shader);
    if (shader_) AddDeclared(*shader_);
}

// A linear search by id. The pointer leads into the vector, so it is good only until a property is
// added.
Material::Property* Material::Find(int id) {
    for (auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

// Finds or adds the property, for the caller to fill at once: the reference does not survive the
// next addition.
Material::Property& Material::Slot(int id, ShaderPropertyType type) {
    ++version_;  // every setter comes through here
    if (Property* p = Find(id)) {
        // Numbers and colours/vectors share a slot; any other change of kind retypes it.
        p->type = type;
        return *p;
    }
    Property p;
    p.id = id;
    p.type = type;
    properties_.push_back(std::move(p));
    return properties_.back();
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

// A setter that leaves the property as it is (same kind, same bits) changes nothing, so the
// version stays and what the drawing derived from the material is kept: scripts that set their
// values every frame cost nothing while the values hold still.
const Material::Property* Material::Unchanged(int id, ShaderPropertyType type) const {
    const Property* p = Find(id);
    return p && p->type == type ? p : nullptr;
}

// Both number fields are written, so 2.7 stores 2.7 and 2. Both are also compared, because a
// shader's declared defaults fill them separately and may not agree.
void Material::SetFloat(int id, float value) {
    if (const Property* same = Unchanged(id, ShaderPropertyType::Float); same && SameBits(same->f, value) && same->i == Truncate(value))
        return;
    Property& p = Slot(id, ShaderPropertyType::Float);
    p.f = value;
    p.i = Truncate(value);
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    if (!p) return 0.0f;
    // The type decides which field is read, so a number set as an int can be read as a float and
    // the other way round.
    if (p->type == ShaderPropertyType::Int) return static_cast<float>(p->i);
    if (p->type == ShaderPropertyType::Float) return p->f;
    return 0.0f;
}

void Material::SetInt(int id, int value) {
    if (const Property* same = Unchanged(id, ShaderPropertyType::Int);
        same && same->i == value && SameBits(same->f, static_cast<float>(value)))
        return;
    Property& p = Slot(id, ShaderPropertyType::Int);
    // The int is kept exactly; the float beside it may round, as 16777217 becomes 16777216.
    p.i = value;
    p.f = static_cast<float>(value);
}

int Material::GetInt(int id) const {
    const Property* p = Find(id);
    if (!p) return 0;
    if (p->type == ShaderPropertyType::Int) return p->i;
    if (p->type == ShaderPropertyType::Float) return Truncate(p->f);
    return 0;
}

void Material::SetColor(int id, const Color& value) {
    const Vector4 v = value.ToVector4();
    // The kind must match as well: setting a colour over a vector with the same bits still retypes
    // the slot and raises the version.
    if (const Property* same = Unchanged(id, ShaderPropertyType::Color); same && SameBits(same->v, v)) return;
    Slot(id, ShaderPropertyType::Color).v = v;
}

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    if (!p || (p->type != ShaderPropertyType::Color && p->type != ShaderPropertyType::Vector)) return Color::clear();
    return Color::FromVector4(p->v);
}

void Material::SetVector(int id, const Vector4& value) {
    if (const Property* same = Unchanged(id, ShaderPropertyType::Vector); same && SameBits(same->v, value)) return;
    Slot(id, ShaderPropertyType::Vector).v = value;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    if (!p || (p->type != ShaderPropertyType::Color && p->type != ShaderPropertyType::Vector)) return Vector4::zero();
    return p->v;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> value) {
    // Compares the pointer, not the pixels, so changing a texture's content does not raise the
    // material's version. Setting null on a missing property still adds it, with no texture.
    if (const Property* same = Unchanged(id, ShaderPropertyType::Texture); same && same->texture == value) return;
    Slot(id, ShaderPropertyType::Texture).texture = std::move(value);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Property* p = Find(id);
    if (!p || p->type != ShaderPropertyType::Texture) return nullptr;
    return p->texture;
}

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(kMainTex); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
Color Material::color() const { return GetColor(kColor); }
void Material::SetColor(const Color& value) { SetColor(kColor, value); }

// Goes by kind, so properties whose texture is null are listed too, in the order they were added.
std::vector<int> Material::GetTexturePropertyNameIDs() const {
    std::vector<int> out;
    for (auto& p : properties_)
        if (p.type == ShaderPropertyType::Texture) out.push_back(p.id);
    return out;
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> out;
    for (int id : GetTexturePropertyNameIDs()) out.push_back(Shader::IDToName(id));
    return out;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, and leaves the version alone when nothing changes.
    if (IsKeywordEnabled(keyword)) return;
    ++version_;
    keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) return;
    ++version_;
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Merges values but replaces keywords: shared ids take the other's value and kind, missing ones
// are added, and properties found only here stay. With A and B here and B and C there, the result
// is this A and the other's B and C. Shader, name and render queue are not touched.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    ++version_;
    for (const Property& p : other.properties_) {
        if (Property* mine = Find(p.id)) {
            *mine = p;
        } else {
            properties_.push_back(p);
        }
    }
    keywords_ = other.keywords_;
}

}  // namespace engine
