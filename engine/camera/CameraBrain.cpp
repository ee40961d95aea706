/*
 * Decides which virtual camera each brain shows and writes the resulting pose and lens to the real
 * camera. A rig per engine keeps the lists of cameras and brains and runs ManualUpdate on the
 * brains after LateUpdate. A brain advances its current blend, picks the live camera, starts a cut
 * or a new blend if that changed, then evaluates the result. Blends form a chain through
 * fromBlend_, so a switch in mid-blend starts from a picture that is still moving.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Blends started while blending nest; beyond this depth the oldest side is held as it stood.
constexpr int kMaxBlendDepth = 8;

// Counts the blend itself and those nested in it: 0 for null, 1 for a plain blend.
int Depth(const CameraBlend* blend) {
    int depth = 0;
    for (; blend; blend = blend->fromBlend()) ++depth;
    return depth;
}

const std::string& NameOf(const VirtualCamera* camera) {
    // A static string, so the returned reference stays valid when there is no camera.
    static const std::string none;
    return camera ? camera->gameObject().name() : none;
}

bool Shown(const VirtualCamera* camera) { return camera && camera->isActiveAndEnabled(); }
}  // namespace

void LogCameraEventException(const char* what) {
    // A null what stands for an exception that carried no text.
    Log::Exception(what ? std::string(what) : std::string("camera event listener: unknown exception"));
}

// ---- CameraBlend ----

bool CameraBlend::IsComplete() const { return timeInBlend_ + Time::kTolerance >= duration(); }

float CameraBlend::BlendWeight() const {
    float d = duration();
    // Guards the division below, and makes a finished blend exactly 1 even if a custom curve ends
    // elsewhere.
    if (d <= 0.0f || IsComplete()) return 1.0f;
    return definition_.Weight(static_cast<float>(timeInBlend_ / d));
}

// Nested blends appear in brackets, as in "(A -> B) -> C". A side held as a bare state has no
// camera and reads "(none)".
std::string CameraBlend::Description() const {
    std::string from = fromBlend_ ? "(" + fromBlend_->Description() + ")" : NameOf(fromCamera_.get());
    if (from.empty()) from = "(none)";
    std::string to = NameOf(toCamera_.get());
    return from + " -> " + (to.empty() ? "(none)" : to);
}

// ---- CameraBrain ----

CameraBrain::CameraBrain() = default;

CameraBrain::~CameraBrain() {
    // Does nothing if OnDisable has already taken the brain off the list.
    if (rig_) rig_->RemoveBrain(this);
}

Camera* CameraBrain::outputCamera() const { return GetComponent<Camera>(); }

// Replaces the blend of an existing pair in place, so repeated calls for one pair do not pile up
// entries.
void CameraBrain::SetCustomBlend(const std::string& from, const std::string& to, const CameraBlendDefinition& blend) {
    for (auto& entry : customBlends_) {
        if (entry.from == from && entry.to == to) {
            entry.blend = blend;
            return;
        }
    }
    customBlends_.push_back({from, to, blend});
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    if (!isActiveAndEnabled()) return false;
    if (active_.get() == &camera) return true;
    // Both sides of every nested blend count as live, since each still adds to the picture.
    for (const CameraBlend* b = blend_.get(); b; b = b->fromBlend()) {
        if (b->toCamera() == &camera || b->fromCamera() == &camera) return true;
    }
    return false;
}

void CameraBrain::OnEnable() {
    // The rig is looked up once and kept, so a brain stays with the engine it was first enabled
    // under.
    if (!rig_) rig_ = &CameraRig::Current();
    rig_->AddBrain(this);
}

void CameraBrain::OnDisable() {
    if (rig_) rig_->RemoveBrain(this);
}

// The highest priority wins, and among equals the camera activated last. Null entries are slots
// cleared during a pass.
VirtualCamera* CameraBrain::PickLiveCamera(int cullingMask) const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : rig_->cameras()) {
        if (!camera || !camera->isActiveAndEnabled()) continue;
        int layer = camera->gameObject().layer();
        // The range test comes first because shifting by a layer outside 0 to 31 is undefined. A
        // mask of 5 lets layers 0 and 2 through but not 1.
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(cullingMask) >> layer) & 1u) == 0) continue;
        if (!best || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() && camera->activationSequence() > best->activationSequence()))
            best = camera;
    }
    return best;
}

// Refreshes the states at both ends, oldest blend first. A camera that is hidden or destroyed is
// skipped, so its side keeps the last state stored in the blend.
void CameraBrain::UpdateBlendCameras(CameraBlend& blend, float deltaTime, bool orthographic, float aspect) {
    if (blend.fromBlend_) {
        UpdateBlendCameras(*blend.fromBlend_, deltaTime, orthographic, aspect);
    } else if (VirtualCamera* from = blend.fromCamera_.get(); Shown(from)) {
        from->UpdateCameraState(worldUp_, deltaTime, orthographic, aspect);
        blend.fromState_ = from->state();
    }
    if (VirtualCamera* to = blend.toCamera_.get(); Shown(to)) {
        to->UpdateCameraState(worldUp_, deltaTime, orthographic, aspect);
        blend.toState_ = to->state();
    }
}

// Resolves the chain from the oldest blend outwards. For a value of 0, 10 and 30 on three cameras,
// an inner weight of 0.5 gives 5, and an outer weight of 0.2 then gives 10.
CameraState CameraBrain::EvaluateBlend(const CameraBlend& blend) const {
    CameraState from = blend.fromBlend_ ? EvaluateBlend(*blend.fromBlend_) : blend.fromState_;
    return CameraState::Lerp(from, blend.toState_, blend.BlendWeight());
}

void CameraBrain::AdvanceBlend(CameraBlend& blend, float deltaTime) {
    if (blend.fromBlend_) {
        AdvanceBlend(*blend.fromBlend_, deltaTime);
        if (blend.fromBlend_->IsComplete()) {
            // The older blend has arrived: this one now starts from where that one went.
            CameraBlend& done = *blend.fromBlend_;
            // Copied out before the reset, which destroys the blend that done refers to. This
            // blend's own elapsed time carries on unchanged.
            blend.fromCamera_ = done.toCamera_;
            blend.fromState_ = done.toState_;
            blend.fromBlend_.reset();
        }
    }
    blend.timeInBlend_ += deltaTime;
}

void CameraBrain::ManualUpdate() {
    Camera* camera = outputCamera();
    if (!camera) {
        // Warns once per brain instead of every frame.
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            Log::Warning("CameraBrain on " + gameObject().name() + " has no Camera on its object: nothing is shown");
        }
        return;
    }
    if (!rig_) return;
    float deltaTime = ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Written as a negation so that NaN also becomes 0.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    bool orthographic = camera->orthographic();
    float aspect = camera->aspect();
    int frame = Time::frameCount();

    // The blend in progress moves on first, so a switch in this frame starts from where it is now.
    bool finished = false;
    Ref<VirtualCamera> finishedTo;
    // A blend is not advanced in the frame that started it, even if ManualUpdate runs twice in
    // that frame.
    if (blend_ && frame != blendStartFrame_) {
        AdvanceBlend(*blend_, deltaTime);
        if (blend_->IsComplete()) {
            // Only the outermost blend is reported as finished; nested ones are folded away in
            // AdvanceBlend. The event waits until the end, when the new pose has been written, and
            // the Ref covers a target destroyed in between.
            finished = true;
            finishedTo = blend_->toCamera_;
            blend_.reset();
        }
    }

    VirtualCamera* previous = active_.get();
    VirtualCamera* live = PickLiveCamera(camera->cullingMask());
    if (live != previous) {
        // A camera destroyed while shown still leaves its last picture to blend from.
        bool hadShown = previous != nullptr || blend_ != nullptr || active_.expired();
        // With no previous camera the from name is empty, so only entries open to any camera can
        // match it.
        const CameraBlendDefinition& chosen =
            live ? FindCameraBlend(customBlends_, NameOf(previous), NameOf(live), defaultBlend_) : defaultBlend_;
        if (!live || !hadShown || chosen.IsCut()) {
            blend_.reset();
        } else {
            auto next = std::make_unique<CameraBlend>();
            // Copies the definition, because chosen may point into customBlends_, which a listener
            // could change later.
            next->definition_ = chosen;
            next->toCamera_ = live;
            // A starting value only: UpdateBlendCameras below replaces it with the new camera's
            // state if that camera is shown.
            next->toState_ = output_;
            // Up to seven nested blends are kept running under the new one. At eight, the whole
            // chain is reduced to one fixed state, which bounds the recursion and the work per
            // frame.
            if (blend_ && Depth(blend_.get()) < kMaxBlendDepth) {
                next->fromBlend_ = std::move(blend_);
            } else {
                // From the camera shown, or from the deepest blend held as it stands now.
                next->fromCamera_ = blend_ ? nullptr : previous;
                next->fromState_ = blend_ ? EvaluateBlend(*blend_) : output_;
                blend_.reset();
            }
            blend_ = std::move(next);
            blendStartFrame_ = frame;
        }
        if (live) live->InvalidateState();
        // Set before the events, so a listener that calls IsLive already sees the new camera.
        active_ = live;
        if (live) {
            // Read before the first event, so nothing a listener does can alter the answer.
            bool cut = blend_ == nullptr;
            cameraActivated.Invoke(live, previous);
            if (cut) cameraCut.Invoke(live);
        }
    }

    // Read again instead of reusing live, since a listener may have destroyed that camera.
    if (VirtualCamera* current = active_.get()) {
        if (blend_) {
            UpdateBlendCameras(*blend_, deltaTime, orthographic, aspect);
            output_ = EvaluateBlend(*blend_);
        } else if (Shown(current)) {
            current->UpdateCameraState(worldUp_, deltaTime, orthographic, aspect);
            output_ = current->state();
        }
        Transform& own = camera->transform();
        own.SetPositionAndRotation(output_.FinalPosition(), output_.FinalOrientation());
        camera->SetOrthographicSize(output_.lens.orthographicSize);
        camera->SetFieldOfView(output_.lens.fieldOfView);
        camera->SetNearClipPlane(output_.lens.nearClipPlane);
        camera->SetFarClipPlane(output_.lens.farClipPlane);
    }
    // With no live camera the real one keeps its pose.

    if (finished) blendFinished.Invoke(finishedTo.get());
}

// ---- CameraRig ----

CameraRig& CameraRig::Of(Engine& engine) {
    auto& rig = engine.ModuleState<CameraRig>();
    // An unset engine_ marks the first call, so the hook is added once per engine. The hook holds
    // the rig's address, so the rig must not move.
    if (!rig.engine_) {
        rig.engine_ = &engine;
        // After every LateUpdate, before the frame ends and anything is rendered.
        engine.AddHook(FramePhase::AfterLateUpdate, [r = &rig] { r->UpdateBrains(); }, 0);
    }
    return rig;
}

CameraRig& CameraRig::Current() { return Of(Engine::Current()); }

// Hands out a new number even to a camera already on the list, so activating it again makes it the
// newest in a priority tie.
uint64_t CameraRig::AddCamera(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
    return nextActivation_++;
}

void CameraRig::RemoveCamera(VirtualCamera* camera) {
    auto it = std::find(cameras_.begin(), cameras_.end(), camera);
    if (it == cameras_.end()) return;
    // During a pass the slot is cleared, not erased, so that the indices in use stay right.
    // Compact removes it afterwards.
    if (passDepth_ > 0) {
        *it = nullptr;
        dirty_ = true;
    } else {
        cameras_.erase(it);
    }
}

void CameraRig::AddBrain(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}

void CameraRig::RemoveBrain(CameraBrain* brain) {
    auto it = std::find(brains_.begin(), brains_.end(), brain);
    if (it == brains_.end()) return;
    // UpdateBrains walks by index, so erasing here would make it skip the brain after this one.
    if (passDepth_ > 0) {
        *it = nullptr;
        dirty_ = true;
    } else {
        brains_.erase(it);
    }
}

void CameraRig::Compact() {
    // Waits for the outermost pass to end, as passes can nest.
    if (!dirty_ || passDepth_ > 0) return;
    std::erase(cameras_, nullptr);
    std::erase(brains_, nullptr);
    dirty_ = false;
}

void CameraRig::UpdateBrains() {
    ++passDepth_;
    // Brains enabled during the pass wait for the next frame.
    size_t count = brains_.size();
    // Walks by index because a brain added during the pass may reallocate the vector and
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        CameraBrain* brain = brains_[i];
        if (!brain) continue;
        // Catching here lets the remaining brains run after one fails, and makes sure passDepth_
        // is lowered again; otherwise cleared slots would never be removed.
        try {
            brain->ManualUpdate();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("CameraBrain: unknown exception");
        }
    }
    --passDepth_;
    Compact();
}

}  // namespace engine
