/*
 * Builds an endless course out of random prefab pieces and removes the oldest stretch as new ones
 * are added. A path is a run of straight pieces closed by one corner, up or down piece.
 * currentEndPos and currentDirection carry the open end of the course from one AppendSegment to
 * the next, and segCountInPathList remembers how many pieces belong to each path in currentMap.
 * Entering the office run resets all of this and lays two paths; after that, each create-path
 * event adds one. Time spent in the run also counts towards an achievement.
 */
#include "Codes/Levels/L069/Container/ViewController/OfficeRunGameController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L069::Container::ViewController {

using Gameplay::OfficeRun::DirectionVector;
using Gameplay::OfficeRun::DirectionYaw;
using Gameplay::OfficeRun::EMapSegType;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Core::Logger::D;

namespace {

const OfficeRunGameController::SegTemplate& RunRandomTemplate(const std::vector<OfficeRunGameController::SegTemplate>& list) {
    return MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::GetRandomItem(list);
}

}  // namespace

void OfficeRunGameController::OnCreateNewPath(Sender, const Event::NotifyCreateNewPathEventArgs&) { CreateNextPath(); }

void OfficeRunGameController::Start() {
    if (auto* model = DailyMeetingContainer::StartingModel())
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCreateNewPathEventArgs>::Create(this, [this](Sender sender, const Event::NotifyCreateNewPathEventArgs& e) { OnCreateNewPath(sender, e); }));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Every switch to the office run builds a fresh course, with the music following a second later;
// other control types leave the course standing.
void OfficeRunGameController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type != EPlayerControlType::OfficeRun) return;
    ResetCourse();
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(
        *this, 1.0f, [] { AudioKit::PlaySound(SoundEvent::L069_Music_OfficeRun, EAudioPlayerType::Music); });
}

// The end position and direction must be back at their start values before CreateNextPath, because
// the first new piece is placed from them. The scene's initial pieces are shown again and the
// hidden flag cleared, so the next removal can hide them once more.
void OfficeRunGameController::ResetCourse() {
    if (auto* camera = officeRunCamera.get()) camera->gameObject().SetActive(true);
    for (auto& piece : currentMap)
        if (auto* p = piece.get()) engine::Destroy(&p->gameObject());
    currentMap.clear();
    segCountInPathList.clear();
    currentEndPos = startPos;
    isInitialMapHidden = false;
    currentDirection = EMapDirection::Front;
    for (auto& piece : initialMapSegList)
        if (auto* p = piece.get()) p->gameObject().SetActive(true);
    CreateNextPath();
    CreateNextPath();
    timer = 0.0f;
}

// Straights are added until their summed length reaches the random target, which may be overshot.
// With a target of 10 and pieces of size 2, each adds 4, so three are laid for a total of 12.
void OfficeRunGameController::CreateNextPath() {
    const int length = engine::Random::Range(segLengthCountInOnePath.Min, segLengthCountInOnePath.Max);
    // Starts at 1 to count the closing piece that is added after the loop.
    int pieces = 1;
    int total = 0;
    while (total < length) {
        auto* piece = AppendSegment(RunRandomTemplate(straightMapSegList));
        ++pieces;
        // A piece that could not be made ends the straight (its size is unknown).
        if (!piece) break;
        total += 2 * piece->size;
    }
    // Each kind of closing piece gets a quarter of the range: 0.8 picks left, 0.6 right, 0.4 up
    // and 0.1 down.
    const float r = engine::Random::value();
    const auto& endList = r > 0.75f ? leftMapSegList : r > 0.5f ? rightMapSegList : r > 0.25f ? upMapSegList : downMapSegList;
    AppendSegment(RunRandomTemplate(endList));
    segCountInPathList.push_back(pieces);
    // Pieces are stored oldest first, so the first count in the list tells how many to take from
    // the front of currentMap to remove exactly the oldest path.
    if (static_cast<int>(segCountInPathList.size()) > activePathMaxCount) {
        const int n = segCountInPathList.front();
        segCountInPathList.erase(segCountInPathList.begin());
        for (int i = 0; i < n && !currentMap.empty(); ++i) {
            if (auto* p = currentMap.front().get()) engine::Destroy(&p->gameObject());
            currentMap.erase(currentMap.begin());
        }
        // The initial pieces are hidden with the first path removed, and not destroyed, since
        // ResetCourse needs them again.
        if (!isInitialMapHidden) {
            isInitialMapHidden = true;
            for (auto& piece : initialMapSegList)
                if (auto* p = piece.get()) p->gameObject().SetActive(false);
        }
    }
}

// Returns null when the template is empty or the copy has no MapSegUnit; the end position and
// direction are then unchanged, so the next piece joins at the same place.
Gameplay::OfficeRun::MapSegUnit* OfficeRunGameController::AppendSegment(const SegTemplate& segTemplate) {
    if (!segTemplate) return nullptr;
    auto& copy = engine::Instantiate(*segTemplate, &transform(), false);
    auto* piece = copy.GetComponent<MapSegUnit>();
    if (!piece) {
        D::Write(MorvLib::Core::Logger::LogType::Error, "OfficeRun: the course piece ", copy.name(), " has no MapSegUnit");
        engine::Destroy(&copy);
        return nullptr;
    }
    engine::Vector3 d = DirectionVector(currentDirection);
    auto& t = copy.transform();
    // The piece is turned to the incoming direction; d changes to the outgoing one only
    // afterwards, for corners.
    t.SetLocalRotation(engine::Quaternion::AngleAxis(DirectionYaw(currentDirection), {0, 1, 0}));
    // currentEndPos is the centre of the last unit cell, not its edge. With unitSize 1 and size 3,
    // the piece's centre lies 2 further on and the new end 1 beyond that, so the course advances
    // by 3. At a corner that second part follows the new direction, and offsetSizeY then raises or
    // lowers the end in whole units.
    t.SetLocalPosition(currentEndPos + d * (unitSize * static_cast<float>(piece->size + 1) / 2.0f));
    if (piece->type == EMapSegType::RightCorner) d = engine::Quaternion::AngleAxis(90.0f, {0, 1, 0}) * d;
    else if (piece->type == EMapSegType::LeftCorner) d = engine::Quaternion::AngleAxis(-90.0f, {0, 1, 0}) * d;
    currentDirection = DirectionFromVector(d);
    currentEndPos = t.localPosition() + d * (unitSize * static_cast<float>(piece->size - 1) / 2.0f) +
                    engine::Vector3{0, unitSize * static_cast<float>(piece->offsetSizeY), 0};
    currentMap.emplace_back(piece);
    RefreshSortingOrders();
    return piece;
}

// Later pieces get lower orders (0, -1, -2 and so on), so nearer ones draw over those further
// along. Removing pieces from the front keeps that relation until the next append renumbers them.
void OfficeRunGameController::RefreshSortingOrders() {
    for (std::size_t i = 0; i < currentMap.size(); ++i)
        if (auto* p = currentMap[i].get()) p->SetSortingOrder(-static_cast<int>(i));
}

// Compares with a small tolerance because a vector rotated by a quaternion rarely matches the
// exact axis.
Gameplay::OfficeRun::EMapDirection OfficeRunGameController::DirectionFromVector(const engine::Vector3& v) {
    constexpr EMapDirection kAll[] = {EMapDirection::Front, EMapDirection::Back, EMapDirection::Left, EMapDirection::Right};
    for (auto direction : kAll)
        if ((DirectionVector(direction) - v).sqrMagnitude() < 1e-10f) return direction;
    D::Log("Wrong directionVector, fallback to Front");
    return EMapDirection::Front;
}

// The timer runs only during the office run, and ResetCourse sets it back to 0, so achievementTime
// has to be reached within one course. The flag survives a reset, so the unlock is sent once per
// controller.
void OfficeRunGameController::Update() {
    auto* model = Model();
    if (!model || isAchievementUnlocked || model->PlayerControlType.Value() != EPlayerControlType::OfficeRun) return;
    timer += engine::Time::deltaTime();
    if (timer >= achievementTime) {
        isAchievementUnlocked = true;
        UnlockAchievement("L069_A1");
    }
}

void OfficeRunGameController::OnEndEnter() {
    if (auto* camera = officeRunCamera.get()) camera->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L069::Container::ViewController
