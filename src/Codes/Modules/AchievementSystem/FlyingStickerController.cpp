/*
 * Animates a collected top-bar sticker into its place in the menu. CollectedInMenu stores the
 * target unit and awaits FlyToMenuSticker, which makes a copy of the sticker, waits a moment and
 * awaits the copy's flight; afterwards the copy is destroyed and the menu unit is told. Scene
 * objects can be destroyed during each wait, so the coroutines hold engine::Ref handles and test
 * them again after resuming.
 */
#include "Codes/Modules/AchievementSystem/FlyingStickerController.h"

#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Screen.h"
#include "engine/async/Async.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules::AchievementSystem {

using engine::Ease;
using engine::Vector3;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

namespace {
void PlayUiSound(int id) { AudioSystem::AudioKit::PlaySound(id, AudioSystem::EAudioPlayerType::Sound); }
}  // namespace

MorvLib::MVCContainer::IFrameworkContainer* FlyingStickerController::Container() {
    return UISystem::UISystemContainer::Container();
}

// A null source changes only the picture and leaves the copy's pose and bend as they are. Without
// a bend on the copy, the pose is still taken over.
void FlyingStickerController::ResetStickerToBeOverlapped(const std::shared_ptr<engine::Texture>& texture,
                                                         const engine::deform::Bend* source) {
    auto* bend = stickerMeshBend.get();
    if (bend) {
        if (auto* renderer = bend->gameObject().GetComponent<engine::MeshRenderer>()) {
            if (auto material = renderer->material()) material->SetTexture(texturePropertyName, texture);
        }
    }
    if (!source) return;
    transform().SetPositionAndRotation(source->transform().position(), source->transform().rotation());
    if (bend) {
        bend->SetAngle(source->angle());
        bend->SetRegion(source->from(), source->to());
    }
}

// Runs several sequences side by side, each covering the leg to the centre and then the leg into
// the slot: position, scale, rotation, and on the mesh the spin, bend angle and bend region. Their
// legs share toCenter and toSlot, so a change of timing in one must be made in the others to keep
// them in step.
engine::Task<> FlyingStickerController::PlayFlyingStickerAnimation(engine::Transform& targetStickerSlot) {
    engine::Transform& self = transform();
    // The slot may be destroyed while the sticker flies to the centre, so the callback below tests
    // this handle instead of using the reference.
    engine::Ref<engine::Transform> slot(&targetStickerSlot);

    // The screen centre in front of the main camera, in the space of the copy's parent.
    Vector3 center = self.localPosition();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const engine::Canvas* rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
    if (rootCanvas && rootCanvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
        // On an overlay canvas the world is the screen's pixels: its centre is the point.
        Vector3 world(static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, 0);
        center = self.parent() ? self.parent()->InverseTransformPoint(world) : world;
    } else if (auto* camera = engine::Camera::main()) {
        Vector3 world = camera->ScreenToWorldPoint(
            {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f,
             centerToCameraDistance});
        center = self.parent() ? self.parent()->InverseTransformPoint(world) : world;
    } else {
        D::Warning(name() + " : no main camera; the sticker turns where it is");
    }

    // Where the sticker lands: the menu unit's sticker mesh (the slot itself without one).
    Vector3 landing;
    Vector3 landingEuler;
    if (auto* unit = targetStickerSlot.gameObject().GetComponent<GeneralMenuStickerUnit>(); unit && unit->sticker) {
        landing = unit->sticker->transform().localPosition();
        landingEuler = unit->sticker->transform().localEulerAngles();
    }

    const float toCenter = flyToCenterDuration;
    const float toSlot = flyToDestinationDuration;

    engine::Sequence position = tween::NewSequence();
    position.AppendCallback([] {
        PlayUiSound(kLeaveSoundA);
        PlayUiSound(kLeaveSoundB);
    });
    position.Append(tween::LocalMove(self, center, toCenter).SetEase(Ease::InOutCubic));
    position.AppendCallback([this, slot] {
        // Passing true keeps the world pose, so the sticker does not jump at the centre when its
        // parent changes; from here on its local position is measured from the slot.
        if (auto* s = slot.get()) transform().SetParent(s, true);
        D::Log("in collecting - false");
        ModelViewControllerExtension::SendCommand(*this, UISystem::ChangeStickerCollectingCommand(false));
    });
    position.Append(tween::LocalMove(self, landing, toSlot).SetEase(Ease::InCubic));
    position.AppendCallback([] { PlayUiSound(kArriveSound); });
    position.SetTarget(*this).SetUnscaled();

    engine::Sequence scale = tween::NewSequence();
    // Grows to centerScale (2 by default) by the centre and returns to 1 in the slot.
    scale.Append(tween::Scale(self, centerScale, toCenter).SetEase(Ease::InOutCubic));
    scale.Append(tween::Scale(self, 1.0f, toSlot).SetEase(Ease::InCubic));
    scale.SetTarget(*this).SetUnscaled();

    engine::Sequence rotation = tween::NewSequence();
    // The first leg turns to a world rotation of zero, facing squarely at the centre; the second
    // is local, since by then the slot is the parent and landingEuler is in its space.
    rotation.Append(tween::Rotate(self, Vector3(0.0f, 0.0f, 0.0f), toCenter).SetEase(Ease::InOutCubic));
    rotation.Append(tween::LocalRotate(self, landingEuler, toSlot).SetEase(Ease::InOutCubic));
    rotation.SetTarget(*this).SetUnscaled();

    engine::Sequence bendAngle = tween::NewSequence();
    if (auto* bend = stickerMeshBend.get()) {
        engine::Transform& mesh = bend->transform();
        engine::Sequence spin = tween::NewSequence();
        // A relative turn of -360 degrees ends where it began, so Beyond360 is needed for the mesh
        // to make the full turn instead of taking the shortest way, which is none.
        spin.Append(tween::LocalRotate(mesh, Vector3(0.0f, -360.0f, 0.0f), toCenter, engine::RotateMode::Beyond360)
                        .SetRelative()
                        .SetEase(Ease::InOutCubic));
        // The second leg is split in three parts: with toSlot 0.8 the mesh takes about 0.53 s to
        // reach stickSelfRotate and the last 0.27 s to turn flat.
        spin.Append(tween::LocalRotate(mesh, stickSelfRotate, toSlot * 2.0f / 3.0f).SetEase(Ease::InOutCubic));
        spin.Append(tween::LocalRotate(mesh, Vector3(0.0f, 0.0f, 0.0f), toSlot / 3.0f).SetEase(Ease::InOutCubic));
        spin.SetTarget(*bend).SetUnscaled();

        engine::Ref<engine::deform::Bend> bendRef(bend);
        // Getter and setter go through the handle, so once the bend is destroyed the tween reads 0
        // and writes nothing.
        auto angleTo = [bendRef](float to, float duration) {
            return tween::To([bendRef] { return bendRef ? bendRef->angle() : 0.0f; },
                             [bendRef](float v) {
                                 if (auto* b = bendRef.get()) b->SetAngle(v);
                             },
                             to, duration)
                .SetTarget(*bendRef.get());
        };
        // With the defaults the angle reaches -90 at 0.75 s, -10 at 1.5 s (the centre), -90 again
        // at 2.3 s (the landing) and 0 at 2.7 s, when the sticker lies flat.
        bendAngle.Append(angleTo(bendAngleMax, toCenter * 0.5f).SetEase(Ease::InOutCubic));
        bendAngle.Append(angleTo(bendAngleMin, toCenter * 0.5f).SetEase(Ease::InOutCubic));
        bendAngle.Append(angleTo(bendAngleMax, toSlot).SetEase(Ease::InOutCubic));
        bendAngle.Append(angleTo(0.0f, stickDuration).SetEase(Ease::OutCubic));
        bendAngle.SetTarget(*bend).SetUnscaled();

        engine::Sequence regionEnd = tween::NewSequence();
        // The region holds still until the centre is reached; then its end runs to 0 while its
        // start is kept.
        regionEnd.AppendInterval(toCenter);
        regionEnd.Append(tween::To([bendRef] { return bendRef ? bendRef->to() : 0.0f; },
                                   [bendRef](float v) {
                                       if (auto* b = bendRef.get()) b->SetRegion(b->from(), v);
                                   },
                                   0.0f, toSlot)
                             .SetTarget(*bend)
                             .SetEase(Ease::InOutCubic));
        regionEnd.SetTarget(*bend).SetUnscaled();
    } else {
        // Without a mesh to bend the flight still takes its full time.
        bendAngle.AppendInterval(toCenter + toSlot + stickDuration);
        bendAngle.SetTarget(*this).SetUnscaled();
    }

    // Sent before the wait, so the flag is cleared at departure and not after the flight. The
    // callback at the centre sends the same value again.
    ModelViewControllerExtension::SendCommand(*this, UISystem::ChangeStickerCollectingCommand(false));
    // This sequence ends last: the others finish at toCenter + toSlot (2.3 s by default), and it
    // adds stickDuration for the flattening. Waiting for it therefore covers them all.
    co_await engine::AwaitCompletion(bendAngle);
}

}  // namespace Codes::Modules::AchievementSystem

// ---- the collection of a top-bar sticker ----

namespace Codes::Modules::AchievementSystem {

// After the wait only the local handle is used, not a member, so this unit may be gone by then.
// The menu unit is told even when FlyToMenuSticker gave up early, for example for want of a
// template, so a missing flight does not hold back the menu's sticker.
engine::Task<> AbstractTopStickerUnit::CollectedInMenu(AbstractBaseStickerUnit* menuStickerUnit) {
    if (!menuStickerUnit) {
        D::Err("menuStickerUnit is null");
        co_return;
    }
    engine::Ref<AbstractBaseStickerUnit> menu(menuStickerUnit);
    targetMenuStickerUnit = menuStickerUnit;
    co_await FlyToMenuSticker();
    if (auto* unit = menu.get()) unit->OnCollectedTopSticker();
}

// Every early end before the delay refreshes this unit's own sticker, since no copy will stand in
// for it.
engine::Task<> GeneralTopStickerUnit::FlyToMenuSticker() {
    engine::Ref<GeneralTopStickerUnit> self(this);
    if (!flyingSticker) {
        D::Err(name() + " : no flying sticker template; " + BindAchievementKey() + " is not flown to the menu");
        RefreshSticker();
        co_return;
    }
    // The template's own local pose under the parent (its scale stays that of the unit's
    // space); ResetStickerToBeOverlapped then lays it over the unit.
    engine::GameObject& copy = engine::Instantiate(*flyingSticker, transform().parent(), false);
    engine::Ref<engine::GameObject> copyRef(&copy);
    auto* flying = copy.GetComponent<FlyingStickerController>();
    if (!flying) {
        D::Err(name() + " : the flying sticker template \"" + flyingSticker->name() + "\" has no FlyingStickerController");
        engine::Destroy(copy);
        RefreshSticker();
        co_return;
    }
    engine::Ref<FlyingStickerController> flyingRef(flying);
    std::shared_ptr<engine::Texture> texture;
    const engine::deform::Bend* bend = nullptr;
    // Without a mesh both stay null, and the copy then keeps the template's pose.
    if (auto* mesh = stickerMesh.get()) {
        if (auto material = mesh->material()) texture = material->GetTexture(texturePropertyName);
        bend = mesh->gameObject().GetComponent<engine::deform::Bend>();
    }
    // The copy takes its picture and pose before RefreshSticker, so whatever the refresh does to
    // this unit cannot alter what the copy starts with.
    flying->ResetStickerToBeOverlapped(texture, bend);
    RefreshSticker();

    co_await engine::DelayUnscaled(preFlightDelayMs);
    // Either this unit or the copy may have been destroyed during the delay; the members below
    // need the one and the flight needs the other.
    if (!self || !flyingRef) co_return;
    auto* target = targetMenuStickerUnit.get();
    if (!target) {
        D::Err("menuStickerUnit is null");
        engine::Destroy(copy);
        co_return;
    }
    co_await flyingRef->PlayFlyingStickerAnimation(target->transform());
    if (!self) co_return;
    D::Log("arrived at menu");
    RefreshSticker();
    // The copy became a child of the menu slot during the flight and may have been destroyed with
    // it, so the handle is tested rather than the reference used.
    if (auto* c = copyRef.get()) engine::Destroy(*c);
}

}  // namespace Codes::Modules::AchievementSystem
