#pragma once
// The render pipeline's switchable parts and global lighting values.
//
// A ScriptableRenderer holds the renderer features a camera draws with, found by name
// ("rendererFeatures"). A feature records its state exactly: on or off, the screen size its
// pass was told, its output render texture. A feature may carry a CPU pass that runs on the
// camera's target after the camera drew, while the feature is on; without one it only
// records its state. RenderFeatures is the short way to the default renderer's features.
//
// The default renderer and the render settings belong to the running engine (a new engine
// starts with no features and the default settings).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class RenderTexture;
class Camera;

class RendererFeature {
public:
    explicit RendererFeature(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool isActive() const { return active_; }
    void SetActive(bool active);
    // How often SetActive changed the state.
    int activeChanges() const { return activeChanges_; }

    // The screen size handed to the feature's render pass.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    const std::shared_ptr<RenderTexture>& outputTexture() const { return output_; }
    void SetOutputTexture(std::shared_ptr<RenderTexture> texture) { output_ = std::move(texture); }

    using Pass = std::function<void(RendererFeature& feature, const Camera& camera, RenderTexture& target)>;
    void SetPass(Pass pass) { pass_ = std::move(pass); }
    // Runs the pass when the feature is on and has one.
    void Execute(const Camera& camera, RenderTexture& target);

private:
    std::string name_;
    bool active_ = false;
    int activeChanges_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::shared_ptr<RenderTexture> output_;
    Pass pass_;
};

class ScriptableRenderer {
public:
    const std::vector<std::shared_ptr<RendererFeature>>& rendererFeatures() const { return features_; }
    // The feature of this name, added (switched off) when there is none yet.
    std::shared_ptr<RendererFeature> AddFeature(std::string_view name);
    std::shared_ptr<RendererFeature> FindFeature(std::string_view name) const;
    bool RemoveFeature(std::string_view name);

private:
    std::vector<std::shared_ptr<RendererFeature>> features_;
};

class RenderPipeline {
public:
    // The renderer cameras use unless given their own.
    static std::shared_ptr<ScriptableRenderer> defaultRenderer();
};

class RenderFeatures {
public:
    // Switches the default renderer's feature of this name, adding it when missing.
    static void Set(std::string_view name, bool active);
    static bool IsActive(std::string_view name);
    // Null when the default renderer has no feature of this name.
    static std::shared_ptr<RendererFeature> Get(std::string_view name);
};

enum class AmbientMode { Skybox, Trilight, Flat, Custom };

class RenderSettings {
public:
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    // ambientLight is the sky colour.
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& c);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& c);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float v);
    static Color subtractiveShadowColor();
    static void SetSubtractiveShadowColor(const Color& c);
};

}  // namespace engine
