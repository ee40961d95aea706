#pragma once
// The office run's course: an endless chain of course pieces laid out ahead of the runner. A run
// starts when the control goes to `OfficeRun`: the pieces of an earlier run go, the course starts
// again at `startPos` facing front with the scene's initial pieces shown, two paths are laid, and
// the run's music (`SoundEvent::L069_Music_OfficeRun`) starts 1 s later. Each renew marker the
// runner passes appends one path; with more than `activePathMaxCount` paths the oldest goes (and
// the first time, the initial pieces are hidden). A path is a random straight length of
// `segLengthCountInOnePath` cells (maximum excluded) and an end piece: left, right, up or down.
// Running `achievementTime` seconds in one run unlocks "L069_A1" (once per controller).
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/OfficeRunCourse.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L069::Container::ViewController {

class OfficeRunGameController : public DailyMeetingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(OfficeRunGameController)
    using MapSegUnit = Gameplay::OfficeRun::MapSegUnit;
    using EMapDirection = Gameplay::OfficeRun::EMapDirection;
    // A template: its copies carry a MapSegUnit on their root.
    using SegTemplate = std::shared_ptr<engine::Prefab>;

    // Scene data.
    engine::Ref<engine::VirtualCamera> officeRunCamera;
    std::vector<engine::Ref<MapSegUnit>> initialMapSegList;
    std::vector<SegTemplate> straightMapSegList;
    std::vector<SegTemplate> leftMapSegList;
    std::vector<SegTemplate> rightMapSegList;
    std::vector<SegTemplate> upMapSegList;
    std::vector<SegTemplate> downMapSegList;
    float achievementTime = 120.0f;
    engine::Vector3 startPos{0, 0, 0};
    float unitSize = 10.0f;
    MorvLib::Types::MinMaxInt segLengthCountInOnePath{8, 12};
    int activePathMaxCount = 4;
    // Run time.
    engine::Vector3 currentEndPos{0, 0, 0};
    EMapDirection currentDirection = EMapDirection::Front;
    std::vector<engine::Ref<MapSegUnit>> currentMap;
    std::vector<int> segCountInPathList;
    float timer = 0.0f;
    bool isAchievementUnlocked = false;
    bool isInitialMapHidden = false;

    void Start() override;
    void Update() override;
    void OnEndEnter() override;

    void CreateNextPath();
    void OnCreateNewPath(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyCreateNewPathEventArgs& e);
    // Lays one copy of the template at the course end and moves the end past it.
    MapSegUnit* AppendSegment(const SegTemplate& segTemplate);
    static EMapDirection DirectionFromVector(const engine::Vector3& v);

private:
    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void ResetCourse();
    void RefreshSortingOrders();
};

}  // namespace Codes::Levels::L069::Container::ViewController
