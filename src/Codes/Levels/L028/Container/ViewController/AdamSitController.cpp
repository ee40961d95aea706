/*
 * Drives Adam at the table from one stored move input, which every physics step turns into head
 * tilt and foot force. Table hits run a countdown that ends in TakeOutPhone; it switches his input
 * off and moves the game to its phone state. PutAwayPhone, run by the lost-fight event, undoes the
 * moves using the places saved in InitActor.
 */
#include "Codes/Levels/L028/Container/ViewController/AdamSitController.h"

#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void AdamSitController::InitActor() {
    if (auto* input = GetInputController()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
    SwitchInputEnabled(true);
    // The resting places are saved before any tween moves these parts, because PutAwayPhone
    // returns to them.
    if (auto* h = headphoneTop.get()) headphoneStartPos = h->localPosition();
    if (auto* h = adamHoldingPhoneHand.get()) handStartPos = h->localPosition();
    if (auto* h = headphoneTop.get()) h->gameObject().SetActive(false);
    WaitForParentsLectureContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLoseFightArgs>::Create(this, [this](Sender, const Event::NotifyLoseFightArgs&) { PutAwayPhone(); }));
}

void AdamSitController::FixedUpdate() {
    RotateHead();
    SwingFeet();
}

void AdamSitController::RotateHead() {
    auto* head = adamHead.get();
    if (!head) return;
    head->Rotate({0, 0, moveInput.y * headRotateSpeed});
    // The angle is brought into 180 to 540 so the limits can be compared across the 0/360 seam.
    // With limits 270 and 350, a z of 10 becomes 370 and is set to 350, 200 stays 200 and is set
    // to 270, and 300 is left alone.
    float z = std::fmod(head->eulerAngles().z, 360.0f);
    if (z < 0) z += 360.0f;
    if (z < 180.0f) z += 360.0f;
    if (z < headDownRotationZ) {
        head->SetRotation(engine::Quaternion::Euler(0, 0, headDownRotationZ));
    } else if (z > headUpRotationZ) {
        head->SetRotation(engine::Quaternion::Euler(0, 0, headUpRotationZ));
    }
}

void AdamSitController::SwingFeet() {
    const engine::Vector2 force{moveInput.x * feetSwingPower, 0};
    if (auto* f = leftFoot.get()) f->AddForce(force);
    if (auto* f = rightFoot.get()) f->AddForce(force);
}

void AdamSitController::OnHitTable() {
    if (tableHitsLeft <= 0) return;
    tableHitsLeft -= 1;
    // The equality holds for one hit only, as the guard above stops the count at 0.
    if (tableHitsLeft == 0) TakeOutPhone();
    if (auto* animator = tableAnimator.get()) {
        animator->SetTrigger(tableShakeTrigger);
    } else {
        D::Warning("[" + name() + "]'s hitting table is null.");
    }
}

void AdamSitController::TakeOutPhone() {
    if (auto* h = headphoneTop.get()) {
        h->gameObject().SetActive(true);
        tween::LocalMove(*h, headphoneOutPos, 1.0f);
    }
    // 360 degrees is the same pose as 0, the upright head.
    if (auto* head = adamHead.get()) tween::LocalRotate(*head, {0, 0, 360.0f}, 1.0f);
    if (auto* hand = adamHoldingPhoneHand.get()) tween::LocalMove(*hand, handOutPos, 1.0f);
    SwitchInputEnabled(false);
    SendWhileLive(Command::ChangeGameStateCommand(EGameState::Phone));
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [] { UnlockAchievement("L028_A0"); });
}

void AdamSitController::PutAwayPhone() {
    if (auto* h = headphoneTop.get()) {
        engine::Ref<engine::Transform> ref(h);
        tween::LocalMove(*h, headphoneStartPos, 1.0f).OnComplete(*this, [ref] {
            if (auto* t = ref.get()) t->gameObject().SetActive(false);
        });
    }
    if (auto* hand = adamHoldingPhoneHand.get()) {
        // The input returns only when the hand is back; without a hand there is no tween to wait
        // for, so the other branch gives it back at once.
        tween::LocalMove(*hand, handStartPos, 1.0f).OnComplete(*this, [this] { SwitchInputEnabled(true); });
    } else {
        SwitchInputEnabled(true);
    }
}

}  // namespace Codes::Levels::L028::Container::ViewController
