/*
 * Runs the hand-out as a chain in which each step starts the next: SendNextPaper picks a desk,
 * SendPaperTo waits and then walks, ArriveAtDesk holds the paper out and its timers lead back to
 * SendNextPaper. Start must fill the desks, the waypoint names and the checked order before the
 * first call, as the chain reads all three. TakeSkin ties the look to the sight area shown, and
 * the trigger callbacks of the areas share one countdown. Both ways to a scold go through the
 * model's TeacherState, whose listener stops the chain; after that Update steers her skin and
 * facing.
 */
#include "Codes/Levels/L015/Container/ViewController/TeacherController.h"

#include <algorithm>
#include <limits>

#include "Codes/Levels/L015/FinalEndsMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L015::Container::ViewController {

using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// Positions and the walk tween use the transform of the mover's rigid body, which need not be this
// component's own. Without a mover or a body her own transform stands in.
engine::Transform& TeacherController::Body() {
    auto* mover = moverController.get();
    auto* body = mover ? mover->rb2d.get() : nullptr;
    return body ? body->transform() : transform();
}

// A scold cancels all three timers whether or not they were started, so Dispose must also work on
// an empty handle. The reset leaves such an empty handle behind.
void TeacherController::Cancel(TesskUtil::Core::FluentExt::RxTimerInfo& timer) {
    timer.DisposableTimer.Dispose();
    timer = {};
}

// An index out of range gives null, so UpdateVisions can pass -1 for "no area", and a list that is
// too short just leaves an area unshown.
engine::Transform* TeacherController::Vision(int index) const {
    return index >= 0 && index < static_cast<int>(alertVisions.size()) ? alertVisions[index].get() : nullptr;
}

void TeacherController::SetSkin(const std::string& skin) {
    // Callers may ask for the same skin every frame, as Update does; only a change reaches the
    // spine.
    if (skin_ == skin) return;
    skin_ = skin;
    if (auto* spine = spineController.get()) spine->SetSkin(skin);
}

void TeacherController::TakeSkin(ETeacherSkin skin) {
    // UpdateVisions reads both tSkin and skin_, so both are set before it runs.
    tSkin = skin;
    SetSkin(EngineEnumName(skin));
    UpdateVisions();
}

void TeacherController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void TeacherController::Start() {
    lastPosition = Body().position();
    alertCountdown = alertsTime;
    // If two waypoints share a name, the later one replaces the earlier in the map.
    for (const auto& point : waypoints)
        if (auto* p = point.get(); p && p->gameObject().name().rfind("WP", 0) == 0) waypointsByName[p->gameObject().name()] = point;
    if (alertVisions.size() < 4)
        D::Err("TeacherController: " + std::to_string(alertVisions.size()) + " alert visions, 4 are needed; the missing ones never show");
    for (const auto& vision : alertVisions) {
        if (auto* v = vision.get()) {
            engine::OnTriggerStay2DAsObservable(v->gameObject()).Subscribe(*this, [this](engine::Collider2D* c) {
                if (c) OnVisionStay(*c);
            });
            engine::OnTriggerExit2DAsObservable(v->gameObject()).Subscribe(*this, [this](engine::Collider2D* c) {
                if (c) OnVisionExit(*c);
            });
        }
    }
    if (auto* model = ExamModel()) model->TeacherState.Subscribe(*this, [this](ETeacherState s) { OnTeacherStateChanged(s); });

    desks.clear();
    if (auto* root = deskGroupRoot.get()) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::Transform* child = root->GetChild(i);
            // Child 5 gives row 5 / 4 + 1 = 2 and column 5 % 4 + 1 = 2, which is Adam's place and
            // matches the default adamSeatIndex.
            const int row = i / 4 + 1, col = i % 4 + 1;
            if (auto* desk = child->gameObject().GetComponentInChildren<Desk>(true)) {
                engine::Transform* closeUp = nullptr;
                // Close-ups are paired with desks by child index; a desk beyond the last close-up
                // is initialised with null.
                if (auto* spc = deskSpcRoot.get(); spc && i < spc->childCount()) closeUp = spc->GetChild(i);
                desk->Initialize(row, col, closeUp);
                desks.emplace_back(desk);
            }
            child->gameObject().SetName("INT_Desk_" + std::to_string(row) + "_" + std::to_string(col));
        }
    }
    const int deskCount = static_cast<int>(desks.size());
    std::vector<int> order;
    // SendNextPaper indexes the desks without a check, so bad entries must go here. With 16 desks,
    // -1 and 16 are dropped while 0 to 15 stay in their given order.
    for (int index : sendPaperOrderList) {
        if (index >= 0 && index < deskCount)
            order.push_back(index);
        else
            D::Err("TeacherController: the hand-out order names desk " + std::to_string(index) + ", which is not one of the " +
                   std::to_string(deskCount) + " desks; it is left out");
    }
    sendPaperOrderList = std::move(order);
    // With an empty order this ends the hand-out inside Start, so a listener added later has to
    // ask HandOutEnded().
    SendNextPaper();
}

void TeacherController::SendNextPaper() {
    // The search begins at the front each time and keeps no position. IsHavingPaper moves it on,
    // so a desk named twice is skipped once it has its paper.
    for (int index : sendPaperOrderList) {
        Desk* desk = desks[index].get();
        if (!desk || desk->IsHavingPaper) continue;
        SendPaperTo(desk);
        if (index == adamSeatIndex) D::Log("Sending to Adam...");
        return;
    }
    D::Log("Every desk has its paper");
    EndHandOut();
}

void TeacherController::EndHandOut() {
    if (handOutEnded_) return;
    // Set before the event is raised, so a listener that asks HandOutEnded() gets true and a
    // repeated call raises nothing.
    handOutEnded_ = true;
    onHandOutEnded.Invoke();
}

void TeacherController::SendPaperTo(Desk* desk) {
    if (!desk) return;
    const std::string key = desk->GetPathPoint();
    if (!waypointsByName.contains(key)) {
        D::Err("cant find the waypoint name : [" + key + "]");
        EndHandOut();
        return;
    }
    TakeSkin(ETeacherSkin::Look);
    Play("Idle");
    // The timer and the tween run after this call has returned, so they hold a checked reference;
    // a desk that is gone by then reaches ArriveAtDesk as null.
    engine::Ref<Desk> target(desk);
    lookTimer = RxTimerExtension::AttachRxTimer(*this, lookAnimationDuration, [this, target, key] {
        std::vector<engine::Vector3> points = BuildPath(key);
        engine::Transform& body = Body();
        // SetSpeedBased makes walkSpeed a speed instead of a duration: 6 units at 3 take 2
        // seconds. The "Walk" clip begun in OnStart is also what WalkStep looks for before it
        // changes her skin.
        walkTween = tween::LocalPath(body, std::move(points), walkSpeed, {engine::PathType::Linear, engine::PathMode::Full3D, 10, false})
                        .SetSpeedBased()
                        .SetEase(engine::Ease::Linear)
                        .OnStart(*this, [this] { Play("Walk"); })
                        .OnUpdate(*this, [this] { WalkStep(); })
                        .OnComplete(*this, [this, target] { ArriveAtDesk(target.get()); });
    });
}

// Treats the waypoint list as one line and takes every live point from the nearest (s) to the
// target (t), so the list's order must follow the aisles. With s = 5 and t = 2 it collects 2, 3,
// 4, 5 and reverses them to 5, 4, 3, 2. If s equals t, the path is that one point.
std::vector<engine::Vector3> TeacherController::BuildPath(const std::string& target) const {
    std::vector<engine::Vector3> points;
    auto* mover = moverController.get();
    const engine::Transform* bodyTransform = mover && mover->rb2d ? &mover->rb2d->transform() : &transform();
    const engine::Vector3 here = bodyTransform->localPosition();
    int s = -1, t = -1;
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
        const engine::Transform* p = waypoints[i].get();
        if (!p) continue;
        // Local positions are compared, which is only meaningful while the waypoints and her body
        // share the same parent space.
        const float d = (p->localPosition() - here).magnitude();
        if (d < nearest) {
            nearest = d;
            s = i;
        }
        if (t < 0 && p->gameObject().name() == target) t = i;
    }
    if (s < 0 || t < 0) return points;
    // The points take her own z, so the walk leaves her depth unchanged.
    for (int i = std::min(s, t); i <= std::max(s, t); ++i)
        if (const engine::Transform* p = waypoints[i].get()) points.emplace_back(p->localPosition().x, p->localPosition().y, here.z);
    if (t < s) std::reverse(points.begin(), points.end());
    return points;
}

void TeacherController::WalkStep() {
    auto* model = ExamModel();
    // Update chooses the angry skin during a scold; a walking skin must not replace it.
    if (model && model->TeacherState.Value() == ETeacherState::Scold) return;
    const engine::Vector3 now = Body().position();
    auto* spine = spineController.get();
    if (spine && spine->CurrentState() && *spine->CurrentState() == "Walk") {
        // A step from y 2.0 to 1.9 asks for "Front", a level step keeps the skin. Comparing with
        // skin_ limits the switching of sight areas to real changes of direction.
        if (now.y < lastPosition.y && skin_ != "Front") TakeSkin(ETeacherSkin::Front);
        else if (now.y > lastPosition.y && skin_ != "Back") TakeSkin(ETeacherSkin::Back);
    }
    lastPosition = now;
}

void TeacherController::ArriveAtDesk(Desk* desk) {
    if (!desk) return;
    // She turns before the "Give" skin is taken, because UpdateVisions picks the hand-out area by
    // her facing. For Adam's column 2 that is Left and area 0.
    if (auto* spine = spineController.get()) spine->SetFaceDirection(desk->IsInEvenCol() ? Direction::Left : Direction::Right);
    Play("Idle");
    auto* model = ExamModel();
    // Leaning over another desk counts as not seated, just like standing. The return starts no
    // timer, so his paper is not handed over and the chain stops here.
    if (desk->IsAdamDesk() && model && model->AdamState.Value() != EAdamState::Sit) {
        ModelViewControllerExtension::SendCommand(*this, Command::ChangeTeacherStateCommand(ETeacherState::Scold));
        return;
    }
    // Read before TakeSkin overwrites tSkin; putting it back after the hand-over also brings back
    // the sight area of her walk.
    const ETeacherSkin remembered = tSkin;
    TakeSkin(ETeacherSkin::Give);
    engine::Ref<Desk> target(desk);
    handOverTimer = RxTimerExtension::AttachRxTimer(*this, sendingOverPaperDuration, [this, target, remembered] {
        TakeSkin(remembered);
        if (auto* d = target.get()) d->GetPaperFromTeacher();
        // The pause begins after the paper is on the desk, so SendNextPaper finds this desk
        // served.
        nextPaperTimer = RxTimerExtension::AttachRxTimer(*this, handedOverIdleDuration, [this] { SendNextPaper(); });
    });
}

void TeacherController::UpdateVisions() {
    // Hiding every area first means that at most one is active afterwards.
    for (const auto& vision : alertVisions)
        if (auto* v = vision.get()) v->gameObject().SetActive(false);
    if (skin_ == "Look") return;
    int shown = -1;
    switch (tSkin) {
        case ETeacherSkin::Front: shown = 2; break;
        case ETeacherSkin::Back: shown = 3; break;
        case ETeacherSkin::Give: {
            auto* spine = spineController.get();
            shown = spine && spine->FacingDirection() == Direction::Right ? 1 : 0;
            break;
        }
        case ETeacherSkin::Look: break;
    }
    if (auto* v = Vision(shown)) v->gameObject().SetActive(true);
}

void TeacherController::OnVisionStay(engine::Collider2D&) {
    auto* model = ExamModel();
    if (!model) return;
    if (model->AdamState.Value() == EAdamState::Sit) {
        alertCountdown = alertsTime;
        return;
    }
    // With alertsTime at 1 and a physics step of 0.02 s, about 50 callbacks bring this to zero.
    alertCountdown -= engine::Time::fixedDeltaTime();
    // The countdown keeps falling below zero while Adam stays in sight, so the state check stops
    // the command from being sent again at each step.
    if (alertCountdown <= 0.0f && model->TeacherState.Value() != ETeacherState::Scold)
        ModelViewControllerExtension::SendCommand(*this, Command::ChangeTeacherStateCommand(ETeacherState::Scold));
}

void TeacherController::OnVisionExit(engine::Collider2D&) { alertCountdown = alertsTime; }

void TeacherController::OnTeacherStateChanged(ETeacherState state) {
    if (CheckedEnum(state, 6, "teacherState") != ETeacherState::Scold) return;
    // A scold can come at any stage of the chain. A step left pending would carry the hand-out on,
    // so the three timers and the walk are all stopped.
    Cancel(lookTimer);
    walkTween.Kill();
    Cancel(handOverTimer);
    Cancel(nextPaperTimer);
    if (auto* swing = idleSwingControl.get()) swing->FadeIn(0.2f, 0.0f);
    if (auto* scale = idleScaleControl.get()) scale->FadeIn(0.2f, 0.0f);
    if (auto* mark = surpriseVfxControl.get()) mark->Show();
    if (auto* line = teacherVisionLineControl.get()) line->ShowLine();
    Play("Idle");
}

void TeacherController::Update() {
    auto* model = ExamModel();
    if (!model || model->TeacherState.Value() != ETeacherState::Scold) {
        if (auto* line = teacherVisionLineControl.get()) line->HideLine();
        return;
    }
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActor<FinalEndsMainActorController>() : nullptr;
    if (!adam) return;
    const engine::Vector3 me = Body().position(), him = adam->transform().position();
    // Equal heights count as front. SetSkin is used instead of TakeSkin because the angry looks
    // have no ETeacherSkin value; tSkin and the sight area stay as they were.
    SetSkin(me.y >= him.y ? "AngryFront" : "AngryBack");
    if (auto* spine = spineController.get()) {
        const Direction facing = me.x > him.x ? Direction::Right : Direction::Left;
        if (spine->FacingDirection() != facing) spine->SetFaceDirection(facing);
        // The clip is kept running rather than restarted every frame: the pose would freeze.
        if (!spine->CurrentState() || *spine->CurrentState() != "Idle") Play("Idle");
    }
}

}  // namespace Codes::Levels::L015::Container::ViewController
