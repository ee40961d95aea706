#pragma once
// The boss behind Adam in the office run. While the model's IsBossCatchingUp is true his figure
// (`bossSubRoot`) runs right behind the anchor; `bossCatchingUpHoldDuration` seconds after the
// state became true he falls back by `fallBehindDistance` (the hold runs whenever his object is
// active, in the meeting room too). The runner places the anchor on its trail each physics step.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Container::ViewController {

class BossRunningController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(BossRunningController)

    // Scene data.
    engine::Ref<engine::Transform> adamRoot;
    engine::Ref<engine::Transform> bossSubRoot;
    float fallBehindDistance = 10.0f;
    float bossCatchingUpHoldDuration = 10.0f;
    // Run time.
    float holdTimer = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void OnBossCatchingUpChanged(bool catching);
    void CatchUp();
    void FallBehind();
};

}  // namespace Codes::Levels::L069::Container::ViewController
