/*
 * Carries skeleton components through a frame and draws the result. An enabled host registers with
 * its engine's SkeletonSystem, whose hook advances the hosts in turn: play the animation, lay
 * overrides on top, compute world transforms, move followers, build quads, deliver events. Drawing
 * reads those quads through drawList(), which places them in the world with the object's transform
 * at that moment. The skeleton and its animation state are created together from data_, on awake
 * or on first need, and replacing the data discards both.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/skeleton/SkeletonRenderSeparator.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The skeleton components of one engine, updated once per frame in the Animation phase.
struct SkeletonSystem {
    std::vector<SkeletonHost*> hosts;  // in the order they were enabled; null when removed
    bool hooked = false;
    bool updating = false;
    bool holes = false;

    void Add(Engine& engine, SkeletonHost* host) {
        if (!hooked) {
            hooked = true;
            // The hook captures this object's address and is added once, with the first host, so
            // the system must not move while the hook can run.
            engine.AddHook(FramePhase::Animation, [this] { Run(); }, 100);
        }
        hosts.push_back(host);
    }
    void Remove(SkeletonHost* host) {
        for (auto& h : hosts)
            if (h == host) {
                // Blanked rather than erased: an erase during Run() would shift later hosts down,
                // and one would miss its frame. Compact() closes the gaps after the loop.
                h = nullptr;
                holes = true;
            }
        if (!updating) Compact();
    }
    void Compact() {
        if (!holes) return;
        std::erase(hosts, nullptr);
        holes = false;
    }
    void Run() {
        updating = true;
        // Taken up front, so a host added by an Advance() call waits for the next frame. Indexing
        // keeps working if that addition reallocates the vector.
        size_t count = hosts.size();
        for (size_t i = 0; i < count; ++i) {
            SkeletonHost* host = hosts[i];
            if (!host) continue;
            try {
                host->Advance(host->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
        }
        updating = false;
        Compact();
    }
};
}  // namespace

// ---------------------------------------------------------------- data and set-up

SkeletonHost::~SkeletonHost() = default;

// Playback and bone overrides do not carry over to a skeleton built from new data. Before
// HostAwake() nothing is built here.
void SkeletonHost::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skeleton_.reset();
    state_.reset();
    if (data_ && awoken_) Initialize();
}

void SkeletonHost::SetSkeletonDataName(std::string_view name) { SetSkeletonData(SkeletonData::Load(name)); }

const std::string& SkeletonHost::initialSkinName() const {
    if (!initialSkin_.empty() || !data_) return initialSkin_;
    return data_->defaultSkin;
}

void SkeletonHost::SetInitialAnimation(std::string clip, bool loop) {
    initialAnimation_ = std::move(clip);
    initialLoop_ = loop;
    // A flag rather than a test for an empty name, because an empty clip is a choice of its own:
    // play nothing, even if the data has a default animation.
    initialAnimationSet_ = true;
}

const std::string& SkeletonHost::initialAnimationName() const {
    if (initialAnimationSet_ || !data_) return initialAnimation_;
    return data_->defaultAnimation;
}

void SkeletonHost::EnsureSkeleton() {
    if (skeleton_) return;
    if (!data_) {
        const Component& c = hostComponent();
        throw SkeletonError(std::string(c.TypeName()) + " on \"" + c.name() + "\" has no skeleton data");
    }
    Initialize();
}

void SkeletonHost::Initialize() {
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // One entry per bone, in bone order; this also drops the overrides made on an earlier
    // skeleton.
    overrides_.assign(data_->bones.size(), {});
    anyOverride_ = false;
    const std::string& skin = initialSkinName();
    if (!skin.empty()) skeleton_->SetSkin(skin);
    skeleton_->SetSlotsToSetupPose();
    const std::string& clip = initialAnimationName();
    bool loop = initialAnimationSet_ ? initialLoop_ : data_->defaultLoop;
    if (!clip.empty()) state_->SetAnimation(0, clip, loop);
    // EnsureSkeleton() inside finds skeleton_ already set and does not come back here. The clip
    // set above is not applied yet; the next Advance() does that.
    ForceUpdate();
}

Skeleton& SkeletonHost::skeleton() {
    EnsureSkeleton();
    return *skeleton_;
}

AnimationState& SkeletonHost::state() {
    EnsureSkeleton();
    return *state_;
}

// Answers with the initial skin while no skeleton exists, without building one.
const std::string& SkeletonHost::skinName() const {
    static const std::string none;
    return skeleton_ ? skeleton_->skinName() : (data_ ? initialSkinName() : none);
}

void SkeletonHost::SetSkin(std::string_view skin) { skeleton().SetSkin(skin); }
void SkeletonHost::SetToSetupPose() { skeleton().SetToSetupPose(); }
void SkeletonHost::SetSlotsToSetupPose() { skeleton().SetSlotsToSetupPose(); }
float SkeletonHost::scaleX() const { return skeleton_ ? skeleton_->scaleX : 1.0f; }
// Unlike the getter, this builds the skeleton if needed and throws without data. The new scale
// shows after the next world update.
void SkeletonHost::SetScaleX(float s) { skeleton().scaleX = s; }
float SkeletonHost::scaleY() const { return skeleton_ ? skeleton_->scaleY : 1.0f; }
void SkeletonHost::SetScaleY(float s) { skeleton().scaleY = s; }

// ---------------------------------------------------------------- lifecycle

void SkeletonHost::HostAwake() {
    awoken_ = true;
    if (data_ && !skeleton_) Initialize();
}

void SkeletonHost::HostOnEnable() {
    // A separator added before this component could not find it.
    if (!separator_)
        if (auto* separator = hostComponent().GetComponent<SkeletonRenderSeparator>(); separator && separator->isActiveAndEnabled())
            separator_ = separator;
    Engine* engine = Engine::CurrentOrNull();
    // Without a current engine the host stays unregistered. A host listed twice would advance
    // twice a frame.
    if (!engine || registered_) return;
    engine->ModuleState<SkeletonSystem>().Add(*engine, this);
    registered_ = true;
}

// The skeleton and its animation state are kept, so a host enabled again resumes from where it
// stopped.
void SkeletonHost::HostOnDisable() {
    if (!registered_) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->ModuleState<SkeletonSystem>().Remove(this);
    registered_ = false;
}

void SkeletonHost::HostOnDestroy() {
    HostOnDisable();
    // Moved out first, so that a RemoveLink() call made while a link lets go cannot erase from the
    // vector being walked.
    std::vector<SkeletonBoneLink*> links = std::move(links_);
    links_.clear();
    for (SkeletonBoneLink* link : links) link->SetSkeleton(nullptr);
    separator_ = nullptr;
}

// ---------------------------------------------------------------- the frame

void SkeletonHost::Advance(float deltaTime) {
    if (!data_) return;
    EnsureSkeleton();
    // A frame of 0.02 s at timeScale 0.5 plays 0.01 s. At 0 the clip stands still, but the steps
    // below still run.
    state_->Update(deltaTime * timeScale);
    state_->ApplyWithoutDelivering(*skeleton_);
    // After the animation, which could overwrite the overrides, and before the world pass, which
    // carries them to child bones.
    ApplyOverrides();
    skeleton_->UpdateWorldTransform();
    UpdateFollowers();
    BuildQuads();
    // Last, so that a handler sees this frame's finished bones, followers and quads. Quads do not
    // reflect what it changes on the skeleton until a later build.
    state_->DeliverEvents();
}

// Refreshes transforms, followers and quads from the current local pose, without advancing time or
// applying the animation.
void SkeletonHost::ForceUpdate() {
    if (!data_) return;
    EnsureSkeleton();
    ApplyOverrides();
    skeleton_->UpdateWorldTransform();
    UpdateFollowers();
    BuildQuads();
}

void SkeletonHost::ApplyOverrides() {
    auto& bones = skeleton_->bones();
    if (anyOverride_) {
        for (size_t i = 0; i < overrides_.size(); ++i) {
            const BoneOverride& o = overrides_[i];
            if (o.position) {
                bones[i].x = o.localPosition.x;
                bones[i].y = o.localPosition.y;
            }
            if (o.rotation) bones[i].rotation = o.localRotation;
        }
    }
    // Starts true because the local poses have just changed. Two active override links cost two
    // world passes here, and the caller runs one more.
    bool needWorld = true;
    for (size_t i = 0; i < links_.size(); ++i) {
        SkeletonBoneLink* link = links_[i];
        if (!link || link->mode() != SkeletonBoneLinkMode::Override || !link->isActiveAndEnabled()) continue;
        Bone* bone = link->ResolveBone();
        if (!bone) continue;
        // A link poses its bone in the parent's space: the parents' world transforms must be
        // current (earlier overrides included).
        if (needWorld) {
            skeleton_->UpdateWorldTransform();
            needWorld = false;
        }
        link->PoseBone(*this, *bone);
        needWorld = true;
    }
}

void SkeletonHost::UpdateFollowers() {
    for (size_t i = 0; i < links_.size(); ++i) {
        SkeletonBoneLink* link = links_[i];
        if (!link || link->mode() != SkeletonBoneLinkMode::Follow || !link->isActiveAndEnabled()) continue;
        if (Bone* bone = link->ResolveBone()) link->FollowBone(*this, *bone);
    }
}

void SkeletonHost::AddLink(SkeletonBoneLink& link) {
    if (std::find(links_.begin(), links_.end(), &link) == links_.end()) links_.push_back(&link);
}

void SkeletonHost::RemoveLink(SkeletonBoneLink& link) { std::erase(links_, &link); }

// ---------------------------------------------------------------- bones

Bone* SkeletonHost::FindBone(std::string_view name) { return skeleton().FindBone(name); }

Bone& SkeletonHost::RequireBone(std::string_view name) {
    Bone* bone = skeleton().FindBone(name);
    if (!bone) throw SkeletonError("skeleton \"" + data_->name + "\" has no bone \"" + std::string(name) + "\"");
    return *bone;
}

// Replaces both parts together: one passed as nullopt is dropped, not kept. Setting a position
// alone therefore ends an earlier rotation override on that bone.
void SkeletonHost::SetBoneOverride(std::string_view name, std::optional<Vector2> localPosition,
                                   std::optional<float> localRotation) {
    Bone& bone = RequireBone(name);
    BoneOverride& o = overrides_[bone.index()];
    o.position = localPosition.has_value();
    if (localPosition) o.localPosition = *localPosition;
    o.rotation = localRotation.has_value();
    if (localRotation) o.localRotation = *localRotation;
    // Scanned again because this call may have cleared the last override; when false,
    // ApplyOverrides() skips the bone loop.
    anyOverride_ = std::any_of(overrides_.begin(), overrides_.end(), [](const BoneOverride& b) { return b.position || b.rotation; });
}

void SkeletonHost::ClearBoneOverride(std::string_view name) { SetBoneOverride(name, std::nullopt, std::nullopt); }

// The bones keep their overridden values until something poses them again.
void SkeletonHost::ClearBoneOverrides() {
    for (auto& o : overrides_) o = {};
    anyOverride_ = false;
}

// unitScale() turns skeleton units into the object's local units: at 0.01, the point (150, 200)
// becomes (1.5, 2, 0) before the transform applies.
Vector3 SkeletonHost::SkeletonToWorld(Vector2 point) const {
    float s = unitScale();
    return hostComponent().transform().TransformPoint(Vector3(point.x * s, point.y * s, 0.0f));
}

// Undoes SkeletonToWorld() for points in the skeleton's plane; local z is dropped. unitScale()
// must not be 0.
Vector2 SkeletonHost::WorldToSkeleton(const Vector3& point) const {
    Vector3 local = hostComponent().transform().InverseTransformPoint(point);
    float s = unitScale();
    return {local.x / s, local.y / s};
}

Vector3 SkeletonHost::BoneWorldPosition(std::string_view name) { return SkeletonToWorld(RequireBone(name).worldPosition()); }

float SkeletonHost::BoneWorldRotation(std::string_view name) {
    Bone& bone = RequireBone(name);
    // The bone's x axis in skeleton space. Sending it through the transform brings in the object's
    // own rotation, and the angle is then read in the world's xy plane.
    Vector2 axis(bone.a, bone.c);
    Vector3 world = hostComponent().transform().TransformDirection(Vector3(axis.x, axis.y, 0.0f));
    return std::atan2(world.y, world.x) / Mathf::Deg2Rad;
}

Vector3 SkeletonHost::SlotWorldPosition(std::string_view name) {
    Slot* slot = skeleton().FindSlot(name);
    if (!slot) throw SkeletonError("skeleton \"" + data_->name + "\" has no slot \"" + std::string(name) + "\"");
    return SkeletonToWorld(slot->bone().worldPosition());
}

// ---------------------------------------------------------------- drawing

void SkeletonHost::BuildQuads() {
    SkeletonDrawList& list = drawList_;
    list.quads.clear();
    int partCount = separator_ ? separator_->partCount(*this) : 1;
    list.parts.resize(static_cast<size_t>(partCount));
    std::shared_ptr<Material> material = partMaterial();
    for (int p = 0; p < partCount; ++p) {
        SkeletonDrawPart& part = list.parts[p];
        // Parts are reused from the previous build, so their counts start over. Unless the
        // separator gives a sorting, part p takes the base order plus p: a base of 5 gives 5, 6,
        // 7.
        part.firstQuad = part.quadCount = 0;
        part.sortingLayerID = baseSortingLayerID();
        part.sortingOrder = baseSortingOrder() + p;
        if (separator_ && p < static_cast<int>(separator_->partSorting().size())) {
            const auto& s = separator_->partSorting()[p];
            part.sortingLayerID = SortingLayer::NameToID(s.sortingLayerName);
            part.sortingOrder = s.sortingOrder;
        }
        part.material = material;
    }
    int part = 0;
    const Skeleton& sk = *skeleton_;
    for (const Slot& slot : sk.slots()) {
        // Tested before the slot can be skipped, so a slot that shows nothing still starts its
        // part. With two quads built so far, the new part gets firstQuad 2. Once the last part is
        // reached, further splits are ignored.
        if (separator_ && separator_->StartsPart(*this, slot.index()) && part + 1 < partCount) {
            ++part;
            list.parts[part].firstQuad = static_cast<int>(list.quads.size());
        }
        const AttachmentData* att = sk.CurrentAttachment(slot);
        if (!att || att->width <= 0 || att->height <= 0) continue;
        Color color = sk.color * slot.color * att->color;
        if (color.a <= 0) continue;
        const Bone& bone = slot.bone();
        SkeletonQuad& q = list.quads.emplace_back();
        for (int i = 0; i < 4; ++i) q.skeletonCorners[i] = bone.LocalToWorld(att->corners[i]);
        q.color = color;
        q.attachment = att;
        q.slot = &slot.data();
        q.part = part;
        ++list.parts[part].quadCount;
    }
    list.ui = drawsOnCanvas();
}

// Recomputes the world corners on every call, so an object moved after the Animation phase is
// drawn where it now stands. They are written into the cached list although the method is const,
// and the next build overwrites what the returned reference shows.
const SkeletonDrawList& SkeletonHost::drawList() const {
    const Transform& t = hostComponent().transform();
    Matrix4x4 m = t.localToWorldMatrix();
    float s = unitScale();
    for (SkeletonQuad& q : drawList_.quads)
        for (int i = 0; i < 4; ++i)
            q.corners[i] = m.MultiplyPoint3x4(Vector3(q.skeletonCorners[i].x * s, q.skeletonCorners[i].y * s, 0.0f));
    return drawList_;
}

// ---------------------------------------------------------------- the world component

Bounds SkeletonAnimation::localBounds() const {
    const auto& quads = builtQuads();
    if (quads.empty()) return {};
    // Both limits start at a real corner; starting at (0, 0) would stretch the bounds of a distant
    // skeleton to the origin.
    Vector2 lo = quads.front().skeletonCorners[0], hi = lo;
    for (const SkeletonQuad& q : quads)
        for (const Vector2& c : q.skeletonCorners) {
            lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
            hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
        }
    Vector3 center((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.0f);
    return Bounds(center, Vector3(hi.x - lo.x, hi.y - lo.y, 0.0f));
}

}  // namespace engine

namespace engine {

namespace {

// One part's quads, each as the stand-in of its picture over the quad.
void DrawSkeletonPart(DrawContext& context, const SkeletonDrawList& list, const SkeletonDrawPart& part) {
    for (int q = part.firstQuad; q < part.firstQuad + part.quadCount; ++q) {
        const SkeletonQuad& quad = list.quads[static_cast<size_t>(q)];
        // The unit square onto the quad: origin at its bottom-left corner, axes along its edges.
        Vector3 origin = quad.corners[0], ax = quad.corners[1] - origin, ay = quad.corners[3] - origin;
        // Corners (2, 1), (5, 1), (5, 3), (2, 3) give ax (3, 0, 0) and ay (0, 2, 0), so (1, 1)
        // lands on (5, 3). Corner 2 is not read: the quad is taken to be a parallelogram.
        Matrix4x4 m = Matrix4x4::identity();
        m(0, 0) = ax.x, m(1, 0) = ax.y, m(2, 0) = ax.z;
        m(0, 1) = ay.x, m(1, 1) = ay.y, m(2, 1) = ay.z;
        m(0, 3) = origin.x, m(1, 3) = origin.y, m(2, 3) = origin.z;
        static const std::string kNone;  // a name to refer to, not a new string per quad
        const std::string& name = quad.attachment ? quad.attachment->region : kNone;
        context.DrawPlaceholder(name, Rect(0, 0, 1, 1), quad.color, m, part.material.get());
    }
}

}  // namespace

void SkeletonAnimation::Draw(DrawContext& context) const {
    const SkeletonDrawList& list = drawList();
    for (const SkeletonDrawPart& part : list.parts) DrawSkeletonPart(context, list, part);
}

int SkeletonAnimation::drawPartCount() const {
    // A single part counts as no separate parts: one gives 0, three give 3.
    size_t parts = builtParts().size();
    return parts > 1 ? static_cast<int>(parts) : 0;
}

void SkeletonAnimation::GetDrawPartSorting(int part, int& sortingLayerId, int& sortingOrder) const {
    const auto& parts = builtParts();
    // An index outside the built parts falls back to the base class's sorting.
    if (part < 0 || static_cast<size_t>(part) >= parts.size()) return Renderer::GetDrawPartSorting(part, sortingLayerId, sortingOrder);
    sortingLayerId = parts[static_cast<size_t>(part)].sortingLayerID;
    sortingOrder = parts[static_cast<size_t>(part)].sortingOrder;
}

void SkeletonAnimation::DrawPart(DrawContext& context, int part) const {
    const SkeletonDrawList& list = drawList();
    if (part >= 0 && static_cast<size_t>(part) < list.parts.size())
        DrawSkeletonPart(context, list, list.parts[static_cast<size_t>(part)]);
}

void SkeletonGraphic::Draw(DrawContext& context) const {
    const SkeletonDrawList& list = drawList();
    // Parts follow one another in slot order; their own sorting layer and order are not consulted
    // here.
    for (const SkeletonDrawPart& part : list.parts) DrawSkeletonPart(context, list, part);
}

std::shared_ptr<Material> SkeletonAnimation::FallbackMaterial() const { return SpriteRenderer::DefaultMaterial(); }

std::shared_ptr<Material> SkeletonAnimation::partMaterial() const {
    std::shared_ptr<Material> material = DrawMaterial();
    // Compares pointers, not contents. BuildQuads() stores the result in the parts, so a changed
    // override shows after the next build.
    for (const auto& [original, replacement] : materialOverrides_)
        if (original == material) return replacement;
    return material;
}

void SkeletonAnimation::SetMaterialOverride(const std::shared_ptr<Material>& original, std::shared_ptr<Material> replacement) {
    // Keeps at most one entry per original, so partMaterial() can stop at its first match.
    for (auto& [o, r] : materialOverrides_)
        if (o == original) {
            r = std::move(replacement);
            return;
        }
    materialOverrides_.emplace_back(original, std::move(replacement));
}

void SkeletonAnimation::RemoveMaterialOverride(const std::shared_ptr<Material>& original) {
    std::erase_if(materialOverrides_, [&](const auto& p) { return p.first == original; });
}

bool SkeletonAnimation::HasMaterialOverride(const std::shared_ptr<Material>& original) const {
    return std::any_of(materialOverrides_.begin(), materialOverrides_.end(), [&](const auto& p) { return p.first == original; });
}

}  // namespace engine
