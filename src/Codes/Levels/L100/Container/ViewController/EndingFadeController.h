#pragma once
// The end of the gallery: on "End" the fade filter comes up over the scene (at once when Adam
// walks; otherwise a painting's close-up is closed first and the fade waits for a finished split
// that finds him walking), then "Achievement: L100_A1 is unlocked!", and lingerTime later "Exit".
// The fade runs once: a later finished split starts no second fade and no second "Exit".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L100::Container::ViewController {

class EndingFadeController : public LookBackLifeViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(EndingFadeController)
    static constexpr const char* kAchievement = "L100_A1";

    engine::Ref<engine::SpriteRenderer> fadeFilter;
    float fadeTime = 2.0f;
    float lingerTime = 2.0f;
    // Whether the fade has started (it starts once).
    bool fadeStarted = false;

    void Start() override;
    void OnEndEnter() override;
    void OnFinishCutsceneSplit();
    void StartFade();
    void OnFadeComplete();
    void ExitLevel();

private:
    bool listening_ = false;
};

}  // namespace Codes::Levels::L100::Container::ViewController
