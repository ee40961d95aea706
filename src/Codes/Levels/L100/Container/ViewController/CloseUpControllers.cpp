/*
 * Runs the level's close-up views: the hand that carries stickers, the painting it works on, the
 * mirror's reflections and the mover that sets their x. The controllers do not call one another;
 * they meet through AdamState, CurrentGallery, the sticker count and relayed events.
 * LookingAtPainting shows the painting and raises the hand, and the hand's finished exit sends
 * Walking. The painting and mirror views stay visible after Adam has left them, until the next
 * finished cutscene split hides them.
 */
#include "Codes/Levels/L100/Container/ViewController/CloseUpControllers.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/Levels/L100/Interaction/GalleryInteractables.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/render/Material.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L100::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::Types::MinMaxExtensions;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

namespace {

void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The colour is read and written back whole so that only its alpha changes.
void SetAlpha(engine::SpriteRenderer& r, float a) {
    auto c = r.color();
    c.a = a;
    r.SetColor(c);
}

}  // namespace

// ---------------------------------------------------------------- the hand

void CloseUpHandController::Start() {
    auto p = transform().localPosition();
    p.x = 0;
    transform().SetLocalPosition(p);
    // The height set in the scene is where EnterCloseUp brings the hand, so it has to be read
    // before the hand is parked at entryExitY.
    homeLocalPosition = {p.x, p.y};
    // The close-up shares the level's view: until Adam looks at a painting the hand waits out of
    // it, where a sink leaves it.
    transform().SetLocalPosition({p.x, entryExitY, p.z});
    // The body stays out of the simulation until OnEnterFinished, so a parked or rising hand sets
    // off no exit zone.
    if (auto* body = handRigidbody.get()) body->SetSimulated(false);
    handState = ECloseUpHandState::EmptyHanded;
    RefreshHandGroups();
    // The home position and hand state are set before this subscription because its handler,
    // through EnterCloseUp, uses both.
    LookBackLifeContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyForceExitCloseUpPaintingArgs>(*this, [this] { OnForceExit(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateArmRotation(); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Locator::CloseUpExitTriggerLocator>()) ExitIfEmptyHanded();
    });
    if (auto* input = handInput.get())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
}

void CloseUpHandController::OnPerformMove(engine::Vector2 input) {
    if (auto* mover = smoothMover.get()) mover->Move(input);
}

void CloseUpHandController::OnCancelMove(engine::Vector2) {
    if (auto* mover = smoothMover.get()) mover->Move({0, 0});
}

void CloseUpHandController::OnStartPerformInteraction(bool pressed) {
    // Releases are dropped, and so are presses while a punch or shake is running. Otherwise
    // handState decides: an empty hand passes the press to the interactable actor, a holding hand
    // tries to place its sticker, and a hand on its way in or out does nothing.
    if (!pressed || interactionLockout) return;
    switch (handState) {
        case ECloseUpHandState::Entry:
        case ECloseUpHandState::Exit:
            return;
        case ECloseUpHandState::EmptyHanded:
            if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
            return;
        case ECloseUpHandState::HoldingSticker:
            TryPlaceSticker();
            return;
    }
}

void CloseUpHandController::PickupSticker(Interaction::PaintingStickerInteractable* sticker) {
    if (!sticker) return;
    // The state has to change before PunchHand, whose RefreshHandGroups reads it to choose the
    // pinching hand.
    handState = ECloseUpHandState::HoldingSticker;
    PunchHand();
    heldSticker = sticker;
    sticker->transform().SetParent(stickerContainer.get(), false);
    sticker->transform().SetLocalPosition({0, 0, 0});
    // A correctly placed sticker was counted when it was put down, so lifting it takes that one
    // back: a count of 3 drops to 2 and returns to 3 if it is placed correctly again.
    if (sticker->CorrectPlacement()) Send<Command::DecrementNumCorrectlyPlacedStickersCommand>();
}

void CloseUpHandController::OnAdamStateChanged(EAdamState state) {
    auto* input = handInput.get();
    switch (state) {
        case EAdamState::Walking:
        case EAdamState::SwitchingGalleries:
            // Only the input changes here. The hand is not moved, because its own exit tween has
            // already run by the time it sends Walking.
            if (input) input->SwitchInputEnabled(false);
            return;
        case EAdamState::LookingAtPainting:
            EnterCloseUp();
            // Input comes on while the hand is still rising; the Entry state keeps presses without
            // effect until OnEnterFinished.
            if (input) input->SwitchInputEnabled(true);
            return;
    }
    throw std::out_of_range("adamState");
}

void CloseUpHandController::EnterCloseUp() {
    // A sink still running (a forced exit of an earlier close-up) ends here, without its Walking.
    tween::Kill(transform());
    handState = ECloseUpHandState::Entry;
    RefreshHandGroups();
    // Every entry starts from the home x, wherever the player left the hand in the close-up
    // before.
    transform().SetLocalPosition({homeLocalPosition.x, entryExitY, transform().localPosition().z});
    tween::LocalMoveY(transform(), homeLocalPosition.y, entryExitTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        OnEnterFinished();
    });
}

void CloseUpHandController::OnEnterFinished() {
    // The state is set before the body is simulated again, so a contact that this brings about
    // already finds an empty hand.
    handState = ECloseUpHandState::EmptyHanded;
    if (auto* body = handRigidbody.get()) body->SetSimulated(true);
}

void CloseUpHandController::ExitCloseUp(bool dropHeldSticker) {
    // Worked out before handState is overwritten below, and captured for the end of the tween. The
    // state is tested along with the reference because TryPlaceSticker leaves heldSticker set
    // after placing, so the reference alone does not mean that a sticker is in the hand.
    const bool dropNow = dropHeldSticker && handState == ECloseUpHandState::HoldingSticker && heldSticker;
    handState = ECloseUpHandState::Exit;
    // With physics off and the mover given a zero direction, the sinking hand neither touches
    // another exit zone nor keeps following the last move input against the tween.
    if (auto* body = handRigidbody.get()) body->SetSimulated(false);
    if (auto* mover = smoothMover.get()) mover->Move({0, 0});
    tween::Kill(transform());
    tween::LocalMoveY(transform(), entryExitY, entryExitTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, dropNow] {
        OnExitFinished(dropNow);
    });
}

void CloseUpHandController::OnExitFinished(bool dropNow) {
    // The held sticker goes back to its place on the painting: dropped where the hand is now, below
    // the view, it could never be reached again.
    if (dropNow)
        if (auto* sticker = heldSticker.get()) sticker->ReturnHome();
    if (dropNow) heldSticker = nullptr;
    // Sent only once the hand is out of view. OnAdamStateChanged answers by switching the input
    // off, and CloseUpPaintingController begins waiting for the split that hides it.
    Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
}

void CloseUpHandController::ExitIfEmptyHanded() {
    // A hand holding a sticker may cross an exit zone without leaving; only a forced exit takes it
    // out in that state.
    if (handState == ECloseUpHandState::EmptyHanded) ExitCloseUp(false);
}

void CloseUpHandController::OnForceExit() {
    // Only while the close-up is open: after Adam has walked on, a late forced exit would throw
    // him out of the next close-up or the mirror.
    auto* model = Model();
    if (!model || model->AdamState.Value() != EAdamState::LookingAtPainting) return;
    ExitCloseUp(true);
}

void CloseUpHandController::TryPlaceSticker() {
    auto* sticker = heldSticker.get();
    if (!sticker) {
        D::Err("Tried to place a sticker while not holding one.");
        return;
    }
    // The overlaps are refreshed first so that CanPlace judges the spot where the sticker is now.
    sticker->UpdateOverlaps();
    if (!sticker->CanPlace()) {
        D::Info("CloseUpHandController: the sticker cannot be placed here");
        ShakeInvalid();
        return;
    }
    sticker->PlaceSticker();
    // Asked after PlaceSticker, and the counterpart of the decrement in PickupSticker: the two
    // must stay paired or the count drifts away from what is on the paintings.
    if (sticker->CorrectPlacement()) Send<Command::IncrementNumCorrectlyPlacedStickersCommand>();
    handState = ECloseUpHandState::EmptyHanded;
    PunchHand();
}

void CloseUpHandController::PunchHand() {
    // Presses are locked out for both halves of the punch, and the open and pinching hands are
    // swapped between them, at the peak of the scale. Each path has to clear the lockout at its
    // end, including those where the shake point is missing or has gone by half-time, or the hand
    // would stop answering presses.
    interactionLockout = true;
    auto* point = shakePoint.get();
    if (!point) {
        RefreshHandGroups();
        interactionLockout = false;
        return;
    }
    const float half = punchTime * 0.5f;
    tween::Scale(*point, punchScale, half).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, half] {
        RefreshHandGroups();
        if (auto* p = shakePoint.get())
            tween::Scale(*p, 1.0f, half).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { interactionLockout = false; });
        else
            interactionLockout = false;
    });
}

void CloseUpHandController::ShakeInvalid() {
    // Released when the shake completes, or at once without a shake point. handState stays
    // HoldingSticker, so the player can move on and try another spot.
    interactionLockout = true;
    auto* point = shakePoint.get();
    if (!point) {
        interactionLockout = false;
        return;
    }
    tween::ShakePosition(*point, invalidShakeTime, invalidShakeStrength,
                         {.vibrato = invalidShakeVibrato, .randomness = 90.0f, .snapping = false, .fadeOut = true,
                          .mode = engine::ShakeRandomness::Harmonic})
        .OnComplete(*this, [this] { interactionLockout = false; });
}

void CloseUpHandController::RefreshHandGroups() {
    const bool pinch = handState == ECloseUpHandState::HoldingSticker;
    Show(defaultHandGroup.get(), !pinch);
    Show(pinchHandGroup.get(), pinch);
}

void CloseUpHandController::UpdateArmRotation() {
    auto* arm = armPivot.get();
    if (!arm) return;
    const float length = MinMaxExtensions::Length(rotationUpdateXRange);
    const float x = transform().localPosition().x;
    // The arm turns against the hand's x: the left end of the range gives t = 1, the right end 0.
    // With a range from -4 to 4, x = 2 gives 1 - 6 / 8 = 0.25, and x = 6 gives -0.25, which the
    // clamp below raises to 0. A range of zero length uses 0 and avoids the division.
    const float t = length != 0.0f ? 1.0f - (x - rotationUpdateXRange.Min) / length : 0.0f;
    auto euler = arm->localEulerAngles();
    euler.z = MinMaxExtensions::Lerp(rotationRange, std::clamp(t, 0.0f, 1.0f));
    arm->SetLocalEulerAngles(euler);
}

// ---------------------------------------------------------------- a painting's close-up

void CloseUpPaintingLook::Start() {
    // The looks share one place under their parent, so where each was laid out in the scene does
    // not matter.
    transform().SetLocalPosition({0, 0, 0});
    for (auto& ref : fillRenderers)
        if (auto* r = ref.get())
            if (auto material = r->material()) material->SetVector(kNoiseScale, {fadeNoiseScale.x, fadeNoiseScale.y, 0, 0});
}

void CloseUpPaintingLook::FadeFill(bool isInstant) {
    for (auto& ref : fillRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        auto material = r->material();
        // The shader value and the sprite's alpha go to zero together; a renderer without a
        // material still fades by alpha alone.
        if (isInstant) {
            if (material) material->SetFloat(kShowVal, 0.0f);
            SetAlpha(*r, 0.0f);
        } else {
            if (material) tween::MaterialFloat(material, kShowVal, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
            tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
        }
    }
}

// Outlines, like the frame below, fade by alpha only and do not use the shader value of the fill.
void CloseUpPaintingLook::FadeOutline(bool isInstant) {
    for (auto& ref : outlineRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        if (isInstant)
            SetAlpha(*r, 0.0f);
        else
            tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
    }
}

void CloseUpPaintingLook::FadeFrame(bool isInstant) {
    auto* r = frameRenderer.get();
    if (!r) return;
    if (isInstant)
        SetAlpha(*r, 0.0f);
    else
        tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad);
}

// ---------------------------------------------------------------- the painting close-up

void CloseUpPaintingController::Start() {
    auto p = transform().localPosition();
    p.x = 0;
    transform().SetLocalPosition(p);
    // Registration comes before the checks and subscriptions below, since it fills paintingLooks,
    // which the handlers search, and adds up the sticker goal.
    RegisterPaintings(EGallery::MiddleAge, middleAgePaintings);
    RegisterPaintings(EGallery::Adult, adultPaintings);
    RegisterPaintings(EGallery::Teen, teenPaintings);
    RegisterPaintings(EGallery::Young, youngPaintings);
    if (!paintingLooks.count({EGallery::MiddleAge, 0}))
        D::Err(engine::Format("CloseUpPaintingController: {0} has no close-up of the MiddleAge painting 0, which it shows first", gameObject().name()));
    // An empty goal is no feat: without sticker slots the count never unlocks the achievement.
    if (targetNumCorrectlyPlacedStickers <= 0) {
        goalValid_ = false;
        D::Err(engine::Format("CloseUpPaintingController: {0} has no sticker slots; the sticker goal is off", gameObject().name()));
    }
    auto* model = LookBackLifeContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->CurrentGallery.Subscribe(*this, [this](EGallery g) { OnGalleryChanged(g); });
    model->NumCorrectlyPlacedStickers.Subscribe(*this, [this](int n) { OnNumCorrectlyPlacedStickersChanged(n); });
    Listen<Event::NotifyActivatePaintingArgs>(*this, [this](const Event::NotifyActivatePaintingArgs& e) { OnActivatePainting(e.PaintingId); });
    Listen<Event::NotifyDissolvePaintingArgs>(*this, [this](const Event::NotifyDissolvePaintingArgs& e) {
        OnDissolvePainting(e.FadeType, e.Gallery, e.PaintingId);
    });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    // Stays visible if the AdamState subscription above has already reported LookingAtPainting.
    // The subscriptions have to outlive this deactivation, because OnAdamStateChanged is what
    // shows the object again.
    if (!activated) gameObject().SetActive(false);
}

void CloseUpPaintingController::RegisterPaintings(EGallery gallery, const std::vector<engine::Ref<CloseUpPaintingLook>>& looks) {
    for (const auto& ref : looks) {
        auto* look = ref.get();
        if (!look) continue;
        const auto key = std::make_pair(gallery, look->PaintingId());
        // The first look registered for a gallery and id wins. A duplicate is skipped before its
        // slots are added, so the goal does not include stickers of a look that cannot be
        // activated.
        if (paintingLooks.count(key)) {
            D::Err(engine::Format("CloseUpPaintingController: {0} holds a second close-up of the {1} painting {2} ({3}); it is left out",
                                  gameObject().name(), gallery, key.second, look->gameObject().name()));
            continue;
        }
        paintingLooks[key] = look;
        look->gameObject().SetActive(false);
        // The goal is the sum over the registered looks: two paintings with 2 and 3 slots make it
        // 5.
        targetNumCorrectlyPlacedStickers += look->NumStickerSlots();
    }
}

CloseUpPaintingLook* CloseUpPaintingController::LookAt(EGallery gallery, int id, const char* what) {
    auto it = paintingLooks.find({gallery, id});
    if (it != paintingLooks.end() && it->second) return it->second.get();
    D::Err(engine::Format("CloseUpPaintingController: no close-up of the {0} painting {1} to {2}", gallery, id, what));
    return nullptr;
}

void CloseUpPaintingController::ShowLook(EGallery gallery, int id, bool shown) {
    auto it = paintingLooks.find({gallery, id});
    // A missing look is passed over silently, unlike in LookAt: this is mostly used to hide the
    // previous look, and after a gallery change the remembered id may have none in the new
    // gallery.
    if (it == paintingLooks.end()) return;
    if (auto* look = it->second.get()) look->gameObject().SetActive(shown);
}

void CloseUpPaintingController::ShowBackground(EGallery gallery, bool shown) {
    // The gallery's number is the index, so paintingBackgrounds must follow the order of EGallery;
    // a list that is too short just shows no background for the later ones.
    const auto i = static_cast<size_t>(gallery);
    if (i < paintingBackgrounds.size())
        if (auto* r = paintingBackgrounds[i].get()) r->gameObject().SetActive(shown);
}

void CloseUpPaintingController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::LookingAtPainting) {
        gameObject().SetActive(true);
        activated = true;
    } else if (activated) {
        activated = false;
        awaitingSplitToHide = true;
    }
}

void CloseUpPaintingController::OnFinishCutsceneSplit() {
    // A split that finishes while the close-up is still open must not hide it; the flag is raised
    // only after Adam has left LookingAtPainting.
    if (!awaitingSplitToHide) return;
    awaitingSplitToHide = false;
    gameObject().SetActive(false);
}

void CloseUpPaintingController::OnGalleryChanged(EGallery gallery) {
    // The old look and background are hidden while currentGallery still names them. Going from
    // MiddleAge to Adult hides background 0 and shows background 1; the new gallery's look stays
    // hidden until OnActivatePainting picks one.
    ShowLook(currentGallery, currentPaintingId, false);
    ShowBackground(currentGallery, false);
    currentGallery = gallery;
    ShowBackground(currentGallery, true);
}

void CloseUpPaintingController::OnActivatePainting(int id) {
    ShowLook(currentGallery, currentPaintingId, false);
    currentPaintingId = id;
    if (auto* look = LookAt(currentGallery, id, "show")) look->gameObject().SetActive(true);
}

void CloseUpPaintingController::OnDissolvePainting(EFadeType fadeType, EGallery gallery, int id) {
    // Only the painting on display dissolves over time. With Adult painting 1 on display, a
    // request for Adult painting 2 is applied at once, as nobody would see it fade.
    const bool isInstant = gallery != currentGallery || id != currentPaintingId;
    auto* look = LookAt(gallery, id, "dissolve");
    if (!look) return;
    switch (fadeType) {
        case EFadeType::Fill:
            look->FadeFill(isInstant);
            return;
        case EFadeType::Outline:
            look->FadeOutline(isInstant);
            return;
        case EFadeType::Frame:
            look->FadeFrame(isInstant);
            // Losing the frame ends the close-up. The relayed event reaches
            // CloseUpHandController::OnForceExit as the fade begins, so the hand sinks while the
            // frame disappears; a painting not on display closes nothing.
            if (!isInstant) Send<Command::ForceExitCloseUpPaintingCommand>();
            return;
    }
    throw std::out_of_range("fadeType");
}

void CloseUpPaintingController::OnNumCorrectlyPlacedStickersChanged(int n) {
    D::Info(engine::Format("Num correctly placed stickers changed to: {0}", n));
    // Compared for equality, so with a goal of 5 the unlock is requested each time the count
    // arrives at 5, also after a sticker was lifted and put back.
    if (!goalValid_ || n != targetNumCorrectlyPlacedStickers) return;
    Common::Kit::UnlockAchievement(kAchievement, {.logFirst = true});
}

// ---------------------------------------------------------------- the mirror's close-up

void CloseUpMirrorController::Start() {
    auto p = transform().localPosition();
    p.x = 0;
    transform().SetLocalPosition(p);
    // The middle-age reflection is left as the scene has it, because the model starts in that
    // gallery.
    Show(adultReflection.get(), false);
    Show(teenReflection.get(), false);
    Show(youngReflection.get(), false);
    auto* model = LookBackLifeContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    // Only remembered here; the reflections change in OnFinishCutsceneSplit, just before the view
    // is hidden, so the player does not see the swap in the mirror.
    model->CurrentGallery.Subscribe(*this, [this](EGallery g) { nextGallery = g; });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    gameObject().SetActive(false);
}

void CloseUpMirrorController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::SwitchingGalleries) {
        gameObject().SetActive(true);
        activated = true;
    } else if (activated) {
        activated = false;
        awaitingSplitToHide = true;
    }
}

void CloseUpMirrorController::OnFinishCutsceneSplit() {
    if (!awaitingSplitToHide) {
        // A visit takes two splits. The first finishes with the mirror open and sends Walking,
        // whereupon OnAdamStateChanged raises awaitingSplitToHide; the return leaves the swap and
        // the hiding to the second.
        if (activated) Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
        return;
    }
    // Each case hides only the reflection of the gallery before it, in the cycle MiddleAge, Adult,
    // Teen, Young and back. Galleries must therefore advance one step at a time: a jump from
    // MiddleAge to Teen would leave the middle-age reflection showing beside the teen one.
    switch (nextGallery) {
        case EGallery::MiddleAge:
            Show(youngReflection.get(), false);
            Show(middleAgeReflection.get(), true);
            break;
        case EGallery::Adult:
            Show(middleAgeReflection.get(), false);
            Show(adultReflection.get(), true);
            break;
        case EGallery::Teen:
            Show(adultReflection.get(), false);
            Show(teenReflection.get(), true);
            break;
        case EGallery::Young:
            Show(teenReflection.get(), false);
            Show(youngReflection.get(), true);
            break;
        default:
            throw std::out_of_range("nextGallery");
    }
    awaitingSplitToHide = false;
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the close-up mover

void CloseUpMoverController::Start() {
    Listen<Event::NotifySyncCloseUpXArgs>(*this, [this](const Event::NotifySyncCloseUpXArgs& e) { OnSyncCloseUpX(e.PositionX); });
}

void CloseUpMoverController::OnSyncCloseUpX(float x) {
    // The x received is a world position, unlike the local x that the other controllers set to
    // zero in Start; y and z are kept.
    auto p = transform().position();
    p.x = x;
    transform().SetPosition(p);
}

}  // namespace Codes::Levels::L100::Container::ViewController
