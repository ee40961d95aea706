#pragma once
// Vickey, who scolds: her look alternates between Adam and Julia (vickeyState, which only she
// writes) and her anger level times the level.
//
// - From "Introduction" on she looks at Adam for lookingAtAdamTimeRange, then at Julia for
//   lookingAtJuliaTimeRange, and so on; each change punches punchPoint and shows its skin at
//   the punch's peak ("Check" on Julia; on Adam angerSkins[min(angerLevel, 4)] with the anger
//   puffs only at maxAngerLevel, or "Summon" with the puffs while she summons him).
// - A rise (NotifyIncreaseVickeyAngerArgs) is refused during the cooldown after the last one
//   accepted and while she summons. Below the top it adds 1 and restarts her look at Adam; at
//   the top she summons Adam home instead. Each accepted rise pulses the vessel for the cooldown,
//   after which a rise follows by itself while Adam still moves under her eyes.
// - Her anger falls by one decreaseAngerTimes[angerLevel] (the last entry beyond the list) after
//   the last rise or fall; a fall due at 0 asks the level to end. No fall comes before a first
//   accepted rise, so a player who never provokes her waits for ever.
// - "End" stops her looks and falls and shows "Check".
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L083::Container::ViewController {

class VickeyController : public WaitForScoldingViewController, public FlowMachine::IOnIntroductionEnter, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VickeyController)
    static const int PulseHash;
    // The skins of her looks at Adam by anger level (not in numeric order).
    static constexpr const char* angerSkins[5] = {"Angry2", "Angry1", "Angry3", "Angry4", "Angry5"};

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> vickeySpine;
    engine::Ref<engine::ParticleSystem> angerPoofs;
    engine::Ref<engine::Animator> vesselAnimator;
    engine::Ref<engine::Transform> punchPoint;
    MorvLib::Types::MinMaxFloat lookingAtAdamTimeRange{3.0f, 6.0f};
    MorvLib::Types::MinMaxFloat lookingAtJuliaTimeRange{3.0f, 6.0f};
    float increaseAngerCooldownTime = 1.0f;
    std::vector<float> decreaseAngerTimes{20.0f, 20.0f, 15.0f, 10.0f, 7.0f};
    int initialAngerLevel = 3;
    int maxAngerLevel = 5;
    float punchScale = 1.05f;
    float punchTime = 0.2f;
    // Run time.
    int angerLevel = 3;
    bool increaseAngerOnCooldown = false;
    bool summoningAdam = false;
    TesskUtil::Core::FluentExt::RxTimerInfo lookTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo decreaseAngerTimer;
    engine::Sequence punchSequence;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;

    void OnIncreaseVickeyAnger();
    void OnFinishSummonMovement();
    void OnVickeyStateChanged(EVickeyState state);
    void LookAtAdam();
    void OnLookAtAdamTimeUp();
    void LookAtJulia();
    void OnLookAtJuliaTimeUp();
    void Punch();
    void ApplyLookSkin();
    void IncreaseAnger();
    void EndIncreaseAngerCooldown();
    void StartDecreaseAngerTimer();
    void DecreaseAnger();
    // The delay of the next fall from the given level.
    float DecreaseDelayFor(int level) const;

private:
    void SetSkin(const char* skin);
    void SetPoofs(bool playing);
    void SetPulse(bool on);
};

}  // namespace Codes::Levels::L083::Container::ViewController
