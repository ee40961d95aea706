#pragma once
// The gacha of the phone game. GachaController draws every pull's ten gears when it starts
// (totalPullCount pulls; the special gears but one spread at random over the earlier pulls, the
// last special kept for the last pull, so pulling to the end owns all four and gives "L006_A1"),
// and reveals a pull introAnimationTime seconds after each paid pull: the result sound, Adam's
// figure wearing a special at once, then the slots popping up one after another (the spacing
// after a special is specialPullAnimationTime, else defaultPullAnimationTime) and the confirm
// button after the last. A pull event past the last pull plays only the result sound.
//
// GearSlotController (Gameplay) is one result slot; GearPopup one description popup, toggled by
// the gacha page's gear buttons (index gearId + 2) and closed by indices 0 and 1; an index read as
// unsigned, so a negative one neither closes nor toggles.
//
// The reveal timers are game-time one-shots bound to the controller, so none fires after the
// scene is gone.
#include <vector>

#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L006::Gameplay {

class GearSlotController : public engine::Component {
public:
    ENGINE_TYPE_NAME(GearSlotController)

    engine::Ref<engine::Transform> haloEffect;
    engine::Ref<engine::SpriteRenderer> gearSpriteRenderer;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color specialColor{1, 0.85f, 0.3f, 1};

    void Start() override;
    void PopUp(std::shared_ptr<engine::Sprite> gear, bool special, float delay, std::function<void()> onComplete = {});
    void ForceHide();
    void SetGear(std::shared_ptr<engine::Sprite> gear, bool special);

private:
    engine::Ref<engine::SpriteRenderer> slotRenderer_;
};

}  // namespace Codes::Levels::L006::Gameplay

namespace Codes::Levels::L006::Container::ViewController {

class MobileGameSoundController;

class GachaController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(GachaController)

    std::vector<engine::Ref<Gameplay::GearSlotController>> gearSlotList;
    engine::Ref<engine::Animator> gachaPullIntroAnimator;
    engine::Ref<engine::Transform> confirmButtonContainer;
    std::vector<std::shared_ptr<engine::Sprite>> gears;
    int totalPullCount = 11;
    std::vector<engine::Ref<engine::SpriteRenderer>> adamGears;
    std::vector<std::shared_ptr<engine::Sprite>> adamGearsSprite;
    float introAnimationTime = 5;
    float defaultPullAnimationTime = 0.5f;
    float specialPullAnimationTime = 1;

    void Start() override;
    // Builds the result list (the draws described above); run once by Start.
    void BuildPullResults();
    void OnCreateNewPull();
    void GetNewPullResult();
    void ShowConfirmButton();

    int PullIndex() const { return pullIndex_; }
    int GearsPerPull() const { return gearsPerPull_; }
    const std::vector<EGearType>& PullResults() const { return pullResults_; }
    // The reveal delays of the last revealed pull, slot by slot.
    const std::vector<float>& LastRevealDelays() const { return lastDelays_; }

private:
    int pullIndex_ = 0;
    int gearsPerPull_ = 10;
    std::vector<EGearType> pullResults_;
    int normalGearTypeCount_ = kGearTypeCount / 2;
    std::vector<float> lastDelays_;
    engine::Ref<MobileGameSoundController> soundController_;
};

class GearPopup : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(GearPopup)

    engine::Ref<engine::Transform> scalePoint;
    float scaleTime = 0.3f;
    int gearId = 0;
    bool open = false;

    void Start() override;
    void OnToggleGearPopup(int buttonIndex);
    void SetOpen(bool b);
};

}  // namespace Codes::Levels::L006::Container::ViewController
