/*
 * Carries a pen from its launch to the hair, a side clerk or the bottom, and deals with what it
 * hits. The launch event gives the body gravity and one force, and the frame update then derives
 * the sprite's angle and layer from the body's velocity. Contacts read the model's clerksState and
 * answer with commands, so the clerks change through the model and not by direct calls. A pen
 * caught by the hair is reported by command and reset for the next launch, while
 * ClerkHairController listens for the pen-in-hair event and leaves a copy behind. The same pen
 * object is used for every launch.
 */
#include "Codes/Levels/L073/Container/ViewController/ProjectilePenController.h"

#include <cmath>
#include <numbers>

#include "Codes/Levels/L073/Gameplay/ClerkDetectors.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L073::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kPenRadToDeg = 180.0f / std::numbers::pi_v<float>;

void SetPenLocalZ(engine::Transform& t, float angle) {
    auto e = t.localEulerAngles();
    e.z = angle;
    t.SetLocalEulerAngles(e);
}
}  // namespace

// ---------------------------------------------------------------- the flying pen

bool ProjectilePenController::ForceFor(float a, engine::Vector2 direction, engine::Vector2& force) {
    // Written as a negated comparison so that a NaN aim is refused too, before the division below.
    const float share = direction.y + std::fabs(direction.x);
    if (!(share > 0.0f)) {
        force = {0, 0};
        return false;
    }
    const float fy = a * direction.y / share;
    // The rest of a after the vertical part, which equals a * |dx| / share; the sign of dx is put
    // back afterwards. For a = 500 and an aim of (-1, 3), share is 4, fy is 375 and fx is 125,
    // giving (-125, 375).
    float fx = a - fy;
    if (direction.x < 0.0f) fx = -fx;
    force = {fx, fy};
    return true;
}

float ProjectilePenController::AlignAngle(engine::Vector2 v) {
    // Measures 0 to 90 degrees away from the vertical, then mirrors downward motion to 90 to 180
    // and makes the right side negative before wrapping. (-1, 1) gives 45, (1, 1) gives -45 and so
    // 315, and (1, -1) gives 135, then -135 and so 225.
    float a = std::atan2(std::fabs(v.x), std::fabs(v.y)) * kPenRadToDeg;
    if (v.y <= 0.0f) a = 180.0f - a;
    if (v.x >= 0.0f) a = -a;
    if (a < 0.0f) a = 360.0f - std::fmod(-a, 360.0f);
    return a;
}

void ProjectilePenController::Start() {
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    // Read before the scale is set to 0 below; the other way round every launch would restore a
    // gravity of 0.
    if (auto* b = body.get()) launchGravityScale = b->gravityScale();
    startLocalPosition = transform().localPosition();
    if (auto* b = body.get()) b->SetGravityScale(0.0f);
    if (auto* s = penSprite.get()) s->SetEnabled(false);
    risingSortingLayer = engine::SortingLayer::NameToID("Overlay");
    fallingSortingLayer = engine::SortingLayer::NameToID("Background");
    MorvLib::MVCContainer::Listen<Event::NotifyLaunchPenArgs>(*this, [this](const Event::NotifyLaunchPenArgs& e) { OnLaunchPen(e); });
}

// The sprite's visibility is the only record of a flight: OnLaunchPen switches it on and ResetPen
// off.
bool ProjectilePenController::IsFlying() const {
    auto* s = penSprite.get();
    return s && s->enabled();
}

void ProjectilePenController::OnLaunchPen(const Event::NotifyLaunchPenArgs& args) {
    if (auto* s = penSprite.get()) s->SetEnabled(true);
    auto* b = body.get();
    if (b) b->SetGravityScale(launchGravityScale);
    engine::Vector2 force;
    if (ForceFor(projectileMaxForce * args.power, args.direction, force)) {
        if (b) b->AddForce(force, engine::ForceMode2D::Force);
    } else {
        D::Warning(engine::Format("L073: the pen's aim ({0:F2}, {1:F2}) does not point upwards; it is launched without force", args.direction.x,
                                  args.direction.y));
    }
    if (auto* s = penSprite.get()) SetPenLocalZ(s->transform(), args.angle);
    D::Info("L073: the pen flies");
}

// The bottom check comes first, so a pen reset in this frame is aligned and layered from its zero
// velocity and start position, not from its fall.
void ProjectilePenController::OnUpdate() {
    CheckBottom();
    AlignToVelocity();
    UpdateSortingLayer();
}

void ProjectilePenController::CheckBottom() {
    if (transform().localPosition().y < bottomY) ResetPen();
}

void ProjectilePenController::AlignToVelocity() {
    auto* b = body.get();
    auto* s = penSprite.get();
    if (!b || !s) return;
    SetPenLocalZ(s->transform(), AlignAngle(b->velocity()));
}

void ProjectilePenController::UpdateSortingLayer() {
    auto* b = body.get();
    auto* s = penSprite.get();
    if (!b || !s) return;
    const float vy = b->velocity().y;
    // A velocity of exactly 0 counts as falling. A pen that turns below highY keeps the layer it
    // rose on: with highY at 0, one that peaks at -1 stays on the rising layer all the way down.
    if (vy > 0.0f) {
        if (s->sortingLayerID() != risingSortingLayer) s->SetSortingLayerID(risingSortingLayer);
    } else if (s->sortingLayerID() != fallingSortingLayer && transform().localPosition().y > highY) {
        s->SetSortingLayerID(fallingSortingLayer);
    }
}

void ProjectilePenController::ResetPen() {
    if (auto* s = penSprite.get()) s->SetEnabled(false);
    if (auto* b = body.get()) {
        b->SetGravityScale(0.0f);
        // Without this the next launch force would be added to the speed of the last fall.
        b->SetVelocity({0, 0});
    }
    transform().SetLocalPosition(startLocalPosition);
}

// A hair hit does not end the handling; the same collider is still checked for a side clerk after
// the pen has been reset.
void ProjectilePenController::HandleContact(engine::Collider2D& collider) {
    CheckHairHit(collider);
    CheckSideClerkHit(collider);
}

void ProjectilePenController::CheckHairHit(engine::Collider2D& collider) {
    auto* b = body.get();
    // A pen on its way up passes the hair, and so does one at the top of its flight with a
    // vertical speed of 0.
    if (!b || !(b->velocity().y < 0.0f)) return;
    if (!collider.gameObject().GetComponent<Gameplay::ClerkHairDetector>()) return;
    auto* s = penSprite.get();
    const float angle = s ? s->transform().localEulerAngles().z : 0.0f;
    D::Info("L073: a pen sticks in the hair");
    // Must be sent before ResetPen, which clears the velocity and moves the pen to its start, so
    // the command would otherwise carry the wrong place and speed.
    Send<Command::StickPenInHairCommand>(transform().position(), b->velocity(), angle, &collider);
    ResetPen();
}

void ProjectilePenController::CheckSideClerkHit(engine::Collider2D& collider) {
    auto* detector = collider.gameObject().GetComponent<Gameplay::SideClerkDetector>();
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    if (!detector || !model) return;
    const EClerksState s = model->clerksState.Value();
    // The detector names the talk during which its clerk can be hit. In another state, or for
    // another target, the method returns without touching the pen's layer.
    switch (detector->GetTargetClerksState()) {
        case EClerksState::RightMidTalk:
            if (s != EClerksState::RightMidTalk) return;
            Send<Command::ChangeClerksStateCommand>(EClerksState::RightMidDodge);
            break;
        case EClerksState::LeftMidTalk:
            if (s != EClerksState::LeftMidTalk) return;
            Send<Command::ChangeClerksStateCommand>(EClerksState::LeftMidInterrupt);
            if (auto* b = body.get()) b->AddForce({0.0f, kBounceForce}, engine::ForceMode2D::Force);
            break;
        default:
            return;
    }
    // Lasts only while the pen is not rising; UpdateSortingLayer puts a rising pen back on the
    // other layer at its next run.
    if (auto* sprite = penSprite.get()) sprite->SetSortingLayerID(fallingSortingLayer);
}

// ---------------------------------------------------------------- the left clerk's own hit

void LeftClerkGetHitController::HandleContact(engine::Collider2D& collider) {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    // Once the state has moved on to LeftMidInterrupt, neither this handler nor CheckSideClerkHit
    // reacts to the left clerk any more, so further contacts add no bounce.
    if (!model || model->clerksState.Value() != EClerksState::LeftMidTalk) return;
    auto* pen = collider.gameObject().GetComponent<ProjectilePenController>();
    if (!pen) return;
    if (auto* b = pen->body.get()) b->AddForce({0.0f, ProjectilePenController::kBounceForce}, engine::ForceMode2D::Force);
    Send<Command::ChangeClerksStateCommand>(EClerksState::LeftMidInterrupt);
}

// ---------------------------------------------------------------- the hair

void ClerkHairController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyPenInHairArgs>(*this, [this](const Event::NotifyPenInHairArgs& e) { OnPenInHair(e); });
}

void ClerkHairController::OnPenInHair(const Event::NotifyPenInHairArgs& args) {
    auto* hair = args.hairCollider.get();
    // Without a template no copy appears, and without a hair collider the copy gets no parent and
    // nothing is pushed; the pen is counted in both cases.
    if (penTemplate) {
        auto& pen = engine::Instantiate(*penTemplate, args.position, engine::Quaternion::identity());
        SetPenLocalZ(pen.transform(), args.angle);
        if (hair) pen.transform().SetParent(&hair->transform(), true);
    }
    if (hair) {
        // The push follows the pen's flight: a velocity of (1, -6) gives a force of (200, -1200).
        if (auto* b = hair->gameObject().GetComponent<engine::Rigidbody2D>()) b->AddForce(args.velocity * 200.0f, engine::ForceMode2D::Force);
    }
    ++stuckPenCount;
    D::Info("L073: pens in the hair: " + std::to_string(stuckPenCount));
    // Compared for equality, so the fourth pen starts the timer once and the fifth and later ones
    // only raise the count.
    if (stuckPenCount == kPensForAchievement) {
        ++achievementTimers_;
        RxTimerExtension::AttachRxTimer(*this, 1.0f, [] { Common::Kit::UnlockAchievement("L073_A1"); });
    }
}

}  // namespace Codes::Levels::L073::Container::ViewController
