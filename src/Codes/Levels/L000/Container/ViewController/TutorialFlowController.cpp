/*
 * Keeps the lesson texts, guides, sounds and input state in step with a timeline that calls the
 * lessons by name. A line's visibility is held in its colour's alpha: Start zeroes it, the fades
 * move it, and ShownLines reads it back so that LateUpdate can copy the visible text to the open
 * notebook. Start has to run before the first lesson, or it would blank lines already faded in.
 * OnDestroy undoes the changes made to objects outside the lessons, the sticker bar and the
 * notebook's strip.
 */
#include "Codes/Levels/L000/Container/ViewController/TutorialFlowController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L000/Container/ViewController/KeySpriteGroupController.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L000::Container::ViewController {

namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

namespace {
using Lesson = void (TutorialFlowController::*)();
struct NamedLesson {
    const char* name;
    Lesson lesson;
};
// Both the registration below and LessonNames read this table, so a new lesson needs a row here to
// be reachable by name, and the order of the rows is the order LessonNames returns.
const NamedLesson kLessons[] = {
    {"ZoomOut", &TutorialFlowController::ZoomOut},
    {"ShowStartText", &TutorialFlowController::ShowStartText},
    {"HideStartText", &TutorialFlowController::HideStartText},
    {"ShowFidgetToyGuide", &TutorialFlowController::ShowFidgetToyGuide},
    {"HideFidgetToyGuide", &TutorialFlowController::HideFidgetToyGuide},
    {"ShowNotebookGuide", &TutorialFlowController::ShowNotebookGuide},
    {"HideNotebookGuide", &TutorialFlowController::HideNotebookGuide},
    {"ShowBasicKeysGuide", &TutorialFlowController::ShowBasicKeysGuide},
    {"HideBasicKeysGuide", &TutorialFlowController::HideBasicKeysGuide},
    {"ShowEndText", &TutorialFlowController::ShowEndText},
    {"HideEndText", &TutorialFlowController::HideEndText},
    {"ToEnd", &TutorialFlowController::ToEnd},
};

// The timeline's events reach the lessons by name.
const bool kRegistered = [] {
    // Runs while kRegistered is initialized, so no setup call is needed. kLessons must stay
    // defined above it in this file to be ready by then.
    for (const NamedLesson& l : kLessons)
        engine::MethodRegistry::Register<TutorialFlowController>(l.name, l.lesson);
    return true;
}();
}  // namespace

const std::vector<std::string>& TutorialFlowController::LessonNames() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        (void)kRegistered;
        std::vector<std::string> out;
        for (const NamedLesson& l : kLessons) out.emplace_back(l.name);
        return out;
    }();
    return names;
}

void TutorialFlowController::Start() {
    (void)kRegistered;
    AudioKit::PlaySound(kMusicSoundTableId, EAudioPlayerType::Music);
    for (auto* key : gameObject().GetComponentsInChildren<KeySpriteGroupController>(false)) key->SetKeyboardSound(keyboardSound.get());
    for (const TextList* list : {&startTextList, &fidgetToyGuideTextList, &notebookGuideTextList, &basicKeysGuideTextList, &endTextList}) {
        for (const auto& line : *list) {
            if (auto* text = line.get()) {
                engine::Color c = text->color();
                // Only the alpha is cleared; the authored colour stays for the fade-in to reveal.
                c.a = 0.0f;
                text->SetColor(c);
            }
        }
    }
    if (auto* model = Model()) {
        model->gameControlType.Subscribe(*this, [this](EGameControlType type) {
            auto* text = basicKeysGuideText.get();
            if (!text) return;
            text->SetTerm(type == EGameControlType::Touchscreen ? kTouchTerm : kKeysTerm);
        });
    }
}

std::string TutorialFlowController::ShownLines() const {
    std::string shown;
    for (const TextList* list : {&startTextList, &fidgetToyGuideTextList, &notebookGuideTextList, &basicKeysGuideTextList, &endTextList}) {
        for (const auto& line : *list) {
            const auto* text = line.get();
            // An alpha of exactly 0.5 counts as shown and 0.49 does not, so an outgoing line drops
            // out of the text partway through its fade rather than at its end.
            if (!text || text->color().a < 0.5f || text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
            // The blank goes in front of every line but the first found: "A" and "B" give "A B",
            // with none at either end.
            if (!shown.empty()) shown += ' ';
            shown += text->text();
        }
    }
    return shown;
}

void TutorialFlowController::ShiftTopBar() {
    // The flag makes the shift happen once. LateUpdate calls this every frame, so without it a bar
    // at x 100 with a shift of 30 would go to 130, then 160, and so on.
    if (topBarShifted_ || (topBarShift.x == 0 && topBarShift.y == 0)) return;
    auto* bar = engine::FindObjectOfType<Modules::AchievementSystem::AbstractTopStickerController>(true);
    auto* root = bar ? dynamic_cast<engine::RectTransform*>(bar->topStickerRoot.get()) : nullptr;
    if (!root) return;  // the notebook, which holds the bar, is not built yet
    // Set only after the root was found, so frames before that leave the flag false and the search
    // is repeated.
    topBarShifted_ = true;
    shiftedTopBar_ = root;
    topBarHome_ = root->anchoredPosition();
    root->SetAnchoredPosition(topBarHome_ + topBarShift);
}

void TutorialFlowController::LateUpdate() {
    ShiftTopBar();
    auto* ui = Modules::UISystem::UISystemContainer::HasInstance() ? Modules::UISystem::UISystemContainer::Instance() : nullptr;
    auto* uiModel = ui ? ui->GetModel<Modules::UISystem::UISystemModel>() : nullptr;
    // A closed notebook and an open one with no visible lines both give an empty string, so
    // closing the book clears the strip through the same comparison as a change of line.
    const std::string line = uiModel && uiModel->isPauseMenuOpen.Value() ? ShownLines() : std::string();
    // Stops here on frames without a change, which also spares the object search below.
    if (line == lineOverNotebook_) return;
    if (!notebook_) notebook_ = engine::FindObjectOfType<Modules::UISystem::DefaultStickersPauseMenuController>(true);
    if (auto* notebook = notebook_.get()) notebook->ShowLessonLine(line);
    lineOverNotebook_ = line;
}

void TutorialFlowController::OnDestroy() {
    // The Ref is empty if no shift was made or the bar is already gone; then there is nothing to
    // put back.
    if (auto* root = shiftedTopBar_.get()) root->SetAnchoredPosition(topBarHome_);
    shiftedTopBar_ = nullptr;
    // An empty string means this component has no text on the strip, so the notebook is left
    // alone.
    if (lineOverNotebook_.empty()) return;
    if (auto* notebook = notebook_.get()) notebook->ShowLessonLine(std::string());
    lineOverNotebook_.clear();
}

void TutorialFlowController::Play(const AudioUnit& sound) {
    if (auto* unit = sound.get()) unit->PlayAudio(EAudioPlayerType::Sound);
}

void TutorialFlowController::FadeIn(const TextList& lines) {
    engine::Ref<TutorialFlowController> self(this);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* text = lines[i].get();
        if (!text) continue;
        tween::Kill(*text);
        tween::Fade(*text, 1.0f, fadeInDuration)
            .SetDelay(consecutiveTextDelay * static_cast<float>(i))
            .OnStart([self] {
                // The delayed start may come after this component has ended, and the sound is its
                // member, hence the check.
                if (self) Play(self->textShowSound);
            })
            .SetUnscaled();
    }
}

void TutorialFlowController::FadeOut(const TextList& lines, float duration) {
    Play(textHideSound);
    for (const auto& line : lines) {
        auto* text = line.get();
        if (!text) continue;
        // Needed for a line whose fade-in is still waiting or running, which would otherwise work
        // against this fade and bring the line back.
        tween::Kill(*text);
        tween::Fade(*text, 0.0f, duration).SetUnscaled();
    }
}

void TutorialFlowController::ShowGuideLater(GuideUnit::BaseGuideUnit* unit, EInputState state) {
    engine::Ref<GuideUnit::BaseGuideUnit> guide(unit);
    // Capturing this is fine because the timer is attached to this component and ends with it. The
    // guide has a life of its own, so it is held by a Ref.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, kGuideDelay, [this, guide, state] {
        if (auto* g = guide.get()) g->ShowGuide();
        Play(showImageSound);
        // Comes after ShowGuide, so the lesson's permission is granted before its key pictures go
        // live. It is also sent when the guide is missing, so the lesson's input state does not
        // depend on the picture.
        Send<Command::ChangeInputStateCommand>(state);
    });
}

void TutorialFlowController::HideGuide(GuideUnit::BaseGuideUnit* unit) {
    if (unit) unit->HideGuide();
}

void TutorialFlowController::ShowStartText() {
    FadeIn(startTextList);
    Send<Command::ChangeInputStateCommand>(EInputState::None);
}

void TutorialFlowController::HideStartText() { FadeOut(startTextList, fadeOutDuration); }

void TutorialFlowController::ShowFidgetToyGuide() {
    FadeIn(fidgetToyGuideTextList);
    ShowGuideLater(fidgetToyGuideUnit.get(), EInputState::FidgetToy);
}

void TutorialFlowController::HideFidgetToyGuide() {
    FadeOut(fidgetToyGuideTextList, fadeInDuration);
    // No state is sent here, unlike in the other two guide-hiding lessons. The toy's key pictures
    // therefore stay live until the notebook lesson's timer sets FidgetToyAndNotebook, a state in
    // which they are live as well.
    HideGuide(fidgetToyGuideUnit.get());
}

void TutorialFlowController::ShowNotebookGuide() {
    FadeIn(notebookGuideTextList);
    ShowGuideLater(notebookGuideUnit.get(), EInputState::FidgetToyAndNotebook);
}

void TutorialFlowController::HideNotebookGuide() {
    FadeOut(notebookGuideTextList, fadeInDuration);
    HideGuide(notebookGuideUnit.get());
    // Takes effect at once, while the lines and the mask are still moving, so the lesson's key
    // pictures stop following the keyboard before the guide is covered.
    Send<Command::ChangeInputStateCommand>(EInputState::None);
}

void TutorialFlowController::ShowBasicKeysGuide() {
    FadeIn(basicKeysGuideTextList);
    ShowGuideLater(basicKeysGuideUnit.get(), EInputState::BasicKeys);
}

void TutorialFlowController::HideBasicKeysGuide() {
    FadeOut(basicKeysGuideTextList, fadeInDuration);
    HideGuide(basicKeysGuideUnit.get());
    Send<Command::ChangeInputStateCommand>(EInputState::None);
}

void TutorialFlowController::ShowEndText() { FadeIn(endTextList); }

void TutorialFlowController::HideEndText() { FadeOut(endTextList, fadeOutDuration); }

void TutorialFlowController::ZoomOut() {
    auto* camera = engine::Camera::main();
    // Needs both cameras; if either is missing only this step is skipped and the zoom still runs.
    if (auto* pause = pauseCamera.get(); pause && camera) pause->transform().SetParent(&camera->transform());
    Send<Modules::UISystem::PauseStickersCommand>(Modules::UISystem::StickerOption::DebutInTutorial);
    if (auto* frame = frameTransform.get()) {
        frame->SetLocalScale({zoomStartScale, zoomStartScale, zoomStartScale});
        tween::Kill(*frame);
        tween::Scale(*frame, 1.0f, zoomOutFrameDuration).SetEase(engine::Ease::OutCubic);
    }
    if (auto* cutscene = cutsceneTransform.get()) {
        // Unlike the frame, the picture gets no starting scale, so it shrinks from whatever scale
        // it has now.
        tween::Kill(*cutscene);
        tween::Scale(*cutscene, 0.8f, zoomOutFrameDuration).SetEase(engine::Ease::OutCubic);
    }
}

void TutorialFlowController::ToEnd() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // The flow is looked up at the moment of the call; without a GameManager the command carries a
    // null flow.
    Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End,
                                                          manager ? manager->GetCurrentFlow() : nullptr);
}

}  // namespace Codes::Levels::L000::Container::ViewController
