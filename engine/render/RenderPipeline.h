#pragma once
// The render pipeline's switchable parts and global lighting values.
//
// A ScriptableRenderer holds the renderer features a camera draws with, found by name
// ("rendererFeatures"). A feature records its state exactly: on or off, the screen size its
// pass was told, its output render texture. A feature may carry a CPU pass that runs on the
// camera's target after the camera drew, while the feature is on; without one it only
// records its state. RenderFeatures is the short way to the default renderer's features.
//
// Features of their own kind derive from RendererFeature: Create() runs once when the feature
// joins a renderer, and AddRenderPasses(renderer, data) runs for every camera the renderer
// draws, every frame, while the feature is on; it hands the renderer render passes
// (EnqueuePass) and may read the camera's colour target (cameraColorTarget()). The camera
// draws its whole picture at once, so every queued pass runs after the camera drew, in the
// order of their events (then of queueing), before the features' CPU passes; the queue is
// emptied for the next camera.
//
// A pass may ask for the camera's depth and normals (ConfigureInput): when one queued pass of a
// camera asks, the renderer fills its depth-and-normals target for that camera before the first
// pass runs, and CameraDepthNormals::current() names it while the passes run (see
// CameraDepthNormals.h).
//
// The default renderer and the render settings belong to the running engine (a new engine
// starts with no features and the default settings).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/CameraDepthNormals.h"

namespace engine {

class RenderTexture;
class Camera;
class ScriptableRenderer;

// Points in a camera's frame at which a render pass asks to run.
enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// What a pass is told about the camera being drawn.
struct RenderingData {
    const Camera* camera = nullptr;
    // The camera's colour target (its target texture, or the screen buffer).
    RenderTexture* cameraColorTarget = nullptr;
};

// What a pass reads of the camera besides its colour target (flags).
enum class ScriptableRenderPassInput : int { None = 0, Depth = 1, Normal = 2 };
constexpr ScriptableRenderPassInput operator|(ScriptableRenderPassInput a, ScriptableRenderPassInput b) {
    return static_cast<ScriptableRenderPassInput>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasInput(ScriptableRenderPassInput set, ScriptableRenderPassInput input) {
    return (static_cast<int>(set) & static_cast<int>(input)) != 0;
}

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent() const { return event_; }
    void SetRenderPassEvent(RenderPassEvent event) { event_ = event; }
    // The camera inputs the pass reads; Normal brings the depth with it (one target holds both).
    ScriptableRenderPassInput input() const { return input_; }
    void ConfigureInput(ScriptableRenderPassInput input) { input_ = input; }
    virtual void Execute(const RenderingData& data) = 0;

private:
    RenderPassEvent event_ = RenderPassEvent::AfterRenderingOpaques;
    ScriptableRenderPassInput input_ = ScriptableRenderPassInput::None;
};

class RendererFeature {
public:
    explicit RendererFeature(std::string name, bool active = false) : name_(std::move(name)), active_(active) {}
    virtual ~RendererFeature() = default;

    // Run once when the feature joins a renderer.
    virtual void Create() {}
    // Run for each camera the renderer draws while the feature is on.
    virtual void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData& data) {}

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
    // Adds a feature as it is (replacing one of the same name) and runs its Create().
    void AddFeature(std::shared_ptr<RendererFeature> feature);
    std::shared_ptr<RendererFeature> FindFeature(std::string_view name) const;
    bool RemoveFeature(std::string_view name);

    // While a feature adds its passes: the camera's colour target (null otherwise).
    RenderTexture* cameraColorTarget() const { return colorTarget_; }
    // Queues a pass for the camera being drawn.
    void EnqueuePass(std::shared_ptr<ScriptableRenderPass> pass);

    // After `camera` drew into `target`: asks the features on for their passes, fills the
    // camera's depth and normals when one of them asks, runs them, then the features' CPU
    // passes (engine render code).
    void RenderCameraPasses(const Camera& camera, RenderTexture& target);

    // The depth and normals of the last camera whose passes asked for them.
    const CameraDepthNormals& depthNormals() const { return depthNormals_; }
    // Makes the depth and normals' storage for a target of this size ahead of the first camera
    // whose passes ask for them (the screen's size: when the window opens or the screen changes
    // size), so that camera's frame does not grow it.
    void ReserveDepthNormals(int width, int height) { depthNormals_.Reserve(width, height); }

private:
    std::vector<std::shared_ptr<RendererFeature>> features_;
    std::vector<std::shared_ptr<ScriptableRenderPass>> queue_;
    RenderTexture* colorTarget_ = nullptr;
    CameraDepthNormals depthNormals_;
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
