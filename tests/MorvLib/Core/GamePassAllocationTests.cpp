// The game's singleton passes (every frame's Update and LateUpdate of the sound, input, pause and
// other managers) allocate nothing, a singleton left disposed and one added by another's call
// included once their room is made.
#include <gtest/gtest.h>

#include "MorvLib/Core/Game.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "support/AllocationCounter.h"

using namespace MorvLib::Core;
using namespace MorvLib::Core::Singleton::Interface;

namespace {

int g_updates = 0;

template <int N>
class Ticker : public MorvLib::Core::Singleton::Singleton<Ticker<N>>, public ISingletonUpdate, public ISingletonLateUpdate {
public:
    static constexpr const char* StaticTypeName() { return "Ticker"; }
    const char* TypeName() const override { return StaticTypeName(); }
    void Update() override { ++g_updates; }
    void LateUpdate() override {}
};

TEST(GamePassAllocation, TheSingletonsPassesFrameAfterFrameAllocateNothing) {
    Game::AddSingleton<Ticker<0>>();
    Game::AddSingleton<Ticker<1>>();
    auto& third = Game::AddSingleton<Ticker<2>>();
    Game::AddSingleton<Ticker<3>>();
    Game::AddSingleton<Ticker<4>>();
    Game::Update();  // the lists' room
    Game::LateUpdate();
    third.Destroy();  // leaves the queue at the next pass
    g_updates = 0;
    long long counted = 0;
    {
        testing_support::AllocationScope scope;
        for (int i = 0; i < 600; ++i) {
            Game::Update();
            Game::LateUpdate();
        }
        counted = scope.count();
    }
    EXPECT_EQ(g_updates, 4 * 600);
    EXPECT_EQ(counted, 0) << "allocations over 600 frames";
    Game::Close();
    Ticker<0>::ResetForTests();
    Ticker<1>::ResetForTests();
    Ticker<2>::ResetForTests();
    Ticker<3>::ResetForTests();
    Ticker<4>::ResetForTests();
}

}  // namespace
