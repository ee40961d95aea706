#pragma once
// WaitingHintBubble: the hero's thought cloud that tells the player how to go on while the level
// waits for him (the bus at the stop, the teammate with the baton, the filming camera). The
// level's subclass says when it waits; the cloud opens when that starts to hold and closes when
// it stops (looked at every frame; only a change starts the open or close sequence). It starts
// closed. Its sequence dies with it. The parts are laid out rising to the upper right; a cloud
// that opens with its hero in the right half of the main camera's view rises to the upper left
// instead (the parts' x mirrored, their pictures and words kept). Wherever the hero stands, even
// at or past the frame's edge, the main bubble with its outline is held whole inside the main
// camera's view (moved in, every frame, no farther than needed), so its words are never cut,
// and clear of the top sticker bar's stickers as they hang when it opens (moved left or down,
// whichever is less).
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
    void KeepInFrame();
    void MeasureStickerBar();
    bool shown_ = false;
    bool risesLeft_ = false;
    // The main bubble's and its outline's places as laid out (mirrored with the side it rises
    // to), and the outline's half size in the world once open.
    engine::Vector3 mainBubbleAt_;
    engine::Vector3 mainBubbleOutlineAt_;
    engine::Vector3 openExtents_;
    // The sticker bar's box in the main camera's view (x0, y0, x1, y1), when it shows stickers.
    bool hasStickerBar_ = false;
    float barX0_ = 0, barY0_ = 0, barX1_ = 0, barY1_ = 0;
};

}  // namespace Codes::Levels::Common::Bubbles::Base
