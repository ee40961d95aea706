#pragma once
// The brain: a component beside a real Camera that shows the live virtual camera through it.
//
// Every frame, after the LateUpdate phase (the AfterLateUpdate hook, before anything renders),
// each enabled brain in the order the brains were enabled:
//   1. advances the blend in progress by the frame's delta time (not in the frame it started),
//      on scaled time or, with ignoreTimeScale, real time. A blend whose time has passed
//      (within Time::kTolerance) ends: blendFinished(camera blended to) is raised at the end of
//      this update;
//   2. picks the live virtual camera among those whose object's layer is in its camera's
//      culling mask (VirtualCamera.h), read afresh each frame;
//   3. when that changed: with nothing shown before, or with a blend that is a cut, the new
//      camera takes over at once (cameraCut is raised); else a blend starts, from what is
//      shown (a camera, or the blend in progress, which goes on inside the new one) to the new
//      camera. The blend is the custom blend for the pair of camera object names, else the
//      default (CameraBlend.h). cameraActivated(incoming, outgoing) is raised either way, and
//      the incoming camera snaps rather than damps in its first update;
//   4. updates the cameras it shows: the live one and those a blend comes from while they stay
//      enabled and active (a disabled or destroyed one is held at its last state);
//   5. writes the result to its Camera: the transform's position and rotation, the
//      orthographic size, field of view and clip planes.
// A blend started in a frame shows the old side in that frame. With no live camera the Camera
// is left as it is. Everything runs on the frame's clock, so a headless run gives the same
// poses every time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class CameraBrain;
class Engine;

// A brain's event. A listener is a LiveHandler: one added with an owner (or bound with
// LiveHandler::Bind) is called only while the owner lives (a component destroyed alone counts)
// and forgotten once it is gone.
template <class... Args>
class CameraEvent {
public:
    using Id = int;
    using Handler = LiveHandler<void(Args...)>;
    Id AddListener(Handler fn) { return Add(std::move(fn)); }
    Id AddListener(Object& owner, std::function<void(Args...)> fn) {
        return Add(Handler(LiveTarget(&owner), std::move(fn)));
    }
    void RemoveListener(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    // Calls the listeners present when it began, in the order they were added; an exception
    // from one is logged and the others still run.
    void Invoke(Args... args);

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    Id Add(Handler fn);
    std::vector<Entry> entries_;
    Id next_ = 1;
    int depth_ = 0;
};

// One blend in progress: from a camera (or a blend that was in progress when this one began)
// to a camera.
class CameraBlend {
public:
    VirtualCamera* fromCamera() const { return fromCamera_.get(); }
    // The blend this one started from, or null.
    const CameraBlend* fromBlend() const { return fromBlend_.get(); }
    VirtualCamera* toCamera() const { return toCamera_.get(); }
    const CameraBlendDefinition& definition() const { return definition_; }
    float duration() const { return definition_.BlendTime(); }
    float timeInBlend() const { return static_cast<float>(timeInBlend_); }
    // The weight of the new camera now (0..1).
    float BlendWeight() const;
    bool IsComplete() const;
    // Names the two sides ("A -> B", a nested blend in parentheses).
    std::string Description() const;

private:
    friend class CameraBrain;
    Ref<VirtualCamera> fromCamera_;
    CameraState fromState_;  // the from camera's last state
    std::unique_ptr<CameraBlend> fromBlend_;
    Ref<VirtualCamera> toCamera_;
    CameraState toState_;
    CameraBlendDefinition definition_;
    double timeInBlend_ = 0.0;  // summed in double, so n frames of 1/n s make a whole second
};

class CameraBrain : public Component {
public:
    ENGINE_TYPE_NAME(CameraBrain)
    CameraBrain();
    ~CameraBrain() override;

    // The Camera on the brain's object, or null.
    Camera* outputCamera() const;

    CameraBlendDefinition& defaultBlend() { return defaultBlend_; }
    const CameraBlendDefinition& defaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { defaultBlend_ = blend; }
    // Blends for chosen pairs of cameras, by object name (CameraBlend.h).
    std::vector<CustomCameraBlend>& customBlends() { return customBlends_; }
    const std::vector<CustomCameraBlend>& customBlends() const { return customBlends_; }
    void SetCustomBlend(const std::string& from, const std::string& to, const CameraBlendDefinition& blend);

    // Blend on real time rather than scaled time (blends go on while the game is paused).
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    const Vector3& worldUp() const { return worldUp_; }
    void SetWorldUp(const Vector3& up) { worldUp_ = up; }

    // The camera shown (or blended to), or null.
    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blend_ != nullptr; }
    const CameraBlend* ActiveBlend() const { return blend_.get(); }
    // Shown by this brain, alone or in its blend.
    bool IsLive(const VirtualCamera& camera) const;
    // What the brain wrote last.
    const CameraState& currentState() const { return output_; }

    // (incoming, outgoing): the live camera changed; outgoing is null for the first one.
    CameraEvent<VirtualCamera*, VirtualCamera*> cameraActivated;
    // (incoming): the live camera took over without a blend.
    CameraEvent<VirtualCamera*> cameraCut;
    // (camera blended to): a blend ended.
    CameraEvent<VirtualCamera*> blendFinished;

    // One update of this brain now (the rig's hook calls it every frame).
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* PickLiveCamera(int cullingMask) const;
    void UpdateBlendCameras(CameraBlend& blend, float deltaTime, bool orthographic, float aspect);
    CameraState EvaluateBlend(const CameraBlend& blend) const;
    void AdvanceBlend(CameraBlend& blend, float deltaTime);

    CameraBlendDefinition defaultBlend_;
    std::vector<CustomCameraBlend> customBlends_;
    bool ignoreTimeScale_ = false;
    Vector3 worldUp_ = Vector3::up();
    Ref<VirtualCamera> active_;
    std::unique_ptr<CameraBlend> blend_;
    int blendStartFrame_ = -1;
    CameraState output_;
    bool warnedNoCamera_ = false;
    CameraRig* rig_ = nullptr;
};

// The per-engine registry of enabled virtual cameras and brains, and the frame hook that runs
// the brains.
class CameraRig {
public:
    static CameraRig& Of(Engine& engine);
    static CameraRig& Current();
    CameraRig() = default;
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    // Enabled virtual cameras on active objects, in no particular order (null entries are
    // ones disabled during a pass).
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
    const std::vector<CameraBrain*>& brains() const { return brains_; }
    // Every enabled brain's update, in the order they were enabled.
    void UpdateBrains();

private:
    friend class VirtualCamera;
    friend class CameraBrain;
    uint64_t AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);
    void Compact();

    Engine* engine_ = nullptr;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t nextActivation_ = 1;
    int passDepth_ = 0;
    bool dirty_ = false;
};

// ---- implementation ----

template <class... Args>
typename CameraEvent<Args...>::Id CameraEvent<Args...>::Add(Handler fn) {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    Id id = next_++;
    entries_.push_back({id, std::move(fn)});
    return id;
}

void LogCameraEventException(const char* what);

template <class... Args>
void CameraEvent<Args...>::Invoke(Args... args) {
    ++depth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].fn) continue;
        if (entries_[i].fn.dead()) {
            entries_[i].fn = nullptr;  // its owner is gone
            continue;
        }
        auto fn = entries_[i].fn;  // the listener may remove itself, or add others
        try {
            fn(args...);
        } catch (const std::exception& e) {
            LogCameraEventException(e.what());
        } catch (...) {
            LogCameraEventException(nullptr);
        }
    }
    --depth_;
}

}  // namespace engine
