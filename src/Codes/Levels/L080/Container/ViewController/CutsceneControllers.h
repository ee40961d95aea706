#pragma once
// What the split frame's panels show.
//
// CutsceneController: Meditating shows the meditation cutscene and Looking the theater one, at the
// moment the state changes; a finished split with Adam Walking hides both (so a panel's content
// stays while its frame closes).
//
// MainCutscenePanner: Looking slides its object's local x to lookingX (moveTime, InOutCubic); the
// next other state slides it back to where it started. Each change first stops a running slide.
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L080::Container::ViewController {

class CutsceneController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(CutsceneController)
    engine::Ref<engine::Transform> meditationCutscene;
    engine::Ref<engine::Transform> operatingTheaterCutscene;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnFinishCutsceneSplit();
};

class MainCutscenePanner : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MainCutscenePanner)
    float lookingX = 40.0f;
    float moveTime = 2.0f;
    bool moved = false;
    float defaultX = 0.0f;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
};

}  // namespace Codes::Levels::L080::Container::ViewController
