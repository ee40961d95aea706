#pragma once
// The fidget-toy table: each toy's template, how many touches destroy it and the toy after it.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/RowBase.h"
#include "cfg/Table.h"

namespace cfg {

class FigidToy final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = -809886497;

    explicit FigidToy(ByteBuf& buf);
    static std::shared_ptr<FigidToy> Deserialize(ByteBuf& buf) { return std::make_shared<FigidToy>(buf); }

    const std::int32_t id;
    const std::string ToyName;
    const std::string ResUri;
    const std::int32_t DestroyCount;
    const std::int32_t NextToyId;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class TbFigidToy final : public Table<FigidToy, std::int32_t> {
public:
    explicit TbFigidToy(ByteBuf& buf) : Table(buf, "TbFigidToy") {}
};

}  // namespace cfg
