/*
 * Keeps a renderer's features and, once a camera has drawn, runs the passes they queue, followed
 * by the features' own CPU passes. RenderCameraPasses does this in a fixed sequence: collect, sort
 * by event, fill depth and normals if asked for, execute. The working lists are shared by all
 * renderers and indexed by nesting depth, so a pass may itself render another camera.
 * RenderFeatures and RenderSettings hold nothing themselves and go through State() at each call.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/RenderState.h"

namespace engine {

using render_detail::State;

// Setting the state it already has is not counted: switching on twice and then off makes two
// changes.
void RendererFeature::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    ++activeChanges_;
}

void RendererFeature::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void RendererFeature::Execute(const Camera& camera, RenderTexture& target) {
    if (active_ && pass_) pass_(*this, camera, target);
}

// An existing feature comes back as it is, on or off. A new one starts off, and Create() is not
// called on this path.
std::shared_ptr<RendererFeature> ScriptableRenderer::AddFeature(std::string_view name) {
    if (auto existing = FindFeature(name)) return existing;
    features_.push_back(std::make_shared<RendererFeature>(std::string(name)));
    return features_.back();
}

std::shared_ptr<RendererFeature> ScriptableRenderer::FindFeature(std::string_view name) const {
    for (auto& f : features_)
        if (f->name() == name) return f;
    return nullptr;
}

bool ScriptableRenderer::RemoveFeature(std::string_view name) {
    return std::erase_if(features_, [&](const auto& f) { return f->name() == name; }) > 0;
}

// The old namesake goes first, which keeps names unique, and the new feature takes the last place.
// It is in the list before Create() runs, so Create() can already find it by name.
void ScriptableRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (!feature) return;
    RemoveFeature(feature->name());
    features_.push_back(feature);
    feature->Create();
}

// Only passes queued from AddRenderPasses get to run, since RenderCameraPasses empties the queue
// just before asking the features.
void ScriptableRenderer::EnqueuePass(std::shared_ptr<ScriptableRenderPass> pass) {
    if (pass) queue_.push_back(std::move(pass));
}

namespace {
// The lists a camera's passes are worked from, kept between frames: one pair for each depth of
// cameras drawn from inside a pass (a pass that renders another camera).
struct PassLists {
    std::vector<std::shared_ptr<RendererFeature>> features;
    std::vector<std::shared_ptr<ScriptableRenderPass>> passes;
};
// Held by pointer so that a nested camera growing the vector does not move the lists an outer
// camera is still walking.
std::vector<std::unique_ptr<PassLists>>& KeptPassLists() {
    static std::vector<std::unique_ptr<PassLists>> kept;  // main thread only
    return kept;
}
// How many cameras are being worked on right now, and so the index of the next free pair.
int passDepth = 0;
}  // namespace

void ScriptableRenderer::RenderCameraPasses(const Camera& camera, RenderTexture& target) {
    RenderingData data{&camera, &target};
    auto& kept = KeptPassLists();
    // The outermost camera finds depth 0 and size 0 and adds the first pair; one rendered from its
    // pass finds depth 1 and size 1 and adds a second. Later frames reuse both.
    if (static_cast<int>(kept.size()) <= passDepth) kept.push_back(std::make_unique<PassLists>());
    PassLists& lists = *kept[static_cast<size_t>(passDepth)];
    // Emptied (their room kept) when the camera is done, so that they hold no feature or pass
    // beyond it.
    struct Depth {
        PassLists& lists;
        explicit Depth(PassLists& l) : lists(l) { ++passDepth; }
        // As a destructor this also runs when a pass throws, so the depth cannot stay raised.
        ~Depth() {
            --passDepth;
            lists.features.clear();
            lists.passes.clear();
        }
    } depth(lists);
    // A feature may add or remove features while it runs: walk a copy.
    std::vector<std::shared_ptr<RendererFeature>>& features = lists.features;
    features.assign(features_.begin(), features_.end());
    colorTarget_ = &target;
    queue_.clear();
    for (auto& feature : features)
        if (feature->isActive()) feature->AddRenderPasses(*this, data);
    colorTarget_ = nullptr;
    std::vector<std::shared_ptr<ScriptableRenderPass>>& passes = lists.passes;
    // Takes the passes out of the member queue, so a nested camera on this same renderer can clear
    // and refill it without disturbing the list being run.
    passes.swap(queue_);
    // In the order of their events, equal ones as queued (an insertion sort: stable, and no
    // buffer as std::stable_sort would take).
    for (size_t i = 1; i < passes.size(); ++i)
        for (size_t j = i; j > 0 && static_cast<int>(passes[j]->renderPassEvent()) < static_cast<int>(passes[j - 1]->renderPassEvent()); --j)
            std::swap(passes[j], passes[j - 1]);
    ScriptableRenderPassInput inputs = ScriptableRenderPassInput::None;
    // One asking pass is enough: Depth and Normal combine to 1 | 2 = 3, and the target is filled
    // once for all the passes.
    for (auto& pass : passes) inputs = inputs | pass->input();
    if (inputs != ScriptableRenderPassInput::None) {
        depthNormals_.Fill(camera, target.width(), target.height());
        // A pass that renders another camera sees that camera's target meanwhile.
        const CameraDepthNormals* outer = CameraDepthNormals::current();
        CameraDepthNormals::SetCurrent(&depthNormals_);
        // Puts the outer camera's target back, or null if there was none, at the end of this
        // block, before the features' CPU passes below.
        struct Restore {
            const CameraDepthNormals* outer;
            ~Restore() { CameraDepthNormals::SetCurrent(outer); }
        } restore{outer};
        for (auto& pass : passes) pass->Execute(data);
    } else {
        for (auto& pass : passes) pass->Execute(data);
    }
    // Execute checks the switch again, so a feature turned off by one of the passes is skipped
    // here.
    for (auto& feature : features) feature->Execute(camera, target);
}

std::shared_ptr<ScriptableRenderer> RenderPipeline::defaultRenderer() { return State().defaultRenderer; }

// AddFeature never returns null, so the chain holds for unknown names too; switching off a missing
// feature still adds it.
void RenderFeatures::Set(std::string_view name, bool active) {
    RenderPipeline::defaultRenderer()->AddFeature(name)->SetActive(active);
}

// A missing feature reads as off and is not added.
bool RenderFeatures::IsActive(std::string_view name) {
    auto f = Get(name);
    return f && f->isActive();
}

std::shared_ptr<RendererFeature> RenderFeatures::Get(std::string_view name) {
    return RenderPipeline::defaultRenderer()->FindFeature(name);
}

AmbientMode RenderSettings::ambientMode() { return State().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { State().ambientMode = mode; }
Color RenderSettings::ambientLight() { return State().ambientSky; }
// Writes the same field as SetAmbientSkyColor, so the later of the two calls wins.
void RenderSettings::SetAmbientLight(const Color& c) { State().ambientSky = c; }
Color RenderSettings::ambientSkyColor() { return State().ambientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { State().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return State().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { State().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return State().ambientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { State().ambientGround = c; }
float RenderSettings::ambientIntensity() { return State().ambientIntensity; }
// Stored as given, with no clamping.
void RenderSettings::SetAmbientIntensity(float v) { State().ambientIntensity = v; }
Color RenderSettings::subtractiveShadowColor() { return State().subtractiveShadow; }
void RenderSettings::SetSubtractiveShadowColor(const Color& c) { State().subtractiveShadow = c; }

}  // namespace engine
