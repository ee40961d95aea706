/*
 * Turns a pointer, the level's model and the game's flow into what one character does. Each frame
 * Update reads the pointer's place into a cursor mode, and PerformInteraction acts on that mode
 * when a press comes. State is changed by sending commands; the model's subscriptions, made in
 * InitActor, then bring the change back to handlers that pick clips, skins, speeds and input
 * locks. So a press on the floor runs MoveTo, Moving, the agent's answer in OnWalkEnded and Idle
 * again. Navigation and teleports act on the body, while walk-ins and bounces tween the skeleton
 * beneath it. The walk's callback, the doorway flag and the knock's sequence are shared, and
 * whatever interrupts a walk or a knock has to clear them.
 */
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"

#include "Codes/Levels/L060/Container/Interaction/SwitchAreaInteractable.h"
#include "engine/navigation/NavObstacle2D.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060 {

using Container::Direction;
using Container::EAdamState;
using Container::EArea;
using Container::ESpamState;
using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Mode = WaitRestroomMainActorController::ECursorMode;

namespace {
// Serves three waits: Idle's delay before input, the pause before the pointer shows in the
// introduction, and the glide's length when there is no model.
constexpr float kTransitionDuration = 0.5f;
constexpr float kWalkInSeconds = 6.0f;
// Local x under the body. InitActor puts the skeleton here already, so it stands off to the left
// until the introduction walks it in.
constexpr float kWalkInStartX = -35.0f;
void L060Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
using SpineDirection = Common::Characters::Spine::SpineBaseController::Direction;
}  // namespace

// Null when there is no spine controller, so callers test it. Tweens on this transform are local
// to the body and do not disturb navigation.
engine::Transform* WaitRestroomMainActorController::Skeleton() {
    auto* spine = spineBaseController.get();
    return spine ? &spine->transform() : nullptr;
}

// Switches only the animation component; the object stays active, and its transform can still be
// moved and tweened while he is hidden.
void WaitRestroomMainActorController::ShowSkeleton(bool on) {
    if (auto* spine = spineBaseController.get())
        if (auto* animation = spine->skeletonAnimation.get()) animation->SetEnabled(on);
}

// Every clip of his plays on track 0, looping, blended, restarted even when it is playing.
void WaitRestroomMainActorController::PlayClip(const std::string& clip, float timeScale) {
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(clip, timeScale, true, false, true);
}

// Changes the pace of the clip that is running, where PlayClip would restart it from the
// beginning.
void WaitRestroomMainActorController::SetPlaybackSpeed(float speed) {
    if (auto* spine = spineBaseController.get())
        if (auto* animation = spine->skeletonAnimation.get()) animation->timeScale = speed;
}

// With no live model he counts as Idle, so ModeFor goes on to judge the pointer's place instead of
// answering Wait.
EAdamState WaitRestroomMainActorController::State() const {
    auto* m = Container::WaitForPoopContainer::LiveModel();
    return m ? m->AdamState.Value() : EAdamState::Idle;
}

ESpamState WaitRestroomMainActorController::Spam() const {
    auto* m = Container::WaitForPoopContainer::LiveModel();
    return m ? m->SpamState.Value() : ESpamState::Normal;
}

void WaitRestroomMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // Going by way of IInputMoveActor selects the IGameInputActor base that lies beneath it, and
    // that base's pointer is what gets registered.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(false);
    // The cone stays active but fully clear, so PlayPoopSequence only has to fade its alpha, from
    // 0 to 1 and back.
    if (auto* cone = poopLightCone.get()) {
        auto c = cone->color();
        c.a = 0;
        cone->SetColor(c);
    }
    // One point for the body and one for the pointer; LateUpdate writes indices 0 and 1, so the
    // count must be 2 before it runs.
    if (auto* line = dottedLine.get()) {
        line->SetPositionCount(2);
        line->gameObject().SetActive(false);
    }
    ShowPointer(false);
    if (auto* figure = Skeleton()) figure->SetLocalPosition({kWalkInStartX, figure->localPosition().y, figure->localPosition().z});
    if (!spineBaseController) D::Warning("L060: Adam has no skeleton; his skins and clips are not shown");
    // A subscription can deliver its present value at once and so run its handler inside this
    // call. The skeleton's place, the cone and the pointer are therefore set up above.
    auto* model = Container::WaitForPoopContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->SpamState.Subscribe(*this, [this](ESpamState s) { OnSpamStateChanged(s); });
    // The skeleton turns here in answer to AdamFacing, so code that wants him turned sends
    // ChangeAdamFacingCommand. OnEndEnter is the exception and turns the spine directly.
    model->AdamFacing.Subscribe(*this, [this](Direction d) {
        if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(d == Direction::Left ? SpineDirection::Left : SpineDirection::Right);
    });
    cursorMode.Subscribe(*this, [this](Mode m) { OnCursorModeChanged(m); });
    Listen<Container::Event::NotifyMoveToInteractableArgs>(*this, [this](const Container::Event::NotifyMoveToInteractableArgs& a) {
        // Before the walk: one that fails at once must find the passage begun, to end it.
        if (dynamic_cast<Container::Interaction::SwitchAreaInteractable*>(a.Callback)) isGoingToSwitchArea = true;
        MoveTo(a.TargetPosition, a.Callback);
    });
    model->CurrentArea.Subscribe(*this, [this](EArea a) { OnAreaChanged(a); });
    // A close-up holds Adam InPuzzle with his pointer off; its close sets him Idle (the input
    // comes back 0.5 s later). The None delivered at once changes nothing.
    model->CurrentPuzzle.Subscribe(*this, [this](Container::EPuzzleType p) {
        // Closing restores Idle only from InPuzzle. If the accident has set Poop while a close-up
        // was open, the close leaves Poop alone and the accident runs its course.
        if (p != Container::EPuzzleType::None) {
            Send<Command::ChangeAdamStateCommand>(EAdamState::InPuzzle);
            SwitchInputEnabled(false);
        } else if (Model() && Model()->AdamState.Value() == EAdamState::InPuzzle) {
            Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
        }
    });
    Listen<Container::Event::NotifyManFinishPoopingArgs>(*this, [this] { OnManFinishPooping(); });
    Listen<Container::Event::NotifySlipOnWaterArgs>(*this, [this](const Container::Event::NotifySlipOnWaterArgs& a) { OnSlipOnWater(a.IsSlipping); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// ---------------------------------------------------------------- every frame

void WaitRestroomMainActorController::Update() {
    // Has to come before the base's Update, which clamps to the range written here. The cursor
    // mode it reads is the one left by the frame before, so the pinning starts one Update after
    // UpdateCursorMode chose Wait.
    UpdateCursorRange();
    AbstractHandMainActorController::Update();  // clamps the pointer
    UpdateCursorMode();
    UpdateEdgeClicking();
    UpdateHeadLook();
    UpdateFacing();
}

// Works only while the link is in Override; in Follow the clip owns the head. With ranges of -10
// to 10 degrees and -0.1 to 0.1, a pointer a quarter of the way up gives t = 0.25, an angle of 10
// - 0.25 * 20 = 5 and a local x of -0.05.
void WaitRestroomMainActorController::UpdateHeadLook() {
    auto* link = headOverride.get();
    engine::Transform* head = link ? &link->transform() : nullptr;
    const float span = cursorRangeY.y - cursorRangeY.x;
    if (!head || !headLookOn || link->mode() != engine::SkeletonBoneLinkMode::Override) return;
    // Written as a negated "greater than" so that a NaN span is caught here too, before the
    // division below.
    if (!(std::fabs(span) > 1e-6f)) {
        if (!warnedFlatRange_) D::Err("L060: the pointer's viewport corners have no height; Adam's head keeps still");
        warnedFlatRange_ = true;
        return;
    }
    const float t = (transform().localPosition().y - cursorRangeY.x) / span;
    const float lo = headRotationRangeZ.x, hi = headRotationRangeZ.y;
    // std::clamp needs its lower bound first, so the bounds are sorted; a range entered as (10,
    // -10) in the scene still works and just tilts the other way.
    const float angle = std::clamp(hi - t * (hi - lo), std::min(lo, hi), std::max(lo, hi));
    // The object's turn in the follower's frame reaches the bone mirrored when the skeleton is
    // turned round (its x scale), so it is given mirrored then: the bone's own turn is `angle`.
    const auto* skeleton = spineBaseController ? spineBaseController->skeletonAnimation.get() : nullptr;
    // A flip on one axis makes the product negative and reverses the sense of rotation. A flip on
    // both is a half turn, the product is positive and the angle is passed on as it is.
    const bool mirrored = skeleton && skeleton->scaleX() * skeleton->scaleY() < 0;
    const auto e = head->localEulerAngles();
    head->SetLocalEulerAngles({e.x, e.y, mirrored ? -angle : angle});
    const auto p = head->localPosition();
    head->SetLocalPosition({headMoveRangeX.x + t * (headMoveRangeX.y - headMoveRangeX.x), p.y, p.z});
}

// In Wait the range shrinks to a single point, the anchor seen from the body, recomputed each
// frame. As the body walks 3 units right, an unscaled body sees the anchor 3 units further left,
// so the clamped pointer stays still in the world.
void WaitRestroomMainActorController::UpdateCursorRange() {
    auto* body = BodyRoot();
    if (!body) return;
    if (cursorMode.Value() == Mode::Wait) {
        const engine::Vector3 local = body->InverseTransformPoint(cursorAnchor);
        screenXRange = {local.x, local.x};
        screenYRange = {local.y, local.y};
        return;
    }
    if (auto* camera = mainCamera.get()) {
        const engine::Vector3 bl = body->InverseTransformPoint(camera->ViewportToWorldPoint(bottomLeftViewportPosition));
        const engine::Vector3 tr = body->InverseTransformPoint(camera->ViewportToWorldPoint(topRightViewportPosition));
        screenXRange = {bl.x, tr.x};
        screenYRange = {bl.y, tr.y};
        // Kept apart from screenYRange, which has no height during Wait. UpdateHeadLook divides by
        // this span and so still has the last real one while he walks.
        cursorRangeY = {bl.y, tr.y};
    }
    // Reached only outside Wait, so when Wait begins the anchor holds the last place where the
    // pointer was free.
    cursorAnchor = transform().position();
}

// The order decides overlaps. A doorway has an obstacle of its own, so it must be tested before
// the floor or it would read as NoWalk; likewise an interactable standing on an obstacle can still
// be touched.
Mode WaitRestroomMainActorController::ModeFor(EAdamState state, bool overInteractable, bool onWalkableFloor, bool overDoorway) const {
    if (state != EAdamState::Idle) return Mode::Wait;
    if (overDoorway) return Mode::FootStep;
    if (overInteractable) return Mode::Interaction;
    if (!onWalkableFloor) return Mode::NoWalk;
    return Mode::Walk;
}

void WaitRestroomMainActorController::UpdateCursorMode() {
    const auto* actor = interactableActor.get();
    const auto* detector = triggerAreaDetector.get();
    // Without a detector the floor counts as walkable and no doorway is found, so presses still
    // walk him.
    const bool onFloor = !detector || !detector->IsInNoWalkZone();
    const bool overDoorway = detector && detector->IsInAreaSwitch();
    cursorMode.SetValue(ModeFor(State(), actor && actor->InteractableItemsCount() > 0, onFloor, overDoorway));
    if (cursorMode.Value() == Mode::Wait)
        if (auto* i = icon.get()) {
            auto e = i->localEulerAngles();
            // 50 degrees a second whatever the frame rate: a 0.02 s frame adds 1 degree.
            // OnCursorModeChanged sets the turn back to 0.
            i->SetLocalEulerAngles({e.x, e.y, e.z + engine::Time::deltaTime() * 50.0f});
        }
}

// With the limit at 3, four presses at 0, 0.2, 0.4 and 0.6 s of walking leave about 4 - 0.6 = 3.4,
// which drops the meter. The test is strict, so three presses cannot. Dropping leads to Poop,
// which is not Moving, and the next frame clears the counter.
void WaitRestroomMainActorController::UpdateEdgeClicking() {
    if (edgeSpamClickingCounter > 0.0f) {
        if (State() == EAdamState::Moving)
            edgeSpamClickingCounter -= engine::Time::deltaTime();
        else
            edgeSpamClickingCounter = 0.0f;
    }
    if (Spam() == ESpamState::OnEdge && !isGoingToSwitchArea && edgeSpamClickingCounter > edgeSpamMaxClicking)
        Send<Command::ChangeSpamStateCommand>(ESpamState::Dropped);
}

void WaitRestroomMainActorController::UpdateFacing() {
    auto* model = Model();
    if (!model) return;
    const Direction facing = model->AdamFacing.Value();
    // Between -5 and 5 he keeps the facing he has, so a pointer moving about near his body does
    // not make him flip. At x = 3 a left-facing Adam stays left; at x = 6 he turns right.
    if (model->AdamState.Value() == EAdamState::Idle) {
        const float x = transform().localPosition().x;
        if (x > 5.0f && facing == Direction::Left) Send<Command::ChangeAdamFacingCommand>(Direction::Right);
        if (x < -5.0f && facing == Direction::Right) Send<Command::ChangeAdamFacingCommand>(Direction::Left);
    } else if (model->AdamState.Value() == EAdamState::Moving) {
        if (auto* agent = polyNavAgent.get()) {
            // Follows the path's present direction, which can differ from the facing MoveTo chose
            // when the way leads round an obstacle. A purely vertical stretch gives dx = 0 and
            // leaves him as he is.
            const float dx = agent->movingDirection().x;
            if (dx > 0) Send<Command::ChangeAdamFacingCommand>(Direction::Right);
            if (dx < 0) Send<Command::ChangeAdamFacingCommand>(Direction::Left);
        }
    }
}

void WaitRestroomMainActorController::LateUpdate() {
    auto* line = dottedLine.get();
    auto* body = BodyRoot();
    // Once HideLineRenderer has run the line has no points, so indices 0 and 1 must not be written
    // any more.
    if (!line || !body || lineHiddenForGood) return;
    line->SetPosition(0, body->position());
    line->SetPosition(1, transform().position());
}

// ---------------------------------------------------------------- input

void WaitRestroomMainActorController::PerformMove(engine::Vector2 direction) { AbstractHandMainActorController::PerformMove(direction); }

void WaitRestroomMainActorController::PerformInteraction(bool pressed) {
    // Acts on the press alone; the release is ignored. The mode used is the one the last Update
    // chose, which is also the one the icon shows.
    if (!pressed) return;
    switch (cursorMode.Value()) {
        case Mode::Walk:
            MoveTo(transform().position(), nullptr);
            PlayClickFeedback(true);
            break;
        case Mode::NoWalk: PlayClickFeedback(false); break;
        case Mode::Interaction:
        case Mode::FootStep:
            PlayClickFeedback(true);
            // No walk is started here. A walk to an interactable begins in the
            // NotifyMoveToInteractableArgs listener, which hands MoveTo the target and the
            // callback.
            if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
            break;
        case Mode::Wait:
            PlayClickFeedback(false);
            // Reachable during a walk because Moving leaves input on. The shake is sent in
            // whatever state made the pointer wait, but the count lasts only while he is Moving.
            if (Spam() == ESpamState::OnEdge) {
                Send<Command::ShakeSpamCommand>();
                if (!isGoingToSwitchArea) edgeSpamClickingCounter += 1.0f;
            }
            break;
    }
}

void WaitRestroomMainActorController::PlayClickFeedback(bool punch) {
    auto* i = icon.get();
    if (!i) return;
    // A punch or shake cut off halfway leaves the icon displaced or shrunk, and the next one would
    // take that as its rest pose. Hence the kill and the reset before a new one starts; rotation
    // is left to the sand clock.
    tween::Kill(*i);
    i->SetLocalPosition({0, 0, 0});
    i->SetLocalScale({1, 1, 1});
    auto reset = [i] {
        i->SetLocalPosition({0, 0, 0});
        i->SetLocalScale({1, 1, 1});
    };
    if (punch)
        tween::PunchScale(*i, {-0.2f, -0.2f, 0}, 0.5f, 10, 1.0f).OnComplete(*this, reset);
    else
        tween::ShakePosition(*i, 0.5f, engine::Vector3{0.2f, 0.2f, 0.2f}, {.vibrato = 30}).OnComplete(*this, reset);
}

// ---------------------------------------------------------------- walks

void WaitRestroomMainActorController::MoveTo(const engine::Vector3& target, Interface::IPolyNavCallback* callback) {
    // Pressing the same target again must not count as giving it up: for a doorway that would
    // cancel the very passage the listener has just begun.
    if (walkCallback_ != callback) DropWalkCallback();  // the earlier walk ends short of its goal
    walkCallback_ = callback;
    // Callback and Moving are both set before the agent is asked, because a walk can fail at once.
    // Its Idle then comes last; in the other order he would be left Moving with no walk under way.
    Send<Command::ChangeAdamStateCommand>(EAdamState::Moving);
    // A target straight above or below the body counts as right.
    if (auto* body = BodyRoot())
        Send<Command::ChangeAdamFacingCommand>(target.x < body->position().x ? Direction::Left : Direction::Right);
    auto* agent = polyNavAgent.get();
    if (!agent) {
        D::Warning("L060: Adam has no navigation agent; he cannot walk");
        // Takes the same way out as an unreachable goal, so a doorway's passage is cancelled and
        // he returns to Idle.
        OnWalkEnded(false);
        return;
    }
    agent->SetDestination({target.x, target.y}, engine::LiveHandler<void(bool)>::Bind(this, [this](bool arrived) { OnWalkEnded(arrived); }));
}

void WaitRestroomMainActorController::OnWalkEnded(bool arrived) {
    if (arrived) {
        // The field is emptied before the call because the callback may start another walk through
        // MoveTo. Otherwise that walk would treat this finished one as cut short, and emptying it
        // afterwards would lose the new callback.
        Interface::IPolyNavCallback* callback = walkCallback_;
        walkCallback_ = nullptr;
        if (callback) {
            callback->InvokePolyNavCallback();
            // With a callback, Idle is not sent here: he stays Moving until the callback, or what
            // it sets off, chooses the next state.
            return;
        }
    } else {
        D::Info("L060: Adam cannot get there; he stands");
        DropWalkCallback();
    }
    Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
}

// A callback that is not a doorway is forgotten without being called. With no walk pending the
// cast gives null, so this may be called at any time.
void WaitRestroomMainActorController::DropWalkCallback() {
    Interface::IPolyNavCallback* callback = walkCallback_;
    walkCallback_ = nullptr;
    // A doorway that will not see him arrive puts its obstacle and wall pieces back, and presses
    // count again.
    if (auto* doorway = dynamic_cast<Container::Interaction::SwitchAreaInteractable*>(callback)) {
        isGoingToSwitchArea = false;
        doorway->CancelPassage();
    }
}

// ---------------------------------------------------------------- the model

void WaitRestroomMainActorController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Idle) RxTimerExtension::AttachRxTimer(*this, kTransitionDuration, [this] { SwitchInputEnabled(true); });
    // Something else took over (not the knock's own end): the knock's rest must not set Idle.
    // The head is his pointer's again too, or it would stay the clip's for good.
    if (state != EAdamState::Knocking && state != EAdamState::Idle && knockSequence_.IsActive()) {
        knockSequence_.Kill();
        if (auto* link = headOverride.get()) link->SetMode(engine::SkeletonBoneLinkMode::Override);
        headLookOn = true;
    }
    // Undoes the half pace that OnSpamStateChanged may have put on the running clip; a slower walk
    // asks for its own pace below.
    SetPlaybackSpeed(1.0f);
    auto* spine = spineBaseController.get();
    switch (state) {
        case EAdamState::Idle:
        case EAdamState::InPuzzle:
            // Also takes off the knocking or hallelujah skin, since those sequences end by setting
            // Idle and do not change the skin back themselves.
            if (spine) spine->SetSkin(diarrheaSkin);
            PlayClip(idleAnimation);
            break;
        case EAdamState::Moving:
            if (spine) spine->SetSkin(diarrheaSkin);
            // Half pace matches the default speeds, 2.5 against 5, so the steps keep to the ground
            // he covers. Changing one calls for changing the other.
            PlayClip(walkAnimation, Spam() == ESpamState::OnEdge ? 0.5f : 1.0f);
            break;
        case EAdamState::Knocking: PlayKnockSequence(); break;
        case EAdamState::Poop: PlayPoopSequence(); break;
        case EAdamState::SlipWater:
            ShowSkeleton(false);
            StopAndLockInput();
            break;
        case EAdamState::AreaSwitch: break;
    }
}

void WaitRestroomMainActorController::PlayKnockSequence() {
    headLookOn = false;
    // In Follow the knocking clip can move the head; headLookOn goes off with it so that
    // UpdateHeadLook stays out. Both are restored together, at the second bounce or in
    // OnAdamStateChanged.
    if (auto* link = headOverride.get()) link->SetMode(engine::SkeletonBoneLinkMode::Follow);
    PlayClip(idleAnimation);
    Send<Command::ChangeAdamFacingCommand>(Direction::Right);
    auto* figure = Skeleton();
    auto* model = Model();
    const float knock = model ? model->knockDuration : 1.5f;
    // Builds a short sequence that runs atStart and then punches the height, so a change of skin
    // or clip falls on the start of the bounce. The y scale is first put back to 1 so that bounces
    // do not add up. Without a figure an equal interval keeps the timing.
    auto bounce = [this, figure, knock](auto&& atStart) {
        auto seq = tween::NewSequence();
        seq.AppendCallback(*this, [this, figure, atStart] {
            if (figure) {
                auto s = figure->localScale();
                figure->SetLocalScale({s.x, 1.0f, s.z});
            }
            atStart();
        });
        if (figure)
            seq.Append(tween::PunchScale(*figure, {0, 0.05f, 0}, knock * 0.15f, 10, 1.0f));
        else
            seq.AppendInterval(knock * 0.15f);
        return seq;
    };
    if (knockSequence_.IsActive()) knockSequence_.Kill();
    auto seq = tween::NewSequence();
    // Kept so that OnAdamStateChanged can end it. Its parts are 0.15 + 0.7 + 0.15 of knockDuration
    // after a 0.2 s lead, 1.7 s in all for a duration of 1.5.
    knockSequence_ = seq;
    seq.AppendInterval(0.2f);
    seq.Append(bounce([this] {
        if (auto* spine = spineBaseController.get()) spine->SetSkin(knockDoorSkin);
        PlayClip(knockingAnimation);
    }));
    seq.AppendInterval(knock * 0.7f);
    seq.Append(bounce([this] {
        Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
        if (auto* link = headOverride.get()) link->SetMode(engine::SkeletonBoneLinkMode::Override);
        headLookOn = true;
    }));
    seq.SetTarget(*this);
}

// Runs from inside the change to Poop. Locking input also drops a walk under way, so a doorway he
// was heading for is released before the long wait.
void WaitRestroomMainActorController::PlayPoopSequence() {
    AudioKit::PlaySound(SoundEvent::L060_Poop_Accident, EAudioPlayerType::Music);
    AudioKit::PlaySound(SoundEvent::L060_Music_Hallelujah, EAudioPlayerType::Music);
    D::Info("L060: Adam could not hold it");
    StopAndLockInput();
    // Held at 0 until the timer below restores it. The Dropped meter that leads here sets no speed
    // of its own in OnSpamStateChanged.
    if (auto* agent = polyNavAgent.get()) agent->SetMaxSpeed(0.0f);
    PlayClip(idleAnimation);
    if (auto* spine = spineBaseController.get()) spine->SetSkin(hallelujahSkin);
    if (auto* figure = Skeleton()) tween::PunchScale(*figure, {0, 0.05f, 0}, 0.2f, 10, 1.0f);
    if (auto* cone = poopLightCone.get()) tween::Fade(*cone, 1.0f, 0.5f);
    if (auto* confetti = confettiBurstParticle.get()) confetti->gameObject().SetActive(true);
    auto* model = Model();
    const float duration = model ? model->poopDuration : 18.0f;
    RxTimerExtension::AttachRxTimer(*this, duration, [this] {
        AudioKit::PlaySound(SoundEvent::L060_Music_Restroom, EAudioPlayerType::Music);
        // Its Idle brings the ordinary skin and clip back through OnAdamStateChanged, so neither
        // is set here.
        ResumeControl();
        if (auto* agent = polyNavAgent.get()) agent->SetMaxSpeed(normalWalkingSpeed);
        if (auto* figure = Skeleton()) tween::PunchScale(*figure, {0, 0.05f, 0}, 0.2f, 10, 1.0f);
        if (auto* cone = poopLightCone.get()) tween::Fade(*cone, 0.0f, 0.5f);
    });
}

void WaitRestroomMainActorController::OnSpamStateChanged(ESpamState state) {
    if (state == ESpamState::Dropped) {
        Send<Command::ChangeAdamStateCommand>(EAdamState::Poop);
        RxTimerExtension::AttachRxTimer(*this, 1.5f, [] { Common::Kit::UnlockAchievement("L060_A2"); });
    }
    auto* agent = polyNavAgent.get();
    if (!agent) return;
    if (state == ESpamState::OnEdge) {
        agent->SetMaxSpeed(slowWalkingSpeed);
        // Slows a walk that is already playing without restarting the clip. A walk begun later
        // gets its half pace from OnAdamStateChanged.
        if (State() == EAdamState::Moving) SetPlaybackSpeed(0.5f);
    }
    if (state == ESpamState::Normal) agent->SetMaxSpeed(normalWalkingSpeed);
}

void WaitRestroomMainActorController::OnCursorModeChanged(Mode mode) {
    // The mode icons are children of this transform, so the turn gathered by the sand clock would
    // leave the next icon tilted.
    if (auto* i = icon.get()) i->SetLocalEulerAngles({0, 0, 0});
    L060Show(walkIcon.get(), mode == Mode::Walk);
    L060Show(noWalkIcon.get(), mode == Mode::NoWalk);
    L060Show(sandClockIcon.get(), mode == Mode::Wait);
    L060Show(eyeIcon.get(), mode == Mode::Interaction);
    L060Show(footStepIcon.get(), mode == Mode::FootStep);
}

void WaitRestroomMainActorController::OnManFinishPooping() {
    auto* model = Model();
    // He is left undisturbed in the closet; only in the restroom does the man's finishing cut
    // short what Adam is doing.
    if (!model || model->CurrentArea.Value() != EArea::Restroom) return;
    // A close-up still open is closed first: Idle behind an open panel would leave it dead.
    if (model->CurrentPuzzle.Value() != Container::EPuzzleType::None) Send<Command::ChangePuzzleTypeCommand>(Container::EPuzzleType::None);
    // The agent is stopped before Idle is set, or his body would slide on under the idle clip.
    // Input comes back through Idle's timer.
    StopAndLockInput();
    Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
}

// Does not touch AdamState; the caller sets the state that goes with the stop.
void WaitRestroomMainActorController::StopAndLockInput() {
    ShowPointer(false);
    if (auto* agent = polyNavAgent.get()) agent->Stop();
    DropWalkCallback();
    SwitchInputEnabled(false);
}

// Switches input on at once instead of waiting for Idle's half second.
void WaitRestroomMainActorController::ResumeControl() {
    ShowPointer(true);
    Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
    SwitchInputEnabled(true);
}

void WaitRestroomMainActorController::OnSlipOnWater(bool slipping) {
    // Only the start is acted on; the end is announced from here, by the SlipOnWaterCommand with
    // false in done.
    if (!slipping) return;
    Send<Command::ChangeAdamStateCommand>(EAdamState::SlipWater);  // hides his skeleton and stops him
    auto* slip = slipOnWaterMovement.get();
    auto* model = Model();
    auto done = [this] {
        D::Info("L060: Adam is up again");
        Send<Command::SlipOnWaterCommand>(false);
        // Idle is set while the skeleton is still hidden, so he reappears in the idle clip and
        // skin and not in the walk he slipped from.
        ResumeControl();
        ShowSkeleton(true);
        if (auto* figure = Skeleton()) tween::PunchScale(*figure, {0, 0.05f, 0}, 0.2f, 10, 1.0f);
    };
    if (!slip) {
        D::Warning("L060: Adam has no slip to play; he gets up at once");
        done();
        return;
    }
    // done holds a bare this, so the callback asks this Ref first whether the actor still exists
    // when the slip ends.
    engine::Ref<WaitRestroomMainActorController> self(this);
    slip->SlipOnWater(model ? model->AdamFacing.Value() : Direction::Right, [self, done] {
        if (self) done();
    });
}

void WaitRestroomMainActorController::ShowPointer(bool on) {
    if (auto* i = icon.get()) i->gameObject().SetActive(on);
    // After HideLineRenderer the line stays off even when the pointer is shown again.
    if (auto* line = dottedLine.get()) line->gameObject().SetActive(on && !lineHiddenForGood);
}

void WaitRestroomMainActorController::HideLineRenderer() {
    lineHiddenForGood = true;
    if (auto* line = dottedLine.get()) {
        line->SetPositionCount(0);
        line->gameObject().SetActive(false);
    }
    if (auto* i = icon.get()) i->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- areas

void WaitRestroomMainActorController::OnAreaChanged(EArea area) {
    // lastArea starts as Restroom, so a Restroom delivered on subscribing plays no entry.
    if (area == lastArea) return;
    SwitchInputEnabled(false);
    ShowPointer(false);
    const bool toCloset = area == EArea::JanitorCloset;
    // The body has to be moved before PlayAreaEntry, which takes its new position as the pointer's
    // anchor.
    if (auto* body = BodyRoot()) body->SetLocalPosition(toCloset ? janitorClosetTeleportPosition : restroomTeleportPosition);
    Send<Command::ChangeAdamFacingCommand>(toCloset ? Direction::Right : Direction::Left);
    lastArea = area;
    PlayAreaEntry(toCloset);
}

void WaitRestroomMainActorController::PlayAreaEntry(bool toCloset) {
    // While the mode is Wait the pointer is pinned to the anchor; without this it would stay
    // behind at the place he left.
    if (auto* body = BodyRoot()) cursorAnchor = body->position();
    auto* model = Model();
    const float walk = model ? model->areaSwitchDuration : 2.0f;
    const float glide = model ? model->transitionDuration : kTransitionDuration;
    // He starts on the door's side: -10 for the closet, walking right, and +10 for the restroom,
    // walking left. Over the fallback 2 s that is 5 units a second, and 2.5 from the edge's 5
    // units, the same as the default walking speeds.
    const float offset = (Spam() == ESpamState::OnEdge ? 5.0f : 10.0f) * (toCloset ? -1.0f : 1.0f);
    D::Info(toCloset ? "L060: Adam enters the janitor closet" : "L060: Adam is back in the restroom");
    auto seq = tween::NewSequence();
    PlayClip(walkAnimation, Spam() == ESpamState::OnEdge ? 0.5f : 1.0f);
    if (auto* figure = Skeleton()) {
        // An earlier move or bounce still running on the skeleton would compete with the walk-in.
        tween::Kill(*figure);
        figure->SetLocalPosition({offset, figure->localPosition().y, figure->localPosition().z});
        seq.Append(tween::LocalMoveX(*figure, 0.0f, walk).SetEase(engine::Ease::Linear));
    } else {
        seq.AppendInterval(walk);
    }
    seq.AppendCallback(*this, [this] {
        // Set by hand so that UpdateCursorRange goes back to the camera's view; still in Wait, it
        // would pin the pointer to the anchor and work against the glide.
        cursorMode.SetValue(Mode::Walk);
        Send<Command::ChangeAdamStateCommand>(EAdamState::Idle);
    });
    seq.AppendInterval(0.1f);
    seq.AppendCallback(*this, [this, toCloset, glide] {
        ShowPointer(true);
        transform().SetLocalPosition({0, 0, transform().localPosition().z});
        tween::LocalMoveX(transform(), toCloset ? 10.0f : -10.0f, glide).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
            // Cleared only once the whole entry is over, so presses during the walk-in do not
            // count towards the drop either.
            isGoingToSwitchArea = false;
            SwitchInputEnabled(true);
        });
    });
    seq.SetTarget(*this);
}

// ---------------------------------------------------------------- the flow's states

void WaitRestroomMainActorController::OnIntroductionEnter() {
    auto* figure = Skeleton();
    if (!figure) return;
    figure->SetLocalPosition({kWalkInStartX, figure->localPosition().y, figure->localPosition().z});
    Send<Command::ChangeAdamFacingCommand>(Direction::Right);
    PlayClip(walkAnimation);
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMoveX(*figure, 0.0f, kWalkInSeconds).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] { PlayClip(idleAnimation); });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        auto* manager = Modules::GameManager::InstanceOrNull();
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Interaction,
                                                                      manager ? manager->GetCurrentFlow() : nullptr));
    });
    seq.AppendInterval(kTransitionDuration);
    seq.AppendCallback(*this, [this] {
        headLookOn = true;
        // Idle's timer may have switched input on by now. It is taken away again so the player
        // cannot act or pull at the pointer during the glide.
        SwitchInputEnabled(false);
        ShowPointer(true);
        transform().SetLocalPosition({0, 0, transform().localPosition().z});
        tween::LocalMoveX(transform(), 10.0f, 1.0f).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] { SwitchInputEnabled(true); });
    });
    seq.SetTarget(*this);
}

void WaitRestroomMainActorController::OnEndEnter() {
    // Only stops UpdateHeadLook; the link's mode is left as it is, so an overridden head keeps its
    // last pose.
    headLookOn = false;
    auto* figure = Skeleton();
    if (!figure) return;
    if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(SpineDirection::Left);
    const bool onEdge = Spam() == ESpamState::OnEdge;
    PlayClip(walkAnimation, onEdge ? 0.5f : 1.0f);
    // Twice the time goes with half the clip's pace, so his stride covers the same ground either
    // way.
    const float d = onEdge ? 3.0f : 1.5f;
    tween::LocalMove(*figure, {-2.0f, 1.16f, 0}, d).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { PlayClip(idleAnimation); });
}

// Called on entering and again on each step a contact lasts, so it only has to set flags; a
// collider may carry more than one of these components.
void ThirdPersonTriggerAreaDetector::Overlaps(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (go.GetComponent<engine::NavObstacle2D>()) isOnObstacle = true;
    if (go.GetComponent<Container::Interaction::SwitchAreaInteractable>()) isInAreaSwitch = true;
    if (go.GetComponent<engine::NavMap2D>()) isOutsideMap = false;
}

// The flags are not counters. Leaving one of two overlapping obstacles clears isOnObstacle, and
// the other's next stay contact sets it again, so it can read false for a moment between the two.
void ThirdPersonTriggerAreaDetector::OnTriggerExit2D(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (go.GetComponent<engine::NavObstacle2D>()) isOnObstacle = false;
    if (go.GetComponent<Container::Interaction::SwitchAreaInteractable>()) isInAreaSwitch = false;
    if (go.GetComponent<engine::NavMap2D>()) isOutsideMap = true;
}

}  // namespace Codes::Levels::L060
