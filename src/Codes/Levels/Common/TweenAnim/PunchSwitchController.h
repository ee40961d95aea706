#pragma once
// PunchSwitchController: shows exactly one of its groups and switches between them, at once or
// with a punch of scale: the leaving group swells to punchScale and is hidden, the arriving group
// is shown at punchScale and settles to 1. Groups 1 and up are hidden when it starts; group 0 is
// left as the scene has it.
//
// PunchSwitch(index, instant): refused silently while an animated switch runs (`lockout`), also
// when instant; an index outside the groups is an error line "Given punch switch group {0} is
// invalid." and nothing changes. currentGroup names the arriving group at once.
//
// A group hidden by an animated switch is put back to scale 1 when the switch ends, so an
// instant switch back to it shows it at its normal size. The lockout ends with the switch's
// sequence however it ends: completed, or killed because a group or the controller was
// destroyed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::Common::TweenAnim {

class PunchSwitchController : public engine::Component {
public:
    ENGINE_TYPE_NAME(PunchSwitchController)

    std::vector<engine::Ref<engine::Transform>> groups;
    float punchScale = 1.1f;
    float punchOutTime = 0.15f;
    float punchInTime = 0.15f;
    engine::Ease punchOutEase = engine::Ease::OutQuad;
    engine::Ease punchInEase = engine::Ease::InQuad;
    int currentGroup = 0;
    bool lockout = false;

    void PunchSwitch(int groupIndex, bool instant);
    int GetCurrentGroup() const { return currentGroup; }

    void Start() override;
};

}  // namespace Codes::Levels::Common::TweenAnim
