#pragma once
// A level's container lives until the game quits (its models keep their values, as in the game);
// a fixture whose tests read or change one starts with a new one, so no test sees what another
// left in it, whatever order they run in.
namespace testsupport {

template <class ContainerType>
bool ForgetContainer() {
    if (ContainerType::HasInstance()) ContainerType::Instance()->Clear();
    return true;
}

}  // namespace testsupport
