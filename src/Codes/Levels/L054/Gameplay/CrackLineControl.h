#pragma once
// One long crack line of the screen, flickering on its own: visible most of the time, briefly
// hidden at random intervals. It works each frame while its object is active and needBlink is
// set; with needBlink clear it does nothing and the line keeps whatever visibility it has.
//
// Each frame: blinkTimer grows by the frame's time; once it is 0 or more the line's renderer is
// on; once it reaches nextBlinkTime the line flickers: blinkTimer becomes a random value in
// [-blinkDurationTimeMax, -blinkDurationTimeMin] (the time it stays hidden, counted up to 0),
// nextBlinkTime a random value in [blinkIntervalTimeMin, blinkIntervalTimeMax] (the time it then
// stays visible), and the renderer goes off. nextBlinkTime starts at 0, so a line's first frame
// already flickers; with both durations 0 a flicker hides the line for exactly one frame.
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L054::Gameplay {

class CrackLineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(CrackLineControl)

    bool needBlink = true;
    // Negative while the line is hidden (counting up to 0), then the time it has been visible.
    float blinkTimer = 0.0f;
    float blinkIntervalTimeMin = 0.0f;
    float blinkIntervalTimeMax = 15.0f;
    float nextBlinkTime = 0.0f;
    float blinkDurationTimeMin = 0.0f;
    float blinkDurationTimeMax = 0.4f;
    // The line's own sprite renderer, found when it starts.
    engine::Ref<engine::SpriteRenderer> lineRenderer;

    void Start() override;
    void Update() override { Tick(engine::Time::deltaTime()); }
    // One frame's step of `deltaTime` seconds (public for tests).
    void Tick(float deltaTime);
};

}  // namespace Codes::Levels::L054::Gameplay
