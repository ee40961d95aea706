#pragma once
// Every container a scene of the game builds: each level's (the title's and the start menu's too,
// all made with the level kit, which lists them as they live), the shared subway ones, the test
// pages' and the persistent UI's. A level's container
// lives from its first use until its flow is destroyed; a test that builds one without a flow
// (a level's pieces tested on their own), or a scene whose shared container nothing clears,
// leaves it to the next test of the process, which would find that container, its models and
// their values instead of a new one.

namespace Tests::Levels {

// Clears every one that lives. Only where no scene holds objects that use one (a component
// would build a new container on its next use).
void ClearContainers();

// Clears every container when it is made and again when it ends. A fixture declares it before
// its engine: it then ends after the engine has torn its scene down, so what the scene's
// components made of a container, their teardown included, is gone before the next test.
class FreshContainers {
public:
    FreshContainers() { ClearContainers(); }
    FreshContainers(const FreshContainers&) = delete;
    FreshContainers& operator=(const FreshContainers&) = delete;
    ~FreshContainers() { ClearContainers(); }
};

}  // namespace Tests::Levels
