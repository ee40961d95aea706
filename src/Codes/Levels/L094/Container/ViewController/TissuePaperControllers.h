#pragma once
// The tissues and their box.
//
// TissuePaperController: a tissue standing in the box. It counts the wind zones (WindTrigger) its
// trigger overlaps. Every physics step, in the box: out of the wind the noise frequency of its
// picture eases towards 0 and timeInWind goes back to 0; in the wind the frequency eases towards
// 5, timeInWind grows by the step and, at blowAwayTimeLimit, BlowAway. In the air: the frequency
// follows the body's speed x frequencyStrength. The ease moves by clamp01(dt x 5) of what is
// left.
//
// The swing (in the box) fades in over 0.2 s when the tissue comes into the wind and out over 1 s
// when it leaves it (and once when it is blown away); the spin (in the air) fades in over 0.2 s
// in the wind and out over 4 s out of it. A fade starts only when the tissue's in-wind state
// changes, never again at each step of the same state, so a fade runs to its end.
//
// BlowAway: InAir, a dynamic body at (5, 5), the swing faded out, BecomeSolid 0.2 s later (a
// timer tied to the tissue: it never runs once the tissue is gone), then one
// GenerateNewTissuePaperCommand.
//
// TissuePaperBoxController: on each NotifyGenerateNewTissuePaperArgs while fewer than
// maxTissuePaperNumber tissues were made (the first, already in the box, counts), a new tissue
// from tissueTemplate under spawnPoint (its template's local placement) rises to local y
// tissuePaperTargetLocalY over 0.5 s (OutCubic).
#include <memory>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L094/Container/AirConditionerContainer.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L094::Container::ViewController {

class TissuePaperController : public AirConditionerViewController {
public:
    ENGINE_TYPE_NAME(TissuePaperController)

    enum class ETissueState { InBox = 0, InAir = 1 };

    static constexpr float kInWindFrequency = 5.0f;
    static constexpr float kBlowAwaySpeed = 5.0f;
    static constexpr float kBecomeSolidDelay = 0.2f;

    ETissueState tissueState = ETissueState::InBox;
    int windContacts = 0;
    float timeInWind = 0.0f;
    float blowAwayTimeLimit = 5.0f;
    float frequencyStrength = 0.2f;
    engine::Ref<engine::deform::ModifyObject> megaSprite;
    engine::Ref<engine::deform::Noise> noise;
    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<Common::TweenAnim::IdleRotateControl> idleRotateControl;
    engine::Ref<Common::TweenAnim::IdleSwingControl> idleSwingControl;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // One physics step of dt seconds (public for tests).
    void Step(float dt);
    void BlowAway();
    void BecomeSolid();

private:
    void SetFrequency(float frequency);
    float Frequency() const;
    // The in-wind state the fades were last started for (none yet at first).
    int lastInWind_ = -1;
};

class TissuePaperBoxController : public AirConditionerViewController {
public:
    ENGINE_TYPE_NAME(TissuePaperBoxController)

    static constexpr float kRiseDuration = 0.5f;

    std::shared_ptr<engine::Prefab> tissueTemplate;
    engine::Ref<engine::Transform> spawnPoint;
    int maxTissuePaperNumber = 5;
    float tissuePaperTargetLocalY = 1.8f;
    int tissuesGenerated = 1;

    void Start() override;
    void OnGenerateNewTissue();
};

}  // namespace Codes::Levels::L094::Container::ViewController

