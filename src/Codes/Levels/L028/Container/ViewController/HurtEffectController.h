#pragma once
// The battle's hit feedback, on the object that shakes (the table view's content). Every hit
// (NotifyHurtEffectArgs) shakes the object for 0.4 s (strength (-1, 1, 0), vibrato 20,
// randomness 90, fading out, in-out elastic) and moves it back to where it stood at start in
// 0.1 s; a hit during a shake restarts it from where the object stands. A hit on Adam also
// flashes the red overlay twice: to alpha 0.3 and back to 0 over 0.2 s, the same again from
// 0.2 s, then the overlay hides. A hit on Mom shows the overlay's object but leaves its alpha.
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L028::Container::ViewController {

class HurtEffectController : public WaitForParentsLectureViewController {
public:
    ENGINE_TYPE_NAME(HurtEffectController)

    static constexpr float kFlashAlpha = 0.3f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> redHurtEffect;
    // Internal.
    engine::Vector3 startLocalPosition{0, 0, 0};

    void Start() override;
    void ShowHurtEffect(bool isAdamHurt);

private:
    void Flash(float delay, bool hideAfter);
};

}  // namespace Codes::Levels::L028::Container::ViewController
