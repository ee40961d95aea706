#pragma once
// TutorialFlowController runs the tutorial's lessons. Its twelve lesson operations are public and
// called by the scene's authored timeline (animation events of the same names on its object);
// no code of the game calls them. In the order the timeline calls them:
//
//   ZoomOut             the frame zooms out from zoomStartScale to 1 and the picture shrinks to
//                       0.8 (zoomOutFrameDuration, OutCubic, scaled time); the pause camera goes
//                       under the main camera; the stickers play their tutorial debut
//   ShowStartText       fades the opening lines in; inputState None at once
//   HideStartText       fades them out (fadeOutDuration)
//   ShowFidgetToyGuide  fades the lesson's lines in; 0.5 s later the guide shows and inputState
//                       becomes FidgetToy
//   HideFidgetToyGuide  fades them out (fadeInDuration), covers the guide; inputState stays
//   ShowNotebookGuide   ... FidgetToyAndNotebook 0.5 s later
//   HideNotebookGuide   ... covers the guide; inputState None
//   ShowBasicKeysGuide  ... BasicKeys 0.5 s later
//   HideBasicKeysGuide  ... covers the guide; inputState None
//   ShowEndText         fades the closing lines in
//   HideEndText         fades them out (fadeOutDuration)
//   ToEnd               triggers "End" on the game's current level flow
//
// A fade-in starts line i after consecutiveTextDelay * i seconds and plays textShowSound when the
// line starts to appear; a fade-out plays textHideSound once. Every fade first kills the line's
// running fade without completing it, so the new one starts from the alpha the line has; text
// fades run on unscaled time. A lesson's 0.5 s wait is on scaled time and ends with this
// component.
//
// While the notebook is open over the lesson, the notebook's lesson strip shows the lesson's
// line (the book covers the screen); the top sticker bar keeps inside the tutorial's frame
// (topBarShift).
//
// When it starts: the tutorial's music (sound-table row 1) on the music emitter, keyboardSound to
// every key picture below it that is active then, every line transparent, and the basic-keys
// line's term following the model's gameControlType ("Label/Tutorial_Tutorial4" for a keyboard
// or a gamepad, "Label/Tutorial_MobileTutorial4" for a touch screen).
#include <string>
#include <vector>

#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "Codes/Levels/L000/Container/ViewController/GuideUnit/BaseGuideUnit.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L000::Container::ViewController {

class TutorialFlowController : public TutorialViewController {
public:
    ENGINE_TYPE_NAME(TutorialFlowController)

    using TextList = std::vector<engine::Ref<engine::WorldText>>;
    using AudioUnit = engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>;

    static constexpr int kMusicSoundTableId = Modules::AudioSystem::SoundEventTableDefine::L000_Music_Tutorial;
    static constexpr float kGuideDelay = 0.5f;
    static constexpr const char* kKeysTerm = "Label/Tutorial_Tutorial4";
    static constexpr const char* kTouchTerm = "Label/Tutorial_MobileTutorial4";

    // Scene data.
    engine::Ref<engine::Transform> cutsceneTransform;
    engine::Ref<engine::Transform> frameTransform;
    engine::Ref<engine::Camera> pauseCamera;
    TextList startTextList;
    TextList fidgetToyGuideTextList;
    TextList notebookGuideTextList;
    TextList basicKeysGuideTextList;
    TextList endTextList;
    engine::Ref<Modules::Localization::LocTextMeshElement> basicKeysGuideText;
    engine::Ref<GuideUnit::FidgetToyGuideUnit> fidgetToyGuideUnit;
    engine::Ref<GuideUnit::NotebookGuideUnit> notebookGuideUnit;
    engine::Ref<GuideUnit::BasicKeysGuideUnit> basicKeysGuideUnit;
    AudioUnit textShowSound;
    AudioUnit textHideSound;
    AudioUnit showImageSound;
    AudioUnit keyboardSound;
    float consecutiveTextDelay = 2.0f;
    float zoomStartScale = 1.5f;
    float zoomOutFrameDuration = 2.0f;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    // How far the top sticker bar moves in from the screen's corner while the tutorial runs (its
    // frame line lies further in than a level's), in canvas units; it goes back when this ends.
    engine::Vector2 topBarShift{0, 0};

    // The lessons (called by the scene's timeline).
    void ShowStartText();
    void HideStartText();
    void ShowFidgetToyGuide();
    void HideFidgetToyGuide();
    void ShowNotebookGuide();
    void HideNotebookGuide();
    void ShowBasicKeysGuide();
    void HideBasicKeysGuide();
    void ShowEndText();
    void HideEndText();
    void ZoomOut();
    void ToEnd();

    // The names the timeline's events use, in lesson order.
    static const std::vector<std::string>& LessonNames();

    void Start() override;
    // While the notebook is open, its lesson strip shows the lesson's line (the lines shown now,
    // faded in at least half), which the open book would hide; closed, or once this component
    // ends, the strip is hidden.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The shown lines' texts, joined by blanks.
    std::string ShownLines() const;
    engine::Ref<Modules::UISystem::DefaultStickersPauseMenuController> notebook_;
    engine::Ref<engine::RectTransform> shiftedTopBar_;
    engine::Vector2 topBarHome_;
    bool topBarShifted_ = false;
    // Once the bar is built: moves it in by topBarShift.
    void ShiftTopBar();
    std::string lineOverNotebook_;

    void FadeIn(const TextList& lines);
    void FadeOut(const TextList& lines, float duration);
    // After kGuideDelay: the guide shows, showImageSound plays and inputState becomes `state`.
    void ShowGuideLater(GuideUnit::BaseGuideUnit* unit, EInputState state);
    void HideGuide(GuideUnit::BaseGuideUnit* unit);
    static void Play(const AudioUnit& sound);
};

}  // namespace Codes::Levels::L000::Container::ViewController
