#pragma once
// How the final exam ends (a part of the scene: no other component of the level moves the flow
// to "End"). The level ends when the teacher's hand-out has ended (every paper handed out), or
// scoldEndDelay seconds after she scolds Adam (her scold stops the hand-out for good). "End" is
// sent once, to the game's current flow; the scene's graph then moves on to "Exit".
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L015/Container/ViewController/TeacherController.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L015::Container::ViewController {

class FinalEndsEndingController : public FinalEndsViewController {
public:
    ENGINE_TYPE_NAME(FinalEndsEndingController)

    // Scene data.
    engine::Ref<TeacherController> teacher;
    float scoldEndDelay = 3.0f;

    bool HasEnded() const { return ended_; }
    // Sends "End" (the first time only).
    void EndLevel();

    void Start() override;

private:
    bool ended_ = false;
};

}  // namespace Codes::Levels::L015::Container::ViewController
