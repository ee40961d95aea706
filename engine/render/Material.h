#pragma once
// Materials: a shader plus a bag of named properties (float, int, colour, vector, texture) and
// a set of keywords. A material made from a shader starts with the shader's declared
// properties at their defaults; setting a property the shader does not declare adds it.
//
// Reading a property that is not there gives 0, black, a zero vector or no texture.
// Float and int properties read each other (an int read of a float truncates toward zero);
// colour and vector properties read each other too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    // A material of the shader (the built-in "Sprites/Default" when null).
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    // A copy of every property, keyword and the shader of `source`, under the same name.
    Material(const Material& source);
    Material& operator=(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Changes the shader; properties already on the material are kept, newly declared ones
    // are added at their defaults.
    void SetShader(std::shared_ptr<Shader> shader);

    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;

    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    void SetInt(int id, int value);
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    int GetInt(int id) const;

    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;

    void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value);
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }
    void SetTexture(int id, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(int id) const;

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Color color() const;
    void SetColor(const Color& value);

    // Names and ids of the texture properties: the shader's declared ones in declaration
    // order, then the ones set on the material, in the order they were first set.
    std::vector<std::string> GetTexturePropertyNames() const;
    std::vector<int> GetTexturePropertyNameIDs() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Enabled keywords in the order they were enabled.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Takes every property and keyword of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Counts changes of the properties, keywords and shader (a setter that leaves a property's
    // kind and value as they were, or a keyword as it was, is none). Drawing code keeps what it derives
    // from them in derivedCache(), stamped with the version it was made from (a copy of a
    // material starts with an empty cache).
    uint64_t version() const { return version_; }
    struct DerivedCache {
        uint64_t version = ~uint64_t{0};
        std::shared_ptr<const void> data;
    };
    DerivedCache& derivedCache() const { return derived_; }

private:
    struct Property {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        float f = 0.0f;
        int i = 0;
        Vector4 v;  // colours and vectors
        std::shared_ptr<Texture> texture;
    };
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& Slot(int id, ShaderPropertyType type);
    // The property of `id` when it is of `type` (a set of the same value then changes nothing).
    const Property* Unchanged(int id, ShaderPropertyType type) const;
    void AddDeclared(const Shader& shader);

    std::shared_ptr<Shader> shader_;
    std::vector<Property> properties_;  // declaration / first-set order
    std::vector<std::string> keywords_;
    int renderQueue_ = 3000;
    uint64_t version_ = 0;
    mutable DerivedCache derived_;
};

}  // namespace engine
