// Saving and loading a player-data-sized document through the engine's
// checksummed, compressed file path, beside zlib's own one-call functions
// doing the same work on the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_report.h"
#include "engine/binary_file.h"
#include "engine/compression.h"
#include "platform/host/folders.h"

namespace {

const size_t kPayloadBytes = size_t(1) << 20;

// A styled JSON document like the player data: levels with their results,
// achievements and statistics, with varied but repeatable numbers.
std::string MakePlayerDocument() {
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 69069u + 1u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    static const char* const kModes[] = {"single", "multi", "relax"};
    static const char* const kItems[] = {"tractor", "fire_truck", "boat", "helicopter", "barn", "clinic"};
    std::string doc = "{\n   \"name\" : \"Player One\",\n   \"game_mode\" : \"single\",\n   \"records\" : [\n";
    for (int i = 0; doc.size() < kPayloadBytes - 4096; ++i) {
        char line[512];
        std::snprintf(line, sizeof(line),
                      "      {\n         \"level\" : %d,\n         \"mode\" : \"%s\",\n"
                      "         \"stars\" : %d,\n         \"score\" : %d,\n         \"gold\" : %d,\n"
                      "         \"time\" : %d.%d,\n         \"best_time\" : %d.%d,\n"
                      "         \"item\" : \"%s\",\n         \"rescued\" : %d,\n         \"played\" : %d\n      },\n",
                      600 + i % 70, kModes[next(3)], next(4), 1000 + next(90000), next(500), 60 + next(600),
                      next(10), 60 + next(400), next(10), kItems[next(6)], next(40), 1 + next(12));
        doc += line;
    }
    doc += "      {}\n   ],\n   \"statistics\" : { \"clicks\" : 912733, \"sessions\" : 311 }\n}\n";
    doc.resize(kPayloadBytes, ' ');
    return doc;
}

struct sFixture {
    std::string document;
    std::string folder; // OS form
    qim::cPath enginePath;
    std::string peerPath;

    sFixture() : document(MakePlayerDocument()) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "bench-player-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data()))
            folder = made;
        enginePath = qim::cPath(plat::FromNativePath(folder + "/middle0.dat"));
        peerPath = folder + "/peer.dat";
    }
    ~sFixture() {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

sFixture& Fixture() {
    static sFixture fixture;
    return fixture;
}

void BM_EngineSave(benchmark::State& state) {
    sFixture& f = Fixture();
    for (auto _ : state) {
        qim::cByteStream packed = qim::Compress(f.document.data(), f.document.size());
        if (packed.IsEmpty() || qim::WriteBinaryFile(&packed, f.enginePath, true) != 0)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.document.size()));
}

void BM_EngineLoad(benchmark::State& state) {
    sFixture& f = Fixture();
    qim::cByteStream packed = qim::Compress(f.document.data(), f.document.size());
    qim::WriteBinaryFile(&packed, f.enginePath, true);
    for (auto _ : state) {
        qim::cByteStream file;
        int result = -1;
        if (qim::ReadBinaryFile(&file, f.enginePath, true) == 0) {
            qim::cByteStream plain = qim::Uncompress(file.GetData().data(), file.GetSize(), &result);
            benchmark::DoNotOptimize(plain.GetData().data());
            if (result != 0 || plain.GetSize() != f.document.size())
                result = -1;
        }
        if (result != 0)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.document.size()));
}

void BM_ZlibSave(benchmark::State& state) {
    sFixture& f = Fixture();
    std::vector<Bytef> packed(compressBound(f.document.size()));
    for (auto _ : state) {
        uLongf size = packed.size();
        bool ok = compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(f.document.data()),
                            f.document.size(), 9) == Z_OK;
        FILE* file = std::fopen(f.peerPath.c_str(), "wb");
        ok = ok && file && std::fwrite(packed.data(), 1, size, file) == size;
        if (file)
            ok = std::fclose(file) == 0 && ok;
        if (!ok)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.document.size()));
}

void BM_ZlibLoad(benchmark::State& state) {
    sFixture& f = Fixture();
    {
        uLongf size = compressBound(f.document.size());
        std::vector<Bytef> packed(size);
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(f.document.data()), f.document.size(), 9);
        FILE* file = std::fopen(f.peerPath.c_str(), "wb");
        if (file) {
            std::fwrite(packed.data(), 1, size, file);
            std::fclose(file);
        }
    }
    for (auto _ : state) {
        // A loader makes a new document buffer each time, as the engine does.
        std::vector<Bytef> plain(f.document.size());
        bool ok = false;
        if (FILE* file = std::fopen(f.peerPath.c_str(), "rb")) {
            std::fseek(file, 0, SEEK_END);
            long size = std::ftell(file);
            std::fseek(file, 0, SEEK_SET);
            std::vector<Bytef> packed(size > 0 ? static_cast<size_t>(size) : 0);
            ok = size > 0 && std::fread(packed.data(), 1, packed.size(), file) == packed.size();
            std::fclose(file);
            uLongf plainSize = plain.size();
            ok = ok && uncompress(plain.data(), &plainSize, packed.data(), packed.size()) == Z_OK &&
                 plainSize == f.document.size();
            benchmark::DoNotOptimize(plain.data());
        }
        if (!ok)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.document.size()));
}

BENCHMARK(BM_EngineSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::cRecordingReporter* reporter = nullptr;
    if (!bench::RunBenchmarks(argc, argv, reporter))
        return 1;

    double engineSave = reporter->Milliseconds("BM_EngineSave");
    double zlibSave = reporter->Milliseconds("BM_ZlibSave");
    double engineLoad = reporter->Milliseconds("BM_EngineLoad");
    double zlibLoad = reporter->Milliseconds("BM_ZlibLoad");
    if (engineSave <= 0.0 || zlibSave <= 0.0 || engineLoad <= 0.0 || zlibLoad <= 0.0) {
        std::printf("RESULT player_data incomplete\n");
        return 1;
    }
    qim::cByteStream packed = qim::Compress(Fixture().document.data(), Fixture().document.size());
    std::printf("RESULT player_data bytes=%zu packed=%zu save_ms=%.3f zlib_save_ms=%.3f save_ratio=%.3f "
                "load_ms=%.3f zlib_load_ms=%.3f load_ratio=%.3f ratio=%.3f\n",
                Fixture().document.size(), packed.GetSize(), engineSave, zlibSave, engineSave / zlibSave, engineLoad, zlibLoad,
                engineLoad / zlibLoad, (engineSave + engineLoad) / (zlibSave + zlibLoad));
    return 0;
}
