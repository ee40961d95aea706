#pragma once
// The guide pictures of the tutorial's lessons: the keys (or buttons, or touch controls) a lesson
// is about, in three versions of which the one matching the model's gameControlType shows
// (keyboardGroup, gamepadGroup, touchscreenGroup). A cover (mask) slides away to uncover the
// picture when the guide is shown and back over it when it is hidden; the unit's object is
// shown at the start of ShowGuide and hidden once the covering slide has finished (a ShowGuide
// meanwhile kills that slide, so the unit stays shown). Both slides run on unscaled time.
//
// Each lesson's unit also grants the lesson's permission when shown, for good:
//   FidgetToyGuideUnit  logs "Enable Fidget Toy!" and lets the toy-tap input open the fidget toy;
//   NotebookGuideUnit   logs "Enable Notebook Menu!" and lets the menu input open the notebook;
//   BasicKeysGuideUnit  logs "Enable Basic Input!" and sends EnableBasicInputCommand (the hand
//                       may move and interact).
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L000::Container::ViewController::GuideUnit {

class BaseGuideUnit : public TutorialViewController {
public:
    ENGINE_TYPE_NAME(BaseGuideUnit)

    // Scene data.
    engine::Ref<engine::Transform> keyboardGroup;
    engine::Ref<engine::Transform> touchscreenGroup;
    engine::Ref<engine::Transform> gamepadGroup;
    engine::Ref<engine::Transform> mask;
    engine::Vector3 maskCoveredPos;
    engine::Vector3 maskUncoveredPos;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;

    // Virtual operations, in slot order.
    virtual void HideGuide();
    virtual void ShowGuide();

    // Follows the model's gameControlType for the component's life.
    void Start() override;

protected:
    BaseGuideUnit() = default;

private:
    void ShowGroups(EGameControlType type);
};

class FidgetToyGuideUnit : public BaseGuideUnit {
public:
    ENGINE_TYPE_NAME(FidgetToyGuideUnit)
    void ShowGuide() override;
};

class NotebookGuideUnit : public BaseGuideUnit {
public:
    ENGINE_TYPE_NAME(NotebookGuideUnit)
    void ShowGuide() override;
};

class BasicKeysGuideUnit : public BaseGuideUnit {
public:
    ENGINE_TYPE_NAME(BasicKeysGuideUnit)
    void ShowGuide() override;
};

}  // namespace Codes::Levels::L000::Container::ViewController::GuideUnit
