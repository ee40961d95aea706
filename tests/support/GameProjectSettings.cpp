// The game's tests run with the project settings the executable sets before its first scene.
#include <gtest/gtest.h>

#include "Brinvale/Constants/SortingLayerConstants.h"

namespace {

class GameProjectSettings : public ::testing::Environment {
public:
    void SetUp() override { Brinvale::Constants::SortingLayerName::ConfigureEngine(); }
};

[[maybe_unused]] ::testing::Environment* const kSettings = ::testing::AddGlobalTestEnvironment(new GameProjectSettings);

}  // namespace
