#pragma once
// The end of the air conditioner: it counts the tissues blown away (each asks the box for the
// next one with NotifyGenerateNewTissuePaperArgs) and logs "L094: tissue N of M is blown away";
// `endDelay` seconds after the tissue that reaches the box's `maxTissuePaperNumber` it triggers
// "End" on the game's current flow, once.
#include "Codes/Levels/L094/Container/AirConditionerContainer.h"
#include "Codes/Levels/L094/Container/ViewController/TissuePaperControllers.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L094::Gameplay {

class TissuesBlownAwayEnd : public Container::AirConditionerViewController {
public:
    ENGINE_TYPE_NAME(TissuesBlownAwayEnd)

    engine::Ref<Container::ViewController::TissuePaperBoxController> tissueBox;
    float endDelay = 5.0f;
    int blownAway = 0;
    bool endRequested = false;

    void Start() override;
    void OnTissueBlownAway();

private:
    void RequestEnd();
};

}  // namespace Codes::Levels::L094::Gameplay
