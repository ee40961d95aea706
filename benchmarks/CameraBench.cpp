// Cost of the camera rig's frame: the brain picking the live camera among many, and updating
// and blending the cameras it shows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

// 50 virtual cameras following targets with damping and noise, one brain, and a blend always
// in progress (each ending blend is followed by a switch to the next camera). One headless
// frame per iteration.
void BM_CameraRig50CamerasBlending(benchmark::State& state) {
    engine::HeadlessEngine e;
    auto& main = engine::GameObject::Create("Main Camera");
    main.AddComponent<engine::Camera>();
    auto& brain = main.AddComponent<engine::CameraBrain>();
    brain.SetDefaultBlend({engine::CameraBlendStyle::EaseInOut, 0.5f});
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{0.8f, 0.3f}, {2.3f, 0.1f}};
    profile->positionY = {{1.1f, 0.3f}};
    profile->rotationZ = {{0.5f, 1.0f}};
    std::vector<engine::VirtualCamera*> cameras;
    for (int i = 0; i < 50; ++i) {
        auto& target = engine::GameObject::Create("Target");
        target.transform().SetPosition({static_cast<float>(i) * 3.0f, static_cast<float>(i % 7), 0});
        auto& go = engine::GameObject::Create("Vcam");
        auto& vcam = go.AddComponent<engine::VirtualCamera>();
        vcam.SetPriority(i);
        vcam.SetFollow(&target.transform());
        auto& body = vcam.AddPipelineComponent<engine::Transposer>();
        body.SetXDamping(0.5f);
        vcam.AddPipelineComponent<engine::MultiChannelNoise>().SetProfile(profile);
        cameras.push_back(&vcam);
    }
    e.step();
    int next = 0, top = 100;
    for (auto _ : state) {
        if (!brain.IsBlending()) {
            cameras[static_cast<size_t>(next)]->SetPriority(top++);
            next = (next + 7) % 50;
        }
        e.step();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CameraRig50CamerasBlending);

}  // namespace
