#pragma once
// The teacher of the final exam. From her first frame she hands the papers out one desk at a
// time in the order of sendPaperOrderList (indexes into the desks; a desk that has its paper is
// skipped): she holds her "Look" pose for lookAnimationDuration, walks the aisle waypoints to
// the desk's waypoint at walkSpeed (skin "Front" walking down the view, "Back" walking up),
// turns to the desk (Left for an even column, Right for an odd one), holds the paper out
// ("Give") for sendingOverPaperDuration, puts it on the desk, and pauses handedOverIdleDuration
// before the next one.
//
// Her sight is one of four trigger areas (alertVisions: 0 handing out facing Left, 1 facing
// Right, 2 walking "Front", 3 walking "Back"; none in the "Look" pose). Anything that stays in
// the shown one while Adam is not seated counts alertsTime down by each physics step (once per
// collider inside: the scene's layers let only Adam's collider meet them); Adam seated, or the
// collider leaving, winds it back. At zero she scolds; she also scolds when she reaches Adam's
// desk while he is not seated. A scold stops every pending step for good: she shakes, shows the
// surprise mark and glares at Adam along her line of sight, her angry skin and facing following
// where he is, until the level ends.
//
// When no next desk can be chosen (every desk of the order has its paper), or a desk's waypoint
// is missing, the hand-out ends there: onHandOutEnded is raised (the scene ends the level on
// it). The order's entries and the four visions are checked when she starts; an entry that names
// no desk is left out with an error line, a missing vision is an error line and is never shown.
#include <map>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Classroom/TeacherVisionLineControl.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L015/Container/Interaction/InClassInteractableItem.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

namespace Codes::Levels::L015::Container::ViewController {

enum class ETeacherSkin { Front = 0, Back = 1, Give = 2, Look = 3 };
ENGINE_ENUM_NAMES(ETeacherSkin, "Front", "Back", "Give", "Look")

class TeacherController : public FinalEndsViewController {
public:
    ENGINE_TYPE_NAME(TeacherController)
    using Desk = Interaction::InClassInteractableItem;

    // Scene data.
    engine::Ref<engine::Transform> deskGroupRoot;
    engine::Ref<engine::Transform> deskSpcRoot;
    engine::Ref<Common::Characters::Mover::DefaultSpineFreeMoverController> moverController;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<TeacherVisionLineControl> teacherVisionLineControl;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    std::vector<engine::Ref<engine::Transform>> alertVisions;
    engine::Ref<Common::IdleScaleControl> idleScaleControl;
    engine::Ref<Common::TweenAnim::IdleSwingControl> idleSwingControl;
    engine::Ref<SurpriseVfxControl> surpriseVfxControl;
    float walkSpeed = 3.0f;
    float lookAnimationDuration = 2.0f;
    float sendingOverPaperDuration = 1.0f;
    float handedOverIdleDuration = 1.0f;
    float alertsTime = 1.0f;
    std::vector<int> sendPaperOrderList;
    int adamSeatIndex = 5;
    // Raised once when the hand-out ends without a scold.
    engine::UIEvent<> onHandOutEnded;

    // Run-time state.
    std::vector<engine::Ref<Desk>> desks;
    std::map<std::string, engine::Ref<engine::Transform>> waypointsByName;
    ETeacherSkin tSkin = ETeacherSkin::Look;
    engine::Vector3 lastPosition;
    float alertCountdown = 1.0f;
    engine::Tween walkTween;
    TesskUtil::Core::FluentExt::RxTimerInfo lookTimer, handOverTimer, nextPaperTimer;

    // Starts one hand-out cycle to the desk.
    void SendPaperTo(Desk* desk);
    // The next desk of the order without its paper gets it; none left ends the hand-out.
    void SendNextPaper();
    // The points of the walk to the waypoint `target` (local x and y): from the waypoint nearest
    // the teacher along the route to it.
    std::vector<engine::Vector3> BuildPath(const std::string& target) const;
    // Shows the vision of the look (none in "Look").
    void UpdateVisions();
    // The skin the teacher last put on.
    const std::string& SkinName() const { return skin_; }
    bool HandOutEnded() const { return handOutEnded_; }

    // The handlers (public for tests).
    void OnVisionStay(engine::Collider2D& other);
    void OnVisionExit(engine::Collider2D& other);
    void OnTeacherStateChanged(ETeacherState state);
    void WalkStep();
    void ArriveAtDesk(Desk* desk);

    void Start() override;
    void Update() override;

private:
    engine::Transform& Body();
    void SetSkin(const std::string& skin);
    void TakeSkin(ETeacherSkin skin);
    void Play(const std::string& clip);
    void EndHandOut();
    static void Cancel(TesskUtil::Core::FluentExt::RxTimerInfo& timer);
    engine::Transform* Vision(int index) const;

    std::string skin_;
    bool handOutEnded_ = false;
};

}  // namespace Codes::Levels::L015::Container::ViewController
