// The configuration-table reader over about 1 MB of rows (ints, floats and strings).
#include <benchmark/benchmark.h>

#include "cfg/ByteBuf.h"
#include "cfg/ByteBufWriter.h"

namespace {

void BM_TableReader1MB(benchmark::State& state) {
    cfg::ByteBufWriter writer;
    int rows = 0;
    // The shift binds tighter than the comparison, so rows are added until the buffer holds at
    // least 1048576 bytes, and the last row may run past that.
    while (writer.Bytes().size() < 1 << 20) {
        writer.WriteInt(10000 + rows);
        writer.WriteString("LevelTitle/L" + std::to_string(rows));
        writer.WriteFloat(1.5f * static_cast<float>(rows));
        writer.WriteInt(rows * 37);
        ++rows;
    }
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    for (auto _ : state) {
        // A new reader for each iteration starts at the first byte again; it views the bytes
        // without copying them here.
        cfg::ByteBuf buf(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
        long long sum = 0;
        // Reads follow the write order int, string, float, int, and the sum takes in each result
        // so the decoding has a visible use.
        for (int i = 0; i < rows; ++i) {
            sum += buf.ReadInt();
            sum += static_cast<long long>(buf.ReadString().size());
            sum += static_cast<long long>(buf.ReadFloat());
            sum += buf.ReadInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_TableReader1MB);

}  // namespace
