#pragma once
// The resolutions whose play is not built yet: breaking a vice. Each is opened, timed, resolved and closed by the sequencer like any minigame, so the level's chain and its timeline are whole; it takes no input, says so once
// at Warning when it opens, and its resolution is discarded (nothing was played).
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

class UnplayableMiniGameController : public ResolutionMiniGameController {
public:
    void OnOpenMiniGame() override;
    void OnResolveMiniGame() override { Finish(false); }

protected:
    virtual const char* WhatIsMissing() const = 0;

private:
    bool warned_ = false;
};

class BreakingViceMiniGameController : public UnplayableMiniGameController {
public:
    ENGINE_TYPE_NAME(BreakingViceMiniGameController)
protected:
    const char* WhatIsMissing() const override { return "the reticle, the vices and the prohibition signs"; }
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
