#pragma once
// Shaders: a named list of declared properties (with defaults), a blend mode and, optionally, a
// CPU pixel program that draws materials of this shader pixel by pixel (see DrawContext.h).
//
// Property ids: Shader::PropertyToID("_MainTex") gives the same id for the same name for the
// whole run of the process; ids are what materials key their properties by.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Stencil.h"
#include "engine/resources/Resources.h"

namespace engine {

class Material;
class Texture;

enum class ShaderPropertyType { Float, Int, Color, Vector, Texture };

// One declared property and its default value (textures default to none).
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    Color colorValue = Color::white();
    Vector4 vectorValue;
};

// What the software rasteriser hands a pixel program for one covered pixel.
struct PixelInput {
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // the item's own texture (a sprite's picture), else null
    Vector2 uv;               // interpolated texture coordinate
    Color vertexColor;        // interpolated vertex colour (a sprite renderer's colour)
    Color destination;        // the target's current colour at this pixel
    Vector3 world;            // interpolated world position of the pixel
    bool alongLine = false;   // drawn by a line renderer: uv.x runs from the first point to the last
    int x = 0, y = 0;         // the pixel, bottom row 0
};
// Returns the colour stored at the pixel (the program does its own blending).
using PixelProgram = std::function<Color(const PixelInput&)>;

class Shader : public Asset {
public:
    explicit Shader(std::string shaderName, std::vector<ShaderProperty> properties = {});

    // The process-wide id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an unknown id.
    static const std::string& IDToName(int id);

    // Shaders by name: registered ones, and the built-in "Sprites/Default" and "Unlit/Texture"
    // (both with "_MainTex" and "_Color"). Null for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    void AddProperty(ShaderProperty property);

    // The pixel program; the default samples "_MainTex" at the uv, multiplies it by "_Color"
    // and the vertex colour, and blends the result over the destination by its alpha.
    const PixelProgram& pixelProgram() const { return program_; }
    void SetPixelProgram(PixelProgram program);
    static Color DefaultPixelProgram(const PixelInput& in);

    // How the device blends what this shader draws (materials without a pixel program).
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode blend) { blend_ = blend; }

    // What this shader's draws do with the stencil (see Stencil.h); none by default.
    const StencilState& stencil() const { return stencil_; }
    void SetStencil(StencilState stencil);
    // The id of the stencil state's reference property (0 when it names none).
    int stencilReferenceId() const { return stencilReferenceId_; }

private:
    std::vector<ShaderProperty> properties_;
    PixelProgram program_;
    BlendMode blend_ = BlendMode::Alpha;
    StencilState stencil_;
    int stencilReferenceId_ = 0;
};

}  // namespace engine
