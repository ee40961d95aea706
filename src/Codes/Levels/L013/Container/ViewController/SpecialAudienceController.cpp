/*
 * Handles an audience member that the spotlight can find. The first contact squashes the figure,
 * swaps its skin to the shocked one and starts a timer; when that fires, the find is reported and
 * the figure walks to its exit, where the object is switched off. The spotted flag is set on
 * contact and not cleared here, so this sequence runs once.
 */
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"

#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;

// Replaces the first match wherever it stands in the name, not just at the end. A skin without the
// normal suffix comes back unchanged.
std::string SpecialAudienceController::ShockSkinOf(const std::string& skin) {
    std::string shocked = skin;
    const std::string normal = kNormalSkinSuffix;
    if (const auto at = shocked.find(normal); at != std::string::npos) shocked.replace(at, normal.size(), kShockSkinSuffix);
    return shocked;
}

void SpecialAudienceController::Start() {
    if (auto* spine = spineController.get()) {
        auto& character = spine->transform();
        engine::Vector3 scale = character.localScale();
        if (scale.x < 0.0f) {
            scale.x = -scale.x;
            character.SetLocalScale(scale);
            spine->SetFaceDirection(Direction::Right);
        }
    }
    if (auto* body = spineCollider.get())
        engine::OnTriggerEnter2DAsObservable(body->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::SpotlightTriggerLocator>()) OnSpotted();
        });
}

void SpecialAudienceController::OnSpotted() {
    if (spotted) return;
    // Set at once instead of after the shock, so a spotlight sweeping back during shockTime cannot
    // start a second timer and report twice.
    spotted = true;
    ShockPunch();
    if (auto* spine = spineController.get()) spine->SetSkin(ShockSkinOf(spine->SkinName()));
    RxTimerExtension::AttachRxTimer(*this, shockTime, [this] { LeaveAudience(); });
}

void SpecialAudienceController::ShockPunch() {
    auto* pivot = shockPunchPivot.get();
    if (!pivot) return;
    // Half the time goes to reaching shockPunchY and half to returning: a total of 0.4 s would
    // give 0.2 s each way. The return goes to a Y scale of 1, so the pivot should rest at 1.
    const float half = shockPunchTime * 0.5f;
    tween::NewSequence()
        .Append(tween::ScaleY(*pivot, shockPunchY, half).SetEase(engine::Ease::OutQuad))
        .Append(tween::ScaleY(*pivot, 1.0f, half).SetEase(engine::Ease::InQuad))
        .SetTarget(*this);
}

void SpecialAudienceController::LeaveAudience() {
    MorvLib::Core::Logger::D::Log("Special audience member found: " + gameObject().name());
    // Sent before the checks below, so the find is reported even when there is no spine or exit to
    // walk to.
    ModelViewControllerExtension::SendCommand(*this, Command::FoundSpecialAudienceCommand());
    auto* spine = spineController.get();
    auto* target = exitTarget.get();
    if (!spine || !target) return;
    spine->Act(EActionType::Walk);
    auto& character = spine->transform();
    // Both positions are local, as is the move below, so the exit and the character need the same
    // parent space. Equal x counts as right.
    spine->SetFaceDirection(target->localPosition().x >= character.localPosition().x ? Direction::Right : Direction::Left);
    tween::LocalMove(character, target->localPosition(), walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { gameObject().SetActive(false); });
}

}  // namespace Codes::Levels::L013::Container::ViewController
