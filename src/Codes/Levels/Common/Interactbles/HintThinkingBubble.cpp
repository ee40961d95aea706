/*
 * Runs the bubble's life from hidden start through icon load to the opening and closing tweens.
 * ShowHint suspends while the icon loads, so every step after a wait checks that the bubble still
 * exists and that showGeneration_ has not moved; HideHint moves it. Opening and closing scale the
 * parts and not the bubble's own transform, and both rely on KillBubbleTweens having cleared the
 * earlier animation first.
 */
#include "Codes/Levels/Common/Interactbles/HintThinkingBubble.h"

#include <exception>

#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/SystemStringExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Interactbles {

using engine::Ease;
using engine::Transform;
using engine::Vector3;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Core::InteractableBase;
using Modules::InteractableSystem::Core::InteractionManager;
using MorvLib::Core::Base::FluentExtension::Engine::SceneObjectExtensions;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;
using MorvLib::Core::Base::FluentExtension::Standard::SystemStringExtensions;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {

// Gives null for a part that is not assigned or already destroyed; the helpers below skip null, so
// a bubble with fewer parts still works.
template <class T>
Transform* PartOf(const engine::Ref<T>& part) {
    if (T* p = part.get()) return &p->transform();
    return nullptr;
}

void SetScale(Transform* t, const Vector3& scale) {
    if (t) t->SetLocalScale(scale);
}

// Serves both directions: closing passes zero as the target scale.
void ScaleIn(Transform* t, const Vector3& to, float duration, float delay, Ease ease) {
    if (t) tween::Scale(*t, to, duration).SetEase(ease).SetDelay(delay);
}

}  // namespace

void HintThinkingBubble::Start() {
    try {
        InteractableActorHint::Start();
    } catch (const std::exception& e) {
        // The anchors are broken; the bubble still starts hidden and shows where it stands.
        engine::Log::Exception(e.what());
    }
    // Must run before the scales are zeroed, otherwise zero would be recorded and the bubble would
    // open to nothing.
    InitializeBubbleScales();
    SetScale(PartOf(subBubble0), Vector3::zero());
    SetScale(PartOf(subBubble1), Vector3::zero());
    SetScale(PartOf(mainBubble), Vector3::zero());
    SetScale(PartOf(subBubble0Outline), Vector3::zero());
    SetScale(PartOf(subBubble1Outline), Vector3::zero());
    SetScale(PartOf(mainBubbleOutline), Vector3::zero());
    SetScale(inBubbleIconContainer.get(), Vector3::zero());
}

// Outline scales are not recorded, since opening derives them from the bubbles' scales. An absent
// part leaves its recorded value untouched.
void HintThinkingBubble::InitializeBubbleScales() {
    if (Transform* t = inBubbleIconContainer.get()) iconContainerScale = t->localScale();
    if (Transform* t = PartOf(subBubble0)) subBubble0Scale = t->localScale();
    if (Transform* t = PartOf(subBubble1)) subBubble1Scale = t->localScale();
    if (Transform* t = PartOf(mainBubble)) mainBubbleScale = t->localScale();
}

engine::Task<> HintThinkingBubble::ShowHint(InteractableActor*, InteractableBase* item) {
    if (!item) {
        D::Err("[Thinking Bubble] - touched Value is null or item's icon key name is null");
        co_return;
    }
    // Stops a closing animation still under way, so it does not go on shrinking the parts while
    // the icon loads.
    KillBubbleTweens();
    // Read before the wait. A show does not raise the counter, so a second show leaves the first
    // valid; if this reads 4 and a hide makes it 5, the show ends after its load.
    const std::uint64_t generation = showGeneration_;
    engine::Ref<HintThinkingBubble> self(this);
    // The key is passed by value and the item is not touched after the wait, so the item may be
    // destroyed during the load.
    co_await LoadBubbleIconAsync(item->hintIconKeyName, generation);
    // Destroyed meanwhile, or hidden by the actor before the icon came: nothing to open.
    if (!self || showGeneration_ != generation) co_return;
    PlayOpenAnimation();
}

engine::Task<> HintThinkingBubble::LoadBubbleIconAsync(std::string key, std::uint64_t generation) {
    // The key is the coroutine's own copy, so changing it here leaves the item's key alone.
    if (SystemStringExtensions::IsNullOrEmpty(key)) key = "Grab";
    engine::Ref<HintThinkingBubble> self(this);
    auto iconTemplate = co_await LoadIconTemplateAsync(key);
    // The Ref is tested first because showGeneration_ is a member and must not be read once the
    // bubble is gone.
    if (!self || showGeneration_ != generation) co_return;
    // Without a template the container keeps its earlier icon, and ShowHint still goes on to open
    // the bubble.
    if (iconTemplate) CreateBubbleIcon(*iconTemplate);
}

// Virtual so that a subclass can supply templates from another source; a null result means no
// icon.
engine::Task<std::shared_ptr<engine::Prefab>> HintThinkingBubble::LoadIconTemplateAsync(std::string key) {
    return InteractionManager::Instance()->LoadBubbleConfigAsync(std::move(key));
}

void HintThinkingBubble::CreateBubbleIcon(const engine::Prefab& iconTemplate) {
    Transform* container = inBubbleIconContainer.get();
    if (!container) {
        D::Err("[Thinking Bubble] - " + gameObject().name() + " has no icon container; the icon is not shown");
        return;
    }
    // Clears every child of the container, not just currentIcon, so nothing else should be
    // parented there.
    TransformExtensions::DestroyChildren(*container);
    currentIcon = &engine::Instantiate(iconTemplate, container, false);
}

void HintThinkingBubble::HideHint(InteractableActor*) {
    // Raised even when no show is waiting, which is harmless: the next show reads the new value.
    ++showGeneration_;
    KillBubbleTweens();
    PlayCloseAnimation();
}

void HintThinkingBubble::KillBubbleTweens() {
    for (Transform* t : {PartOf(mainBubble), PartOf(subBubble0), PartOf(subBubble1), PartOf(mainBubbleOutline),
                         PartOf(subBubble0Outline), PartOf(subBubble1Outline), inBubbleIconContainer.get()}) {
        // Covers exactly the transforms that opening and closing animate; a newly animated part
        // has to be added to this list too.
        if (t) tween::Kill(*t);
    }
}

void HintThinkingBubble::PlayOpenAnimation() {
    if (!gameObject().activeSelf()) SceneObjectExtensions::Show(gameObject());
    // Placed anew at each opening, so a changed Anchor takes effect with the next show.
    PlaceAtAnchor(Anchor);
    const Vector3 w(outlineWidth, outlineWidth, outlineWidth);
    ScaleIn(PartOf(subBubble0), subBubble0Scale, 0.2f, 0.0f, Ease::OutBack);
    ScaleIn(PartOf(subBubble1), subBubble1Scale, 0.2f, 0.05f, Ease::OutBack);
    ScaleIn(PartOf(mainBubble), mainBubbleScale, 0.2f, 0.1f, Ease::OutBack);
    // Each outline shares its bubble's delay and duration so that they grow together; a bubble
    // scale of 1 with a width of 0.3 gives 1.3.
    ScaleIn(PartOf(subBubble0Outline), subBubble0Scale + w, 0.2f, 0.0f, Ease::OutBack);
    ScaleIn(PartOf(subBubble1Outline), subBubble1Scale + w, 0.2f, 0.05f, Ease::OutBack);
    ScaleIn(PartOf(mainBubbleOutline), mainBubbleScale + w, 0.2f, 0.1f, Ease::OutBack);
    // Starts last but is shorter: 0.15 + 0.15 s ends together with the main bubble's 0.1 + 0.2 s.
    ScaleIn(inBubbleIconContainer.get(), iconContainerScale, 0.15f, 0.15f, Ease::OutBack);
}

void HintThinkingBubble::PlayCloseAnimation() {
    // An inactive bubble gets no closing tweens.
    if (!gameObject().activeSelf()) return;
    ScaleIn(PartOf(mainBubble), Vector3::zero(), 0.2f, 0.0f, Ease::InCubic);
    ScaleIn(PartOf(subBubble1), Vector3::zero(), 0.2f, 0.05f, Ease::InCubic);
    ScaleIn(PartOf(subBubble0), Vector3::zero(), 0.2f, 0.1f, Ease::InCubic);
    ScaleIn(PartOf(mainBubbleOutline), Vector3::zero(), 0.2f, 0.0f, Ease::InCubic);
    ScaleIn(PartOf(subBubble1Outline), Vector3::zero(), 0.2f, 0.05f, Ease::InCubic);
    ScaleIn(PartOf(subBubble0Outline), Vector3::zero(), 0.2f, 0.1f, Ease::InCubic);
    // The icon shrinks without delay and is gone at 0.15 s, before the main bubble around it
    // closes at 0.2 s. The object itself stays active.
    ScaleIn(inBubbleIconContainer.get(), Vector3::zero(), 0.15f, 0.0f, Ease::InCubic);
}

void HintThinkingBubble::PlaceAtAnchor(PositionType type) {
    auto it = anchorTable.find(type);
    // Without an entry for the anchor the bubble stays where it is.
    if (it == anchorTable.end()) return;
    transform().SetLocalPosition(it->second.relativePosition);
    transform().SetLocalEulerAngles(it->second.relativeRotation);
}

// A second call restores the first orientation. Opening sets only position and rotation on this
// transform, so the mirroring lasts across shows.
void HintThinkingBubble::Flip() { TransformExtensions::SetLocalScaleX(transform(), -transform().localScale().x); }

}  // namespace Codes::Levels::Common::Interactbles
