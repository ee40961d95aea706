#pragma once
// WaitingHintBubble: the hero's thought cloud that tells the player how to go on while the level
// waits for him (the bus at the stop, the teammate with the baton, the filming camera). The
// level's subclass says when it waits; the cloud opens when that starts to hold and closes when
// it stops (looked at every frame; only a change starts the open or close sequence). It starts
// closed. Its sequence dies with it. The parts are laid out rising to the upper right; a cloud
// that opens with its hero in the right half of the main camera's view rises to the upper left
// instead (the parts' x mirrored, their pictures and words kept), so it stays in the frame.
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"

namespace Codes::Levels::Common::Bubbles::Base {

class WaitingHintBubble : public ThinkingBubble {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Whether the cloud is open or opening.
    bool IsShown() const { return shown_; }

protected:
    virtual bool IsWaitingForPlayer() const = 0;

private:
    void FaceTheRoom();
    bool shown_ = false;
    bool risesLeft_ = false;
};

}  // namespace Codes::Levels::Common::Bubbles::Base
