// Saving and loading a large player document through the player's own path
// (styled JSON, zlib, CRC-32, a replacing write that reaches the disk; read,
// check, inflate, parse), beside jsoncpp and zlib alone doing the same work
// on the same document in the same run: the styled writer, one compress2
// call and a plain file write; a plain file read, one uncompress call and
// jsoncpp's reader. The ratios say what the player's layers cost on top.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/middle.h"
#include "app/player.h"
#include "bench/bench_report.h"
#include "engine/path.h"
#include "platform/host/folders.h"

namespace {

// A document of the player data's shape, far larger than a real one: every
// level with its results in each of many level sets, the achievements, and
// the shop's flags, with varied but repeatable numbers.
Json::Value MakePlayerDocument() {
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 69069u + 1u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    Json::Value doc(Json::objectValue);
    doc["show_train"] = true;
    doc["game_mode"] = "single";
    doc["cur_level"] = "612";
    doc["max_level"] = "649";
    doc["gold"] = Json::UInt(123456);
    doc["total_stars"] = Json::UInt(150);
    for (int set = 0; set < 200; ++set) {
        for (int i = 0; i < 70; ++i) {
            Json::Value& level = doc["levels"][std::to_string(600 + i) + "_" + std::to_string(set)];
            level["last_time"] = 60.0 + next(60000) / 100.0;
            level["best_time"] = 60.0 + next(30000) / 100.0;
            level["last_score"] = Json::UInt(1000 + next(90000));
            level["best_score"] = Json::UInt(1000 + next(90000));
            level["total_score"] = Json::UInt(next(1000000));
            level["stars"] = Json::UInt(next(4));
            level["passes"] = Json::UInt(1 + next(12));
        }
    }
    for (int i = 0; i < 38; ++i) {
        doc["achieves"]["achieve_" + std::to_string(600 + i)] = 1;
        doc["achieves_new"]["achieve_" + std::to_string(600 + i)] = next(2);
    }
    for (int i = 0; i < 12; ++i)
        doc["btBuyItem" + std::to_string(i)] = next(2) ? "yes" : "";
    return doc;
}

class cBenchMiddle : public cMiddle {
public:
    int Init() override { return 0; }
    int GetLevelCount() override { return 70; }
};

struct sFixture {
    std::string folder; // OS form
    std::string peerPath;
    Json::Value document;
    std::string text;
    std::unique_ptr<cBenchMiddle> middle;

    sFixture() : document(MakePlayerDocument()), text(Json::StyledWriter().write(document)) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "bench-player-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data()))
            folder = made;
        qim::SetPathMacro(qim::PathMacro::AppPath, plat::FromNativePath(folder));
        middle.reset(new cBenchMiddle());
        middle->CreateFolders();
        middle->LogonPlayer("plr000");
        middle->GetPlayer()->GetData() = document;
        peerPath = folder + "/peer.dat";
    }
    ~sFixture() {
        middle.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

sFixture& Fixture() {
    static sFixture fixture;
    return fixture;
}

// One save or load of each kind; true when it worked.
bool PlayerSave(sFixture& f) { return f.middle->GetPlayer()->Save(); }

bool PeerSave(sFixture& f) {
    const std::string text = Json::StyledWriter().write(f.document);
    uLongf size = compressBound(text.size() + 1);
    std::vector<Bytef> packed(size);
    bool ok = compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.c_str()), text.size() + 1, 9) == Z_OK;
    FILE* file = std::fopen(f.peerPath.c_str(), "wb");
    ok = ok && file && std::fwrite(packed.data(), 1, size, file) == size;
    if (file)
        ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool PlayerLoad(sFixture& f) {
    cPlayer& player = *f.middle->GetPlayer();
    const bool ok = player.Load(0) == 0;
    benchmark::DoNotOptimize(&player.GetData());
    return ok;
}

bool PeerLoad(sFixture& f) {
    FILE* file = std::fopen(f.peerPath.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::vector<Bytef> packed(size > 0 ? static_cast<size_t>(size) : 0);
    bool ok = size > 0 && std::fread(packed.data(), 1, packed.size(), file) == packed.size();
    std::fclose(file);
    // The loader knows no size in advance: a generous buffer.
    std::vector<Bytef> plain(f.text.size() + 1);
    uLongf plainSize = plain.size();
    ok = ok && uncompress(plain.data(), &plainSize, packed.data(), packed.size()) == Z_OK;
    Json::Value document;
    Json::Reader reader;
    const char* begin = reinterpret_cast<const char*>(plain.data());
    ok = ok && reader.parse(begin, begin + plainSize - 1, document);
    benchmark::DoNotOptimize(&document);
    return ok;
}

template <bool (*Work)(sFixture&)>
void BM_Run(benchmark::State& state) {
    sFixture& f = Fixture();
    // The loads read what a save of their own kind wrote.
    if (!PlayerSave(f) || !PeerSave(f))
        state.SkipWithError("save failed");
    for (auto _ : state)
        if (!Work(f))
            state.SkipWithError("failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}

BENCHMARK_TEMPLATE(BM_Run, PlayerSave)->Name("PlayerSave")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Run, PeerSave)->Name("PeerSave")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Run, PlayerLoad)->Name("PlayerLoad")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Run, PeerLoad)->Name("PeerLoad")->Unit(benchmark::kMillisecond);

double Seconds(bool (*work)(sFixture&), sFixture& f) {
    const auto start = std::chrono::steady_clock::now();
    work(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    bench::cRecordingReporter* reporter = nullptr;
    if (!bench::RunBenchmarks(argc, argv, reporter))
        return 1;

    // The ratios come from rounds that take turns, each kind's best round:
    // a busy machine then disturbs both sides alike.
    sFixture& f = Fixture();
    if (!PlayerSave(f) || !PeerSave(f) || !PlayerLoad(f) || !PeerLoad(f)) {
        std::printf("RESULT player_data incomplete\n");
        return 1;
    }
    const int kRounds = 9;
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    bool (*const work[4])(sFixture&) = {PlayerSave, PeerSave, PlayerLoad, PeerLoad};
    for (int round = 0; round < kRounds; ++round)
        for (int k = 0; k < 4; ++k)
            best[k] = std::min(best[k], Seconds(work[k], f));
    std::printf("RESULT player_data text_bytes=%zu save_ms=%.3f peer_save_ms=%.3f save_ratio=%.3f "
                "load_ms=%.3f peer_load_ms=%.3f load_ratio=%.3f\n",
                f.text.size(), best[0] * 1000.0, best[1] * 1000.0, best[0] / best[1], best[2] * 1000.0,
                best[3] * 1000.0, best[2] / best[3]);
    return 0;
}
