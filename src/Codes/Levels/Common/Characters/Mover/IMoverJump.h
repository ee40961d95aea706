#pragma once
// IMoverJump: a mover (or an actor forwarding to one) that can be asked to jump.
namespace Codes::Levels::Common::Characters::Mover {

class IMoverJump {
public:
    virtual ~IMoverJump() = default;
    virtual void Jump() = 0;
};

}  // namespace Codes::Levels::Common::Characters::Mover
