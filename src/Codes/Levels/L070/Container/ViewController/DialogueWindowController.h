#pragma once
// The dialogue window of the wedding scene. While the hand holds the vicar's speech bubble, the
// window's shadow shows where it can be dropped; the window's own trigger notes whether the
// bubble (a collider whose object carries TalkingBubbleColliderDetector) is inside its snap range:
// the last contact that began or ended decides. Let go out of range, the shadow hides; let go in
// range, the window shows, the shadow hides, "Change to visual novel view" is logged and the
// control goes to the visual novel (once: the hand's input is off from then on).
//
// ShowWindow (for the scene to bind; no code of the level calls it) moves the window to
// windowCenterLocalPos and grows its drawn size to windowCenterSize over windowTransitionDuration.
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L070::Container::ViewController {

class DialogueWindowController : public WaitInWeddingController {
public:
    ENGINE_TYPE_NAME(DialogueWindowController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> dialogueWindow;
    engine::Ref<engine::GameObject> dialogueWindowShadow;
    float windowTransitionDuration = 1.0f;
    engine::Vector3 windowCenterLocalPos;
    engine::Vector2 windowCenterSize;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnBubbleEnterWindow(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnBubbleExitWindow(other); }

    void ShowWindow();
    void OnBubbleEnterWindow(engine::Collider2D& other);
    void OnBubbleExitWindow(engine::Collider2D& other);
    void OnGrabBubble(bool isGrabbing);
};

}  // namespace Codes::Levels::L070::Container::ViewController
