// Path searches on a large road: 10,000 points on a grid 40 units apart
// with a tenth of them missing, so that routes wind round the holes. The
// level's search (cRoad::FindPath, with its marks, pass flags, occupancy
// test and the path's positions) beside a plain breadth-first search over
// the same links in flat arrays, for the same start and goal pairs, in one
// run. The closing line:
//   RESULT road points=<n> searches=<pairs> level_per_s=<s> plain_per_s=<s> ratio=<level time / plain time>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench/bench_report.h"
#include "scene/road.h"

namespace {

const int kSide = 110;
const int kPairs = 256;

struct sFixture {
    cRoad road{nullptr};
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // The graph's links as the plain search keeps them.
    std::vector<int32_t> linkStart;
    std::vector<int32_t> links;
    std::vector<qim::vec2> positions;
    size_t levelSteps = 0;
    size_t plainSteps = 0;

    sFixture() {
        uint32_t seed = 2024;
        auto next = [&seed](uint32_t range) {
            seed = seed * 69069u + 1u;
            return (seed >> 8) % range;
        };
        // Points at random are left out until 10,000 remain.
        std::vector<bool> hole(kSide * kSide, false);
        int left = kSide * kSide;
        while (left > 10000) {
            const uint32_t i = next(kSide * kSide);
            if (!hole[i]) {
                hole[i] = true;
                --left;
            }
        }
        for (int i = 0; i < kSide * kSide; ++i)
            if (!hole[static_cast<size_t>(i)])
                road.AddPoint(qim::vec2{40.0f * static_cast<float>(i % kSide), 40.0f * static_cast<float>(i / kSide)});
        road.BuildGraph();
        const cRoadGraph& graph = road.GetGraph();
        linkStart.push_back(0);
        for (int n = 0; n < graph.GetNodeCount(); ++n) {
            int count = 0;
            const int32_t* l = graph.GetLinks(n, count);
            links.insert(links.end(), l, l + count);
            linkStart.push_back(static_cast<int32_t>(links.size()));
            positions.push_back(road.GetPoint(n));
        }
        const uint32_t n = static_cast<uint32_t>(road.GetPointCount());
        for (int i = 0; i < kPairs; ++i)
            pairs.emplace_back(static_cast<int32_t>(next(n)), static_cast<int32_t>(next(n)));
    }
};

sFixture& Fixture() {
    static sFixture fixture;
    return fixture;
}

// The plain search: visited marks by parent, a queue in one array, the
// path's positions from start to goal.
class cPlainSearch {
public:
    explicit cPlainSearch(const sFixture& f) : m_F(f), m_vParent(f.positions.size()), m_vQueue(f.positions.size()) {}

    bool Find(int32_t start, int32_t goal, std::vector<qim::vec2>& path) {
        path.clear();
        if (start == goal)
            return true;
        std::fill(m_vParent.begin(), m_vParent.end(), -1);
        m_vParent[static_cast<size_t>(start)] = start;
        size_t head = 0, tail = 0;
        m_vQueue[tail++] = start;
        while (head < tail) {
            const int32_t n = m_vQueue[head++];
            for (int32_t k = m_F.linkStart[static_cast<size_t>(n)]; k < m_F.linkStart[static_cast<size_t>(n) + 1];
                 ++k) {
                const int32_t t = m_F.links[static_cast<size_t>(k)];
                if (m_vParent[static_cast<size_t>(t)] != -1)
                    continue;
                m_vParent[static_cast<size_t>(t)] = n;
                if (t == goal) {
                    for (int32_t p = goal; p != start; p = m_vParent[static_cast<size_t>(p)])
                        path.push_back(m_F.positions[static_cast<size_t>(p)]);
                    path.push_back(m_F.positions[static_cast<size_t>(start)]);
                    std::reverse(path.begin(), path.end());
                    return true;
                }
                m_vQueue[tail++] = t;
            }
        }
        return false;
    }

private:
    const sFixture& m_F;
    std::vector<int32_t> m_vParent;
    std::vector<int32_t> m_vQueue;
};

void BM_LevelSearch(benchmark::State& state) {
    sFixture& f = Fixture();
    PointList path;
    IndexList from(1), to(1);
    size_t steps = 0;
    for (auto _ : state)
        for (const auto& pair : f.pairs) {
            from[0] = pair.first;
            to[0] = pair.second;
            f.road.FindPath(path, from, to, 0, nullptr);
            steps += path.size();
            benchmark::DoNotOptimize(path.data());
        }
    f.levelSteps = steps / (state.iterations() > 0 ? static_cast<size_t>(state.iterations()) : 1);
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_PlainSearch(benchmark::State& state) {
    sFixture& f = Fixture();
    cPlainSearch search(f);
    std::vector<qim::vec2> path;
    size_t steps = 0;
    for (auto _ : state)
        for (const auto& pair : f.pairs) {
            search.Find(pair.first, pair.second, path);
            steps += path.size();
            benchmark::DoNotOptimize(path.data());
        }
    f.plainSteps = steps / (state.iterations() > 0 ? static_cast<size_t>(state.iterations()) : 1);
    state.SetItemsProcessed(state.iterations() * kPairs);
}

BENCHMARK(BM_LevelSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::cRecordingReporter* reporter = nullptr;
    if (!bench::RunBenchmarks(argc, argv, reporter))
        return 1;
    const double level = reporter->Milliseconds("BM_LevelSearch");
    const double plain = reporter->Milliseconds("BM_PlainSearch");
    // Both searches walk the same routes: the same number of points.
    if (level <= 0.0 || plain <= 0.0 || Fixture().levelSteps != Fixture().plainSteps) {
        std::printf("RESULT road incomplete (points walked: level %zu, plain %zu)\n", Fixture().levelSteps,
                    Fixture().plainSteps);
        return 1;
    }
    std::printf("RESULT road points=%d searches=%d level_per_s=%.0f plain_per_s=%.0f ratio=%.3f\n",
                Fixture().road.GetPointCount(), kPairs, kPairs * 1000.0 / level, kPairs * 1000.0 / plain,
                level / plain);
    return 0;
}
