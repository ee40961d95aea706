/*
 * Drives the doctor, the drip, the bed, the first-person view and the burger cart, which work
 * together through the shared model and events instead of calling each other. The doctor advances
 * the errand himself: the end of each walk sends the next DoctorState, and his arrival at the
 * stand or the cart raises the event that swaps a bag or places a burger. A change of mattress
 * level pauses the drip while the bed and the view react after matching delays. Trying to go
 * beyond Level1 shakes the bed and the view, and may drop the level back to Level4.
 */
#include "Codes/Levels/L099/Container/ViewController/HospitalControllers.h"

#include <cmath>
#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L099::Container::ViewController {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Command::ChangeDoctorStateCommand;
using Direction = SpineBaseController::Direction;

namespace {
Model::HospitalizedModel* LiveModel() { return HospitalizedContainer::LiveModel(); }
// The value used without a model equals the model's own default, as do the other fallback times
// below, so the animations keep their timing.
float TransitionDelay() { return LiveModel() ? LiveModel()->TransitionDelay : 1.0f; }
}  // namespace

// ---- the doctor

void DoctorController::Start() {
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateSortingLayer(); });
    // The doctor does not follow DoctorState until OnInteractionEnter runs; until then only his
    // sorting check is active.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void DoctorController::OnInteractionEnter() {
    // Must come before the subscription below, which reports the current state at once: for None
    // the doctor is placed at startPosition.
    startPosition = transform().position();
    // Cleared so that entering again does not append a second copy of each route. The points are
    // stored as world positions, so markers that move afterwards do not change the route.
    ivDripPath.clear();
    leavePath.clear();
    for (const auto& p : ratePainToIvDripPoints)
        if (p.get()) ivDripPath.push_back(p->position());
    for (const auto& p : ivDripToLeavePoints)
        if (p.get()) leavePath.push_back(p->position());
    HospitalizedContainer::StartingModel()->DoctorState.Subscribe(*this, [this](EDoctorState s) { OnDoctorStateChanged(s); });
}

void DoctorController::Play(const char* clip) {
    if (auto* spine = spineController.get(); spine && spine->skeletonAnimation.get()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void DoctorController::Face(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void DoctorController::Skin(const char* skin) {
    if (auto* spine = spineController.get(); spine && spine->skeletonAnimation.get()) spine->SetSkin(skin);
}

void DoctorController::OnDoctorStateChanged(EDoctorState state) {
    // Without a ratePainPoint the doctor's own x is used, so Coming has no distance to walk.
    const float ratePainX = ratePainPoint.get() ? ratePainPoint->position().x : transform().position().x;
    switch (state) {
        case EDoctorState::None:
            Face(false);
            Play(kIdle);
            transform().SetPosition(startPosition);
            break;
        case EDoctorState::Coming:
            Play(kWalk);
            // With SetSpeedBased the third argument is a speed, not a duration: 6 units at a
            // moveSpeed of 3 take 2 seconds.
            tween::MoveX(transform(), ratePainX, moveSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete(*this, [this] { Send<ChangeDoctorStateCommand>(EDoctorState::RatePain); });
            break;
        // No follow-up is sent from here; the doctor stands and waits until something else changes
        // DoctorState.
        case EDoctorState::RatePain:
            Skin(kSkinBoard);
            Play(kIdleBoard);
            Face(false);
            break;
        case EDoctorState::RefillBagMedium:
        case EDoctorState::RefillBagBig:
            Skin(kSkinFront);
            Play(kWalk);
            // The state is captured so that the arrival can tell the drip which of the two bags to
            // show.
            FollowPath(ivDripPath, [this, state] { ArriveAtIvStand(state); });
            break;
        case EDoctorState::Leaving:
            Skin(kSkinFront);
            Play(kWalk);
            // The way out depends on the text of the previous state's name: if it contains kRefill
            // he leaves along leavePath, otherwise straight along x. Renaming the enum's values
            // can therefore change the route.
            if (std::string_view(EngineEnumName(previousState)).find(kRefill) != std::string_view::npos) {
                FollowPath(leavePath, [this] { Send<ChangeDoctorStateCommand>(EDoctorState::None); });
            } else {
                Face(true);
                tween::MoveX(transform(), startPosition.x, moveSpeed)
                    .SetSpeedBased()
                    .SetEase(engine::Ease::Linear)
                    .OnComplete(*this, [this] { Send<ChangeDoctorStateCommand>(EDoctorState::None); });
            }
            break;
        case EDoctorState::BringBurger:
            BringBurger();
            break;
        default:
            return;
    }
    // Updated last, because Leaving above needs the state it came from. An unknown value returns
    // earlier and leaves previousState as it was.
    previousState = state;
}

void DoctorController::ArriveAtIvStand(EDoctorState state) {
    Skin(kSkinBack);
    Play(kRaiseArms);
    Face(false);
    // Both timers start on arrival: the bag is swapped after 1 second and the doctor leaves after
    // 2, so he stands for 1 second after the swap.
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this, state] {
        Play(kIdleBack);
        Send<Command::ReplaceBagCommand>(state);
    });
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { Send<ChangeDoctorStateCommand>(EDoctorState::Leaving); });
}

void DoctorController::BringBurger() {
    const float ratePainX = ratePainPoint.get() ? ratePainPoint->position().x : startPosition.x;
    // Time for one walk between the start and the rate-pain point: from x 8 to x 2 at speed 3 it
    // is 2 seconds. The three walks below each take d, so with the pauses of 1 and 1.5 seconds the
    // errand lasts 3d + 2.5, here 8.5 seconds.
    const float d = moveSpeed > 0 ? std::fabs(startPosition.x - ratePainX) / moveSpeed : 0.0f;
    // The cart stop is kBurgerOffset to the left of the rate-pain point, yet that walk still takes
    // d, so its pace differs a little from moveSpeed.
    const float cartX = ratePainX - kBurgerOffset;
    Face(true);
    Play(kWalk);
    Skin(kSkinFront);
    auto seq = tween::NewSequence();
    seq.Append(tween::MoveX(transform(), startPosition.x, d).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] { Face(false); });
    seq.AppendInterval(1.0f);
    seq.Append(tween::MoveX(transform(), cartX, d).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        Play(kIdleBack);
        Skin(kSkinBack);
        Send<Command::PlaceBurgerCommand>();
    });
    seq.AppendInterval(1.5f);
    seq.AppendCallback(*this, [this] {
        Face(true);
        Play(kWalk);
        Skin(kSkinFront);
    });
    seq.Append(tween::MoveX(transform(), startPosition.x, d).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        // Sent only after the walk back, so the drip, which drains only in None, stands still for
        // the whole errand.
        Send<ChangeDoctorStateCommand>(EDoctorState::None);
        Kit::UnlockAchievement("L099_A2");
    });
    seq.SetTarget(transform());
}

void DoctorController::FollowPath(const std::vector<engine::Vector3>& points, std::function<void()> onPathComplete) {
    auto seq = tween::NewSequence();
    // The whole route is built before the doctor moves, so from stands for where the previous leg
    // will end, not for where he is now.
    engine::Vector3 from = transform().position();
    for (const auto& to : points) {
        const bool right = to.x > from.x;
        seq.AppendCallback(*this, [this, right] { Face(right); });
        const float dx = to.x - from.x, dy = to.y - from.y;
        // Each leg gets its own duration to keep the pace even: dx 3 and dy 4 make 5 units, which
        // take 2 seconds at a moveSpeed of 2.5. Depth is not counted.
        const float duration = moveSpeed > 0 ? std::sqrt(dx * dx + dy * dy) / moveSpeed : 0.0f;
        seq.Append(tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear));
        from = to;
    }
    // Runs even when points is empty, so an errand without markers still moves on to its next
    // state.
    seq.AppendCallback(*this, [done = std::move(onPathComplete)] {
        if (done) done();
    });
    seq.SetTarget(transform());
}

void DoctorController::UpdateSortingLayer() {
    auto* group = sortingGroup.get();
    auto* point = doctorChangeSortingPoint.get();
    if (!group || !point) return;
    auto* model = LiveModel();
    if (!model) return;
    const EDoctorState s = model->DoctorState.Value();
    // The layer is changed only while walking; in the other states the doctor keeps the layer he
    // last had.
    if (s != EDoctorState::Coming && s != EDoctorState::RefillBagMedium && s != EDoctorState::RefillBagBig && s != EDoctorState::Leaving) return;
    const float y = transform().position().y, pivot = point->position().y;
    // Above the pivot he is drawn in the Background layer, below it in Overlay. At exactly the
    // same height the layer is left alone.
    const char* layer = y > pivot ? "Background" : (y < pivot ? "Overlay" : nullptr);
    if (layer && group->sortingLayerName() != layer) group->SetSortingLayerName(layer);
}

// ---- the IV drip

void IvGroupController::Start() {
    // The heights are read before the first drain, because OnReplaceBag later uses them as the
    // full size of each bag.
    if (auto* f = smallFill.get()) smallFullHeight = f->size().y;
    if (auto* f = mediumFill.get()) mediumFullHeight = f->size().y;
    if (auto* f = bigFill.get()) bigFullHeight = f->size().y;
    currentFill = smallFill;
    MorvLib::MVCContainer::Listen<Event::NotifyReplaceBagArgs>(*this, [this](const Event::NotifyReplaceBagArgs& a) { OnReplaceBag(a); });
    // The subscription reports the current level at once, so the drip begins paused and the first
    // drain waits for MattressChangePause, 2 + 2 x 1 = 4 seconds.
    HospitalizedContainer::StartingModel()->MattressLevel.Subscribe(*this, [this](EMattressLevel l) { OnMattressLevelChanged(l); });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { DrainIvBag(engine::Time::deltaTime()); });
}

void IvGroupController::SetFillHeight(engine::SpriteRenderer& fill, float height) { fill.SetSize({fill.size().x, height}); }

void IvGroupController::DrainIvBag(float deltaTime) {
    auto* fill = currentFill.get();
    auto* model = LiveModel();
    // An empty bag stops here too, so the End trigger below is sent once, in the frame where the
    // height reaches 0 or less, and not again until a refill.
    if (!fill || !model || fill->size().y <= 0 || model->DoctorState.Value() != EDoctorState::None || isDrainPaused) return;
    // One unit of height lasts kSecondsPerUnit seconds, whatever the frame rate.
    const float height = fill->size().y - deltaTime / kSecondsPerUnit;
    SetFillHeight(*fill, height);
    if (height > 0) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

void IvGroupController::OnReplaceBag(const Event::NotifyReplaceBagArgs& args) {
    engine::Transform* show = nullptr;
    engine::SpriteRenderer* fill = nullptr;
    float full = 0.0f;
    if (args.DoctorState == EDoctorState::RefillBagBig) {
        show = bigBagGroup.get();
        fill = bigFill.get();
        full = bigFullHeight;
    } else if (args.DoctorState == EDoctorState::RefillBagMedium) {
        show = mediumBagGroup.get();
        fill = mediumFill.get();
        full = mediumFullHeight;
    } else {
        // Other doctor states leave the bags and the fill as they are and unlock nothing.
        return;
    }
    for (auto* group : {smallBagGroup.get(), mediumBagGroup.get(), bigBagGroup.get()})
        if (group) group->gameObject().SetActive(group == show);
    if (show) tween::PunchScale(*show, {0.05f, 0.05f, 0.05f}, 0.2f, 10, 1.0f);
    if (fill) {
        // The fill is restored to full before it becomes the one that drains, so a bag emptied
        // earlier can be used again.
        SetFillHeight(*fill, full);
        currentFill = fill;
    }
    Kit::UnlockAchievement("L099_A1");
}

void IvGroupController::OnMattressLevelChanged(EMattressLevel) {
    // Drops the running timer so that the pause counts from the latest change. With changes at 0
    // and 3 seconds the drip resumes at 7; the first timer would have ended the pause at 4.
    if (hasResumeTimer) resumeTimer.DisposableTimer.Dispose();
    isDrainPaused = true;
    auto* model = LiveModel();
    resumeTimer = RxTimerExtension::AttachRxTimer(*this, model ? model->MattressChangePause() : 4.0f, [this] {
        isDrainPaused = false;
        hasResumeTimer = false;
    });
    hasResumeTimer = true;
}

// ---- the bed

const char* BedGroupController::SkinOf(EMattressLevel level) {
    switch (level) {
        case EMattressLevel::Level1: return "AdamOld_MattressUp1";
        case EMattressLevel::Level2: return "AdamOld_MattressUp2";
        case EMattressLevel::Level3: return "AdamOld_MattressUp3";
        case EMattressLevel::Level4: return "AdamOld_MattressUp4";
    }
    // A value outside the four levels gives null, on which ShowMattressLevel changes nothing.
    return nullptr;
}

void BedGroupController::Start() {
    // Kept as the rest position that the wobble starts from and that a collapse restores.
    if (auto* m = level1Mattress.get()) level1MattressX = m->localPosition().x;
    // The order must follow the values of EMattressLevel, because ShowMattressLevel uses the level
    // as an index.
    mattresses = {level1Mattress, level2Mattress, level3Mattress, level4Mattress};
    // Shown directly, since the first report of the subscription below takes effect only after
    // TransitionDelay.
    ShowMattressLevel(EMattressLevel::Level4);
    HospitalizedContainer::StartingModel()->MattressLevel.Subscribe(*this, [this](EMattressLevel l) { OnMattressLevelChanged(l); });
    MorvLib::MVCContainer::Listen<Event::NotifyTryBeyondMattressLevelArgs>(*this, [this] { OnTryBeyondMattressLevel(); });
}

void BedGroupController::ShowMattressLevel(EMattressLevel level) {
    const char* skin = SkinOf(level);
    const auto index = static_cast<size_t>(level);
    if (!skin || index >= mattresses.size()) return;
    if (auto* spine = spineController.get(); spine && spine->skeletonAnimation.get()) spine->SetSkin(skin);
    ShowOnlyMattress(mattresses[index].get());
}

void BedGroupController::ShowOnlyMattress(const engine::Transform* mattress) {
    for (const auto& m : mattresses)
        if (auto* t = m.get()) t->gameObject().SetActive(t == mattress);
}

void BedGroupController::OnMattressLevelChanged(EMattressLevel level) {
    // Going straight from Level1 to Level4 is the collapse. Other changes swap the mattress after
    // TransitionDelay, by default 1 second, when the view starts to move.
    if (level == EMattressLevel::Level4 && previousMattressLevel == EMattressLevel::Level1) {
        Kit::UnlockAchievement("L099_A0");
        // A wobble cut short can leave the mattress off its place, so its x is put back after the
        // kill.
        if (hasWobble) wobbleSequence.Kill();
        hasWobble = false;
        if (auto* m = level1Mattress.get()) {
            auto p = m->localPosition();
            m->SetLocalPosition({level1MattressX, p.y, p.z});
        }
        auto* model = LiveModel();
        // The swap comes at half of the collapse time, 0.3 of 0.6 seconds, and the punch in
        // PlayCollapse fills the other half.
        RxTimerExtension::AttachRxTimer(*this, (model ? model->MattressCollapseTime : 0.6f) * 0.5f, [this] { PlayCollapse(); });
    } else {
        RxTimerExtension::AttachRxTimer(*this, TransitionDelay(), [this, level] { ShowMattressLevel(level); });
    }
    previousMattressLevel = level;
}

void BedGroupController::OnTryBeyondMattressLevel() {
    auto* model = LiveModel();
    auto* m = level1Mattress.get();
    // The view hears the same event and may send Level4. If it went first, this test keeps the
    // wobble from starting; if the bed went first, OnMattressLevelChanged kills the wobble.
    if (!model || !m || model->MattressLevel.Value() != EMattressLevel::Level1) return;
    wobbleSequence = tween::NewSequence();
    // Both targets are measured from the stored rest x, so repeated attempts do not shift the
    // mattress.
    wobbleSequence.Append(tween::LocalMoveX(*m, level1MattressX + 0.1f, 0.1f));
    wobbleSequence.Append(tween::LocalMoveX(*m, level1MattressX, 0.1f));
    wobbleSequence.SetTarget(*m);
    hasWobble = true;
}

void BedGroupController::PlayCollapse() {
    ShowMattressLevel(EMattressLevel::Level4);
    auto* model = LiveModel();
    const float d = (model ? model->MattressCollapseTime : 0.6f) * 0.5f;
    auto punch = [this, d](engine::Transform* t, float strength) {
        if (!t) return;
        // The punch starts from the present scale, so it is set to one first and again at the end;
        // otherwise a punch that interrupts another could leave a lasting distortion.
        t->SetLocalScale(engine::Vector3::one());
        tween::PunchScale(*t, {strength, strength, strength}, d, 10, 1.0f).OnComplete(*this, [t] { t->SetLocalScale(engine::Vector3::one()); });
    };
    punch(level4Mattress.get(), 0.2f);
    auto* spine = spineController.get();
    punch(spine && spine->skeletonAnimation.get() ? &spine->skeletonAnimation->transform() : nullptr, 0.1f);
}

// ---- the first-person background

FirstPersonBackgroundController::FirstPersonBackgroundController() : drawChance([] { return engine::Random::Range(0.0f, 1.0f); }) {}

void FirstPersonBackgroundController::Start() {
    auto* model = HospitalizedContainer::StartingModel();
    model->MattressLevel.Subscribe(*this, [this](EMattressLevel l) { OnMattressLevelChanged(l); });
    // Skips the value reported on subscribing, so the screen does not play its switch animation
    // when the level starts.
    model->TvChannel.Skip(1).Subscribe(*this, [this](ETvChannel c) { OnTvChannelChanged(c); });
    model->DoctorState.Subscribe(*this, [this](EDoctorState s) { OnDoctorStateChanged(s); });
    MorvLib::MVCContainer::Listen<Event::NotifyTryBeyondMattressLevelArgs>(*this, [this] { OnTryBeyondMattressLevel(); });
    auto p = transform().localPosition();
    // Places the view at Level4 at once; the move started by the first mattress report then has no
    // distance to cover in a fresh model.
    transform().SetLocalPosition({p.x, mattressLevel4Y, p.z});
}

float FirstPersonBackgroundController::LevelY(EMattressLevel level) const {
    switch (level) {
        case EMattressLevel::Level1: return mattressLevel1Y;
        case EMattressLevel::Level2: return mattressLevel2Y;
        case EMattressLevel::Level3: return mattressLevel3Y;
        case EMattressLevel::Level4: return mattressLevel4Y;
    }
    throw std::out_of_range("mattressLevel");
}

void FirstPersonBackgroundController::MoveToMattressLevel(EMattressLevel level) {
    auto* model = LiveModel();
    // With the 1 second delay before it, the move ends 3 seconds after the change, 1 second before
    // the drip resumes.
    tween::LocalMoveY(transform(), LevelY(level), model ? model->MattressMoveTime : 2.0f).SetEase(engine::Ease::InOutSine);
}

void FirstPersonBackgroundController::ShowTvContent(ETvChannel channel) {
    // The entries of tvContents must follow the order of ETvChannel, because the channel's value
    // is compared with the index.
    for (size_t i = 0; i < tvContents.size(); ++i)
        if (auto* t = tvContents[i].get()) t->gameObject().SetActive(i == static_cast<size_t>(channel));
}

void FirstPersonBackgroundController::OnMattressLevelChanged(EMattressLevel level) {
    // Attempts are counted per stay at a level, so a new climb to Level1 gets its full number of
    // safe tries.
    beyondAttempts = 0;
    if (level == EMattressLevel::Level4 && previousMattressLevel == EMattressLevel::Level1) {
        auto* model = LiveModel();
        const float collapse = model ? model->MattressCollapseTime : 0.6f;
        auto seq = tween::NewSequence();
        // The collapse time is split 1 to 5: of 0.6 seconds, 0.1 goes to the dip below Level1 and
        // 0.5 to the bouncing fall to Level4.
        seq.Append(tween::LocalMoveY(transform(), mattressLevel1Y - kBumpDepth, collapse / 6));
        seq.Append(tween::LocalMoveY(transform(), mattressLevel4Y, collapse * 5 / 6).SetEase(engine::Ease::OutBounce));
        seq.SetTarget(transform());
    } else {
        RxTimerExtension::AttachRxTimer(*this, TransitionDelay(), [this, level] { MoveToMattressLevel(level); });
    }
    previousMattressLevel = level;
}

void FirstPersonBackgroundController::OnTvChannelChanged(ETvChannel channel) {
    auto* pivot = tvContentPivot.get();
    if (!pivot) return;
    auto* model = LiveModel();
    const float half = (model ? model->TvSwitchTime : 0.5f) * 0.5f;
    auto seq = tween::NewSequence();
    seq.Append(tween::Scale(*pivot, 0.0f, half).SetEase(engine::Ease::InBack));
    // The content is swapped while the pivot is at scale 0, halfway through, so the change itself
    // is not seen.
    seq.AppendCallback(*this, [this, channel] { ShowTvContent(channel); });
    seq.Append(tween::Scale(*pivot, 1.0f, half).SetEase(engine::Ease::OutBack));
    seq.SetTarget(*pivot);
}

void FirstPersonBackgroundController::OnDoctorStateChanged(EDoctorState state) {
    auto* d = doctor.get();
    if (!d) return;
    // The figure appears at RatePain and stays through the later states until None hides it;
    // Coming does not show it.
    if (state == EDoctorState::RatePain) d->gameObject().SetActive(true);
    if (state == EDoctorState::None) d->gameObject().SetActive(false);
}

void FirstPersonBackgroundController::OnTryBeyondMattressLevel() {
    auto* model = LiveModel();
    if (!model || model->MattressLevel.Value() != EMattressLevel::Level1) return;
    ++beyondAttempts;
    const float r = drawChance ? drawChance() : 1.0f;
    // Both conditions are needed: the first kSafeAttempts tries cannot collapse the mattress, and
    // each later one does so only if the draw is below kCollapseChance.
    if (r < kCollapseChance && beyondAttempts > kSafeAttempts) {
        // The changed level leads to OnMattressLevelChanged, which plays the fall and resets the
        // attempts, so the small bump below is left out.
        Send<Command::ChangeMattressLevelCommand>(EMattressLevel::Level4);
        return;
    }
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMoveY(transform(), mattressLevel1Y - kBumpDepth, 0.1f));
    seq.Append(tween::LocalMoveY(transform(), mattressLevel1Y, 0.1f));
    seq.SetTarget(transform());
}

// ---- the burger cart

void BurgerCartController::Start() {
    if (auto* t = burgerPrefab.get()) {
        // The prefab's place on the cart becomes the place of the first burger, and the prefab
        // itself is hidden.
        nextBurgerPosition = t->transform().localPosition();
        t->SetActive(false);
    }
    MorvLib::MVCContainer::Listen<Event::NotifyPlaceBurgerArgs>(*this, [this] { OnPlaceBurger(); });
}

void BurgerCartController::OnPlaceBurger() {
    ++burgerCount;
    if (!burgerTemplate) return;
    auto& copy = engine::Instantiate(*burgerTemplate, engine::Vector3::zero(), engine::Quaternion::identity());
    copy.SetActive(true);
    copy.transform().SetParent(&transform());
    // Set after SetParent, so the position is read in the cart's space and the burger moves with
    // the cart.
    copy.transform().SetLocalPosition(nextBurgerPosition);
    copy.transform().SetLocalScale(engine::Vector3::zero());
    tween::Scale(copy.transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    // Each burger raises the next place by burgerHeight: the first lies at the starting y, the
    // third two heights above it.
    nextBurgerPosition.y += burgerHeight;
    // The order grows with the count, so within one sorting layer a later burger is drawn over
    // those beneath it.
    if (auto* sprite = copy.GetComponentInChildren<engine::SpriteRenderer>()) sprite->SetSortingOrder(burgerCount);
    burgers.emplace_back(&copy);
}

}  // namespace Codes::Levels::L099::Container::ViewController
