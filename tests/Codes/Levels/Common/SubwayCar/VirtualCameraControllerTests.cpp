// The camera shake by car phase: the two noise gains sampled over a departure and over a stop,
// moving equal to starting, and a camera without noise.
#include <gtest/gtest.h>

#include "Codes/Levels/Common/SubwayCar/ViewController/World/VirtualCameraController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using Codes::Levels::Common::SubwayCar::ViewController::World::VirtualCameraController;

namespace {

using testsupport::FiftyHertz;

// Samples a camera's frequency and amplitude gains at chosen times while a VirtualCameraController
// tweens them for one phase of the ride. Camera gives a controller a virtual camera with known
// starting gains, and At steps the engine to an absolute time, so a test reads as a timeline. The
// phase setters have to be called at the clock time from which their durations are counted. The
// last test covers a camera with no noise component and one destroyed in the middle of a tween.
struct Shake : ::testing::Test {
    engine::HeadlessEngine e{FiftyHertz()};
    // Seconds stepped so far through At; stepping the engine directly would leave it behind.
    float clock = 0.0f;

    engine::MultiChannelNoise& Camera(VirtualCameraController& controller) {
        auto& go = engine::GameObject::Create("VCam");
        auto& camera = go.AddComponent<engine::VirtualCamera>();
        auto& noise = camera.AddPipelineComponent<engine::MultiChannelNoise>();
        // Fixed starting gains of 1 and 0 differ from the targets used in the tests, so a tween
        // that never ran cannot pass.
        noise.SetFrequencyGain(1.0f);
        noise.SetAmplitudeGain(0.0f);
        controller.vCamInteraction = &camera;
        return noise;
    }
    VirtualCameraController& Controller() {
        return engine::GameObject::Create("Shake").AddComponent<VirtualCameraController>();
    }
    // Steps to `t` seconds after the call.
    void At(float t) {
        // Steps only the difference from the last call: At(0.24) makes 12 steps, and At(0.5) after
        // it 13 more. Times must not decrease, or the count turns negative.
        int frames = static_cast<int>((t - clock) * 50.0f + 0.5f);
        e.step(frames);
        clock = t;
    }
};

}  // namespace

TEST_F(Shake, AStopRisesHoldsAndFallsWhileTheAmplitudeGoesStraightOn) {
    auto& controller = Controller();
    controller.noiseAmplitudeStopping = 0.3f;  // distinct targets, so the two sequences show apart
    controller.noiseAmplitudeStopped = 0.05f;
    auto& noise = Camera(controller);
    // The first argument is the rise. The second is split in half for the frequency, 2 s of hold
    // and 2 s of fall, which ends at 4.5 s. The amplitude skips the hold and is done at 2.5 s.
    controller.SetCameraToStopping(0.5f, 4.0f);

    struct Sample {
        float t;
        float frequency;  // < 0: strictly between the neighbouring targets
        float amplitude;
    };
    // Frequency: to 50 over 0.5 s, hold 2 s, to 0.4 over 2 s. Amplitude: to 0.3 over 0.5 s, then
    // to 0.05 over 2 s at once.
    const Sample samples[] = {
        {0.5f, 50.0f, 0.3f},  {1.5f, 50.0f, -1.0f}, {2.5f, 50.0f, 0.05f},
        {3.5f, -1.0f, 0.05f}, {4.5f, 0.4f, 0.05f},  {6.0f, 0.4f, 0.05f},
    };
    At(0.24f);
    EXPECT_GT(noise.frequencyGain(), 1.0f);
    EXPECT_LT(noise.frequencyGain(), 50.0f);
    // The samples must stay in ascending time, as At only goes forward. At 1.5 s the two sequences
    // differ most clearly: the frequency is still holding 50 while the amplitude is halfway
    // through its fall.
    for (const Sample& s : samples) {
        At(s.t);
        SCOPED_TRACE(s.t);
        if (s.frequency >= 0) {
            EXPECT_NEAR(noise.frequencyGain(), s.frequency, 1e-3f);
        } else {
            EXPECT_LT(noise.frequencyGain(), 50.0f);
            EXPECT_GT(noise.frequencyGain(), 0.4f);
        }
        if (s.amplitude >= 0) {
            EXPECT_NEAR(noise.amplitudeGain(), s.amplitude, 1e-4f);
        } else {
            EXPECT_LT(noise.amplitudeGain(), 0.3f);
            EXPECT_GT(noise.amplitudeGain(), 0.05f);
        }
    }
}

TEST_F(Shake, ADepartureReachesItsAmplitudeFiveTimesSoonerAndMovingIsTheSame) {
    auto& starting = Controller();
    starting.noiseAmplitudeStarting = 0.2f;
    auto& a = Camera(starting);
    auto& moving = Controller();
    moving.noiseAmplitudeStarting = 0.2f;
    auto& b = Camera(moving);
    starting.SetCameraToStarting(2.0f);
    moving.SetCameraToMoving(2.0f);
    // A fifth of the 2 s departure: the amplitude has arrived, while the frequency is still on its
    // way to 15.
    At(0.4f);
    EXPECT_NEAR(a.amplitudeGain(), 0.2f, 1e-5f);
    EXPECT_LT(a.frequencyGain(), 15.0f);
    EXPECT_FLOAT_EQ(a.frequencyGain(), b.frequencyGain());
    EXPECT_FLOAT_EQ(a.amplitudeGain(), b.amplitudeGain());
    At(2.0f);
    EXPECT_NEAR(a.frequencyGain(), 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a.frequencyGain(), b.frequencyGain());

    // Called at clock 2 with a duration of 1 s, so both gains are due at t = 3. The amplitude
    // comes down here, from 0.2 to 0.1, while the frequency rises.
    starting.SetCameraToMovingHighSpeed(1.0f);
    At(3.0f);
    EXPECT_NEAR(a.frequencyGain(), 25.0f, 1e-4f);
    EXPECT_NEAR(a.amplitudeGain(), 0.1f, 1e-5f);
}

TEST_F(Shake, ACameraWithoutNoiseIsReportedOnceAndATweenEndsWithItsCamera) {
    engine::LogCapture log;
    auto& controller = Controller();
    auto& bare = engine::GameObject::Create("Bare").AddComponent<engine::VirtualCamera>();
    controller.vCamInteraction = &bare;
    controller.SetCameraToStarting(1.0f);
    controller.SetCameraToStopping(0.5f, 1.0f);
    // Two phase changes on the same bare camera give one warning, not one per call.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);

    auto& noise = Camera(controller);
    (void)noise;
    controller.SetCameraToStarting(1.0f);
    At(0.2f);
    // The tweens have run 0.2 s of their 1 s, so stepping on to 1.5 s passes the time at which
    // they would have finished.
    engine::Destroy(&controller.vCamInteraction->gameObject());
    At(1.5f);  // the tweens die with the camera (the sanitizer watches)
    // The controller's reference tests as empty once its camera is destroyed.
    EXPECT_FALSE(controller.vCamInteraction);
}
