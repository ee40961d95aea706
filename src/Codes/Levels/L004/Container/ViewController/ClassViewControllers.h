#pragma once
// The small view controllers of level L004.
//
// CinemachineBrainController (on the camera brain's object) owns the brain's default blend
// time: the model's IntroBlendTime from the start, 2 s once the flow leaves "Introduction",
// then whatever NotifyChangeCinemachineBlendTimeArgs says. Only the time changes; the style and
// curve stay as the scene set them.
//
// ClockController (on the wall clock, beside its Clock) writes the clock's hour (0 to 23) into
// a reactive int every frame; when it becomes 12 it triggers "End" on the current flow. When
// the flow enters "Interaction" it shows the clock's lesson pictures (clockSpritePairs).
//
// DrawingAreaController (on the drawing area's trigger) tells the hand when the pencil tip
// (a collider carrying PencilTipDetector) enters or leaves it while the hand holds the pencil;
// the area grows to 1.2 while the tip is inside.
//
// WordParticleViewController drives the teacher's flying words: a particle system drawing every
// particle with the mesh of a word. A scolding restarts it for its length with a strong speed
// and rate; its end, or the view turning Top or Down, stops the emission.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/MiscItem/Clock.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L004::Container::ViewController {

class CinemachineBrainController : public WaitInClassViewController, public FlowMachine::IOnIntroductionExit {
public:
    ENGINE_TYPE_NAME(CinemachineBrainController)
    void Start() override;
    void OnIntroductionExit() override;
    engine::CameraBrain* brain() const { return brain_.get(); }

private:
    void SetBlendTime(float seconds);
    void OnChangeBlendTime(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyChangeCinemachineBlendTimeArgs& args);
    engine::Ref<engine::CameraBrain> brain_;
};

struct ClockSpritePair {
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Sprite> sprite;
};

class ClockController : public WaitInClassViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(ClockController)
    std::vector<ClockSpritePair> clockSpritePairs;

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void OnHourChanged(int hour);
    const engine::ReactiveProperty<int>& currentHour() const { return currentHour_; }

private:
    engine::Ref<Common::MiscItem::Clock> clock_;
    engine::ReactiveProperty<int> currentHour_{0};
};

class DrawingAreaController : public WaitInClassViewController {
public:
    ENGINE_TYPE_NAME(DrawingAreaController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool IsPencilTip(engine::Collider2D& other);
};

class WordParticleViewController : public WaitInClassViewController {
public:
    ENGINE_TYPE_NAME(WordParticleViewController)
    engine::Ref<engine::ParticleSystem> wordParticles;
    engine::Ref<engine::WorldText> particleText;
    float strongSpeed = 8.0f;
    float strongEmissionRate = 6.0f;

    void Start() override;
    void StartScoldingWords(float duration);
    void StopWords();
    // Throws std::out_of_range ("gameView") for a value outside the three views.
    void OnGameViewChanged(Model::EGameView view);

private:
    void OnTeacherScolding(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyTeacherScoldingArgs& args);
};

// The mesh of a text's visible characters: one quad per character box (local units), the
// shape a word particle is drawn with.
std::shared_ptr<engine::Mesh> TextCharacterMesh(engine::WorldText& text);

}  // namespace Codes::Levels::L004::Container::ViewController
