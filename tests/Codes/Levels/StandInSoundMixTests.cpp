// What a player hears: the start menu and L001 played for 20 s with the build's banks (whose
// events carry the generated stand-in cues), the real mixer rendered frame by frame beside the
// game. The mix is not silent, events were posted, and in L001 every sound effect posted is heard
// in the 0.3 s after the frame that posted it (with the music bus muted, so the music's loop
// cannot stand in for it).
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/time/Time.h"
#include "Codes/Levels/LevelScenarioFixture.h"

namespace {

class StandInSoundMix : public Tests::Levels::LevelScenarioFixture {
protected:
    struct Recording {
        std::vector<float> samples;  // stereo
        int firstFrame = 0;
        int framesPerStep = 0;
    };

    // Steps the game `seconds` and renders the mix of each frame after it.
    Recording Record(double seconds) {
        auto& sound = engine::audio::SoundEngine::Current();
        auto* recorder = sound.recorder();
        Recording r;
        r.firstFrame = engine::Time::frameCount() + 1;
        r.framesPerStep = sound.sampleRate() / 60;
        const int steps = static_cast<int>(seconds * 60);
        for (int i = 0; i < steps; ++i) {
            e.step(1);
            auto block = recorder->Render(r.framesPerStep);
            r.samples.insert(r.samples.end(), block.begin(), block.end());
        }
        return r;
    }

    static float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
        double sum = 0;
        to = std::min(to, s.size());
        if (from >= to) return 0.0f;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
    }

    // The effects posted during the recording (not music), each with the samples after it.
    void ExpectEffectsHeard(const Recording& r, int& effects) {
        const int window = r.framesPerStep * 18;  // 0.3 s
        for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("PostEvent")) {
            if (call.frame < r.firstFrame || call.result == "0" || call.args.empty()) continue;
            // The sound manager posts music on its music emitter.
            if (call.args.size() > 1 && call.args[1].find("BGM Listener") != std::string::npos) continue;
            const std::string name = call.args[0];
            const std::size_t at = static_cast<std::size_t>(call.frame - r.firstFrame) * r.framesPerStep * 2;
            if (at + window * 2 > r.samples.size()) continue;
            ++effects;
            EXPECT_GT(Rms(r.samples, at, at + window * 2), 1e-3f) << name << " posted in frame " << call.frame << " is heard";
        }
    }
};

TEST_F(StandInSoundMix, TheStartMenuAndL001AreHeard) {
    for (const char* scene : {"L000GameStart", "L001"}) {
        SCOPED_TRACE(scene);
        LoadLevel(scene);
        Recording withMusic = Record(20);
        EXPECT_GT(Rms(withMusic.samples, 0, withMusic.samples.size()), 1e-3f) << AudioReport();
        int posts = 0;
        for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("PostEvent"))
            posts += call.result != "0";
        EXPECT_GT(posts, 0) << "events were posted";
        if (std::string(scene) == "L001") {
            auto& sound = engine::audio::SoundEngine::Current();
            sound.SetBusVolume(sound.FindBus("Music"), 0.0f);
            Recording effects = Record(20);
            int heard = 0;
            ExpectEffectsHeard(effects, heard);
            EXPECT_GT(heard, 0) << "L001 posts sound effects within 20 s\n" << AudioReport();
        }
    }
}

}  // namespace
