/*
 * Drives the meter from two sides: AdamState starts and stops the swings, which raise
 * currentSwingNumber until AddSwings asks for OnEdge, and SpamState then decides what the box and
 * its content do. SwingLeft and SwingRight keep each other going through their OnComplete
 * callbacks until StopSwing kills the tween. The turns of the box share one tween id, while shakes
 * run apart from them. The speed lines follow speedLineTimer, which shakes fill and Update
 * empties.
 */
#include "Codes/Levels/L060/Container/ViewController/SpamController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr const char* kBoxRotation = "L060SpamBoxRotation";
constexpr float kTilt = 15.0f;
}  // namespace

ESpamState SpamController::Spam() const {
    auto* m = WaitForPoopContainer::LiveModel();
    return m ? m->SpamState.Value() : ESpamState::Normal;
}

void SpamController::Start() {
    // With 0 the fill in AddSwings would be 0 / 0, a NaN height, and the test 0 < 0 would keep
    // OnEdge from being sent.
    if (maxSwingNumber < 1) {
        D::Err(engine::Format("L060: the meter's maxSwingNumber is {0}; it must be at least 1, so 1 is used", maxSwingNumber));
        maxSwingNumber = 1;
    }
    if (auto* box = spamBox.get()) {
        boxRestEulerAngles = box->localEulerAngles();
        boxRestLocalY = box->localPosition().y;
    }
    if (auto* f = spamFloatControl.get()) f->SetEnabled(false);
    if (auto* lines = speedLines.get()) {
        auto c = lines->color();
        c.a = 0;
        lines->SetColor(c);
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    auto* model = WaitForPoopContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->SpamState.Subscribe(*this, [this](ESpamState s) { OnSpamStateChanged(s); });
    speedLinesOn.Subscribe(*this, [this](bool on) { OnSpeedLinesChanged(on); });
    Listen<Event::NotifyShakeSpamArgs>(*this, [this] { OnShakeSpam(); });
    Listen<Event::NotifySlipOnWaterArgs>(*this, [this](const Event::NotifySlipOnWaterArgs& a) { OnSlipOnWater(a.IsSlipping); });
}

void SpamController::Update() {
    speedLinesOn.SetValue(speedLineTimer > 0.0f);
    if (speedLineTimer > 0.0f) speedLineTimer -= engine::Time::deltaTime();
}

void SpamController::OnInteractionEnter() { RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { OpenLid(); }); }

void SpamController::OpenLid() {
    AudioKit::PlaySound(SoundEvent::L060_Spam_LidOff, EAudioPlayerType::Sound);
    auto* lid = lidRigidbody.get();
    if (lid) lid->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* content = spam.get()) {
        engine::Ref<engine::Rigidbody2D> lidRef(lid);
        tween::LocalMoveY(*content, spamRangeY.Min, 1.0f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [lidRef] {
            if (auto* l = lidRef.get()) l->gameObject().SetActive(false);
        });
    }
}

// Only a Normal meter swings; on the edge the box just rests and shakes. A Moving or AreaSwitch
// heard here calls SwingLeft anew, so passing from one to the other counts one more swing.
void SpamController::OnAdamStateChanged(EAdamState state) {
    if (Spam() != ESpamState::Normal) return;
    if (state == EAdamState::Moving || state == EAdamState::AreaSwitch) {
        SwingLeft();
        return;
    }
    // StopSwing has to come before RestBox: the turn back to rest carries the same id and would be
    // killed by a call after it.
    StopSwing();
    RestBox();
    swingStarted = false;
}

void SpamController::StopSwing() { tween::Kill(kBoxRotation); }

void SpamController::RestBox() {
    if (auto* box = spamBox.get()) tween::LocalRotate(*box, boxRestEulerAngles, 0.5f).SetEase(engine::Ease::OutQuad).SetId(kBoxRotation);
}

void SpamController::SwingLeft() {
    if (swingStarted) AudioKit::PlaySound(SoundEvent::L060_Spam_Swing, EAudioPlayerType::Sound);
    StopSwing();
    if (auto* box = spamBox.get())
        tween::LocalRotate(*box, boxRestEulerAngles + engine::Vector3{0, 0, kTilt}, 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetId(kBoxRotation)
            .OnComplete(*this, [this] { SwingRight(); });
    // Comes last because the swing that fills the meter sets off OnEdge, whose StopSwing must find
    // the tilt just started, or the tilt would go on to SwingRight. With 12 swings, one at 0 s and
    // one more each second, that is 11 s into an unbroken walk.
    AddSwings(1);
}

void SpamController::SwingRight() {
    swingStarted = true;
    AudioKit::PlaySound(SoundEvent::L060_Spam_Swing, EAudioPlayerType::Sound);
    if (auto* box = spamBox.get())
        tween::LocalRotate(*box, boxRestEulerAngles + engine::Vector3{0, 0, -kTilt}, 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetId(kBoxRotation)
            .OnComplete(*this, [this] { SwingLeft(); });
}

void SpamController::AddSwings(int count) {
    // Counting ends at the maximum, so OnEdge is sent on the crossing and not again by later
    // calls. The clamp keeps the fill within 1: 4 + 35 swings with a maximum of 12 become 12.
    if (currentSwingNumber < maxSwingNumber) {
        currentSwingNumber += count;
        if (currentSwingNumber >= maxSwingNumber) {
            currentSwingNumber = maxSwingNumber;
            D::Info("L060: the meter is on the edge");
            Send<Command::ChangeSpamStateCommand>(ESpamState::OnEdge);
        }
    }
    if (auto* content = spam.get()) {
        auto p = content->localPosition();
        const float fill = static_cast<float>(currentSwingNumber) / static_cast<float>(maxSwingNumber);
        // With 3 of 12 swings and a range of -1 to 1, the fill is 0.25 and the height -1 + 0.25 *
        // 2 = -0.5.
        content->SetLocalPosition({p.x, spamRangeY.Min + fill * (spamRangeY.Max - spamRangeY.Min), p.z});
    }
}

void SpamController::OnSpamStateChanged(ESpamState state) {
    if (state == ESpamState::OnEdge) {
        StopSwing();
        RestBox();
        if (auto* f = spamFloatControl.get()) f->SetEnabled(true);
    } else if (state == ESpamState::Dropped) {
        AudioKit::PlaySound(SoundEvent::L060_Spam_Drop, EAudioPlayerType::Sound);
        // The bobbing stops before the body is added, so the two do not both move the content.
        if (auto* f = spamFloatControl.get()) f->SetEnabled(false);
        if (auto* content = spam.get()) {
            auto& body = content->gameObject().AddComponent<engine::Rigidbody2D>();
            body.SetGravityScale(5.0f);
            engine::Ref<engine::Transform> ref(content);
            RxTimerExtension::AttachRxTimer(*this, 3.0f, [ref] {
                if (auto* c = ref.get()) c->gameObject().SetActive(false);
            });
        }
    }
}

void SpamController::ShakeBox(float strength) {
    auto* box = spamBox.get();
    if (!box) return;
    auto p = box->localPosition();
    // A shake may start while another still has the box off its rest height; starting from
    // boxRestLocalY keeps repeated shakes from adding up to a drift. Only y is put back, x and z
    // stay as they are.
    box->SetLocalPosition({p.x, boxRestLocalY, p.z});
    tween::Kill(*box);
    tween::ShakePosition(*box, 1.5f, engine::Vector3{0, strength, 0}, {.vibrato = 15})
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this, box] {
            auto q = box->localPosition();
            box->SetLocalPosition({q.x, boxRestLocalY, q.z});
        });
}

void SpamController::OnShakeSpam() {
    AudioKit::PlaySound(SoundEvent::L060_Spam_Swing, EAudioPlayerType::Sound);
    ShakeBox(0.5f);
    // Time is added only below the maximum, so the timer stays under twice speedLineTimerMax: with
    // 1 s, a press at 0.4 makes 1.4 and one at 1.4 adds nothing.
    if (speedLineTimer < speedLineTimerMax) speedLineTimer += speedLineTimerMax;
}

void SpamController::OnSlipOnWater(bool slipping) {
    if (!slipping) return;
    ShakeBox(1.5f);
    AddSwings(35);
    // Kills by id, so the shake just started goes on while the box turns back to its rest angle.
    StopSwing();
    RestBox();
}

void SpamController::OnSpeedLinesChanged(bool on) {
    auto* lines = speedLines.get();
    if (!lines) return;
    // A fade still running would pull the alpha the other way.
    tween::Kill(*lines);
    tween::Fade(*lines, on ? 0.3f : 0.0f, 0.25f);
}

void SpamController::OnEndEnter() {
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] {
        gameObject().SetActive(false);
        if (auto* box = spamBox.get()) tween::Kill(*box);
    });
}

}  // namespace Codes::Levels::L060::Container::ViewController
