/*
 * Drives the bus game from one running flag: a change to true sets up a round, a change to false
 * presents its end, and frames are stepped only while it is true. The step does not end a round
 * directly; it sends a command to stop running, and the handler of the flag then picks the ending.
 * The road and the odometer move in their own updates, and the game reaches them only through a
 * scroll speed, a reset and a stop flag. Both measure their layout in Start, and their steps rely
 * on those measurements.
 */
#include "Codes/Levels/L052/Container/ViewController/BusSteeringGame.h"

#include <algorithm>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052::Container::ViewController {

namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

// ---------------------------------------------------------------- the road

void BusGameRepeatScroll::Start() {
    // The summed width is the distance a wrapped segment jumps, so mapWidthList needs one entry
    // per segment, in the order of mapSegList.
    totalWidth = 0.0f;
    for (float w : mapWidthList) totalWidth += w;
    segmentCount = static_cast<int>(mapSegList.size());
    sortingGroups.clear();
    initialSortingOrders.clear();
    for (auto& seg : mapSegList) {
        // A segment without a sorting group still gets an entry (null, order 0), so index i means
        // the same segment in these lists as in mapSegList.
        auto* group = seg ? seg->gameObject().GetComponent<engine::SortingGroup>() : nullptr;
        sortingGroups.emplace_back(group);
        initialSortingOrders.push_back(group ? group->sortingOrder() : 0);
    }
}

void BusGameRepeatScroll::Update() { Step(engine::Time::deltaTime()); }

void BusGameRepeatScroll::Step(float dt) {
    for (size_t i = 0; i < mapSegList.size(); ++i) {
        auto* seg = mapSegList[i].get();
        if (!seg) continue;
        engine::Vector3 at = seg->localPosition();
        at.x += scrollSpeed * dt;
        const float w = i < mapWidthList.size() ? mapWidthList[i] : 0.0f;
        bool wrapped = false;
        // The position is taken as the segment's middle, so half a width gives the trailing edge.
        // With four segments 50 wide and a right boundary of 100, one wraps at x = 125 and lands
        // at -75, just behind the other three. Subtracting the width, rather than setting a fixed
        // place, keeps any overshoot and so the spacing.
        if (scrollSpeed >= 0.0f && at.x - w * 0.5f >= rightBoundary) {
            at.x -= totalWidth;
            wrapped = true;
        } else if (scrollSpeed < 0.0f && at.x + w * 0.5f <= leftBoundary) {
            at.x += totalWidth;
            wrapped = true;
        }
        seg->SetLocalPosition(at);
        if (wrapped) {
            // Shifting by the segment count moves the wrapped piece past its neighbours in draw
            // order: with four segments on consecutive orders, 3 becomes -1.
            if (i < sortingGroups.size())
                if (auto* g = sortingGroups[i].get())
                    g->SetSortingOrder(g->sortingOrder() + (firstInTheListIsForemost ? -segmentCount : segmentCount));
            ++wrapCount;
        }
    }
    // After a round in which every segment wrapped once, the orders have shifted equally, so
    // restoring the first ones keeps the layering and stops the numbers from drifting ever
    // further.
    if (wrapCount == segmentCount) {
        for (size_t i = 0; i < sortingGroups.size(); ++i)
            if (auto* g = sortingGroups[i].get()) g->SetSortingOrder(initialSortingOrders[i]);
        wrapCount = 0;
    }
    // Only x survives a step: y and z are forced to 0, so an offset given to a segment on those
    // axes is lost.
    for (auto& seg : mapSegList)
        if (auto* s = seg.get()) s->SetLocalPosition({s->localPosition().x, 0, 0});
}

void BusGameRepeatScroll::SetScrollSpeed(float speed, float duration, float delay, engine::Ease) {
    // An earlier speed change must stop first, or it would go on writing scrollSpeed over the new
    // value.
    speedTween_.Kill();
    // With neither duration nor delay the speed is written at once and holds for the next step; a
    // delay alone still goes through the tween.
    if (duration <= 0.0f && delay <= 0.0f) {
        scrollSpeed = speed;
        return;
    }
    speedTween_ = tween::To([this] { return scrollSpeed; }, [this](float v) { scrollSpeed = v; }, speed, duration)
                      .SetDelay(delay)
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(*this);
}

// ---------------------------------------------------------------- the odometer

void BusSteeringGameMileageController::Start() {
    mileageBuffer_.reserve(32);
    for (int i = 0; i < 2; ++i) {
        auto* text = digits[static_cast<size_t>(i)].get();
        digitRollers[static_cast<size_t>(i)] = text ? text->transform().parent() : nullptr;
        ShowDigit(i);
        // The resting places must be recorded before Reset below, which moves the rollers back to
        // them.
        if (auto* roller = digitRollers[static_cast<size_t>(i)].get()) initialRollerPositions[static_cast<size_t>(i)] = roller->localPosition();
    }
    // With plate 0 resting at y = 0 and plate 1 at -1, the spacing is 1 and the wrap height 0.5,
    // half a step above the resting row.
    rollerSpacing = initialRollerPositions[0].y - initialRollerPositions[1].y;
    wrapHeight = initialRollerPositions[0].y + rollerSpacing * 0.5f;
    Reset();
    isStopped = false;
    started_ = true;
}

void BusSteeringGameMileageController::WriteMileage() {
    engine::FormatTo(mileageBuffer_, "{0:0000}", currentMileage);
    mileageBuffer_.insert(0, mileagePrefix);
    if (auto* t = mileageText.get()) t->SetText(mileageBuffer_);
}

// In normal rolling plate 0 shows 0 to 8 and plate 1 shows 1 to 9; the clamp keeps any other value
// inside the table.
void BusSteeringGameMileageController::ShowDigit(int plate) {
    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    const int value = digitValues[static_cast<size_t>(plate)];
    if (auto* t = digits[static_cast<size_t>(plate)].get())
        t->SetText(kDigits[std::clamp(value, 0, 11)]);
}

void BusSteeringGameMileageController::Reset() {
    currentMileage = static_cast<float>(startMileage);
    WriteMileage();
    for (int i = 0; i < 2; ++i) {
        digitValues[static_cast<size_t>(i)] = i;
        ShowDigit(i);
        if (auto* roller = digitRollers[static_cast<size_t>(i)].get()) roller->SetLocalPosition(initialRollerPositions[static_cast<size_t>(i)]);
    }
}

void BusSteeringGameMileageController::Update() {
    if (started_) Step(engine::Time::deltaTime());
}

void BusSteeringGameMileageController::Step(float dt) {
    if (isStopped) return;
    for (int i = 0; i < 2; ++i) {
        auto* roller = digitRollers[static_cast<size_t>(i)].get();
        if (!roller) continue;
        engine::Vector3 at = roller->localPosition();
        at.y += rotateSpeed * dt;
        int& digit = digitValues[static_cast<size_t>(i)];
        if (at.y >= wrapHeight) {
            // Two spacings down puts the plate one spacing below the other. In the example of
            // spacing 1, a plate reaching 0.5 goes to -1.5 while its partner is at -0.5.
            at.y -= 2.0f * rollerSpacing;
            digit += 2;
            // Only plate 0 counts miles, when its 8 would become 10. From a reset that first
            // happens after 8.5 spacings of travel, then after every 10, since a plate wraps once
            // per two spacings.
            if (i == 0 && digit >= 10) {
                digit = 0;
                currentMileage += 1.0f;
                WriteMileage();
            } else if (i == 1 && digit >= 11) {
                digit = 1;
            }
        }
        roller->SetLocalPosition(at);
        ShowDigit(i);
    }
}

// ---------------------------------------------------------------- the game

void BusSteeringGameController::Start() {
    auto* m = Model();
    if (!m) return;
    m->CarGameRunning.Subscribe(*this, [this](bool running) { OnRunningChanged(running); });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        auto* model = Model();
        if (model && model->CarGameRunning.Value()) StepGame(engine::Time::deltaTime());
    });
}

// A stop carries no reason of its own, so isFinished tells a completed round from a lost one and
// has to be set before the flag falls.
void BusSteeringGameController::OnRunningChanged(bool running) {
    if (running)
        StartGame();
    else if (isFinished)
        FinishGame();
    else
        GameOver();
}

void BusSteeringGameController::StartGame() {
    isFinished = false;
    bugHitCountdown = 240.0f;
    finishCountdown = 480.0f;
    for (auto* panel : {gameOverPanel.get(), gameFinishPanel.get()})
        if (panel) tween::Scale(*panel, engine::Vector3(0, 0, 0), 0.2f).SetEase(engine::Ease::InBack);
    if (auto* map = mapLocator.get()) map->SetLocalPosition({0, 0, 0});
    if (auto* scroll = repeatScroll.get()) scroll->SetScrollSpeed(200.0f, 0.0f, 0.0f, engine::Ease::InOutCubic);
    if (auto* bug = bugAnimator.get()) bug->SetBool(hitParameterName, false);
    if (auto* odo = busSteeringGameMileageController.get()) {
        // Reset restores the miles, digits and rollers but leaves the stop flag alone, so counting
        // has to be started separately.
        odo->Reset();
        odo->StartCount();
    }
    AudioKit::PlaySound(SoundEvent::L052_BusGame_Start, EAudioPlayerType::Sound);
    AudioKit::PlaySound(SoundEvent::L052_Music_BusGame, EAudioPlayerType::Music);
    D::Log("Start Game!");
}

void BusSteeringGameController::StepGame(float dt) {
    auto* m = Model();
    if (!m) return;
    auto* map = mapLocator.get();
    const bool steering = m->GameSteering.Value();
    if (auto* wheel = busWheel.get()) tween::LocalRotate(*wheel, engine::Vector3(0, 0, steering ? -30.0f : 0.0f), 0.4f);
    if (map) {
        engine::Vector3 at = map->localPosition();
        // Left alone from the middle, the road passes 26 after about 2.6 s; steering held from
        // there passes -26 after about 0.52 s. Steering for one sixth of the time balances the
        // drift.
        at.x += steering ? -steerSpeed * dt : autoTiltSpeed * dt;
        map->SetLocalPosition(at);
        if (at.x > offRoadLeft || at.x < offRoadRight) Send<Command::RunCarGameCommand>(false);
    }
    // Once the countdown is below zero this block is skipped, so the hit flag is not written again
    // on later frames.
    if (bugHitCountdown >= 0.0f) {
        bugHitCountdown -= dt;
        if (bugHitCountdown <= 0.0f)
            if (auto* bug = bugAnimator.get()) bug->SetBool(hitParameterName, true);
    }
    if (finishCountdown >= 0.0f) {
        finishCountdown -= dt;
        if (finishCountdown <= 0.0f) {
            // Set before the command, because the change of the running flag that follows chooses
            // the ending by it.
            isFinished = true;
            Send<Command::RunCarGameCommand>(false);
        }
    }
}

void BusSteeringGameController::EndPresentation(engine::Transform* panel) {
    if (panel) tween::Scale(*panel, engine::Vector3(panelPopScale, panelPopScale, panelPopScale), 0.2f).SetEase(engine::Ease::OutBack);
    // The zero duration halts the road at once and also ends any speed change still under way.
    if (auto* scroll = repeatScroll.get()) scroll->SetScrollSpeed(0.0f, 0.0f, 0.0f, engine::Ease::InOutCubic);
    if (auto* odo = busSteeringGameMileageController.get()) odo->StopCount();
    AudioKit::PlaySound(SoundEvent::L052_BusGame_End, EAudioPlayerType::Sound);
    AudioKit::PlaySound(SoundEvent::L052_Music_BusGameEnd, EAudioPlayerType::Music);
}

void BusSteeringGameController::GameOver() {
    EndPresentation(gameOverPanel.get());
    D::Log("Game Over!");
}

// isFinished stays true after this until the next StartGame clears it.
void BusSteeringGameController::FinishGame() {
    EndPresentation(gameFinishPanel.get());
    D::Log("Game Finish!");
    UnlockAchievement("L052_A2");
}

}  // namespace Codes::Levels::L052::Container::ViewController
