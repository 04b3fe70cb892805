// Many level starts in one process, as a long session plays them: the
// program as main.cpp wires it on the fake host with the software device
// and the silent audio output, the built data set, the first game's map.
// Each start opens a level of 600 to 609 from the map in turn, lets the
// scripted player play its clicks for a few seconds of play (its win, when
// the level is that short), and goes back to the map.
//
// It prints the process's resident size (RSS) and the heap in use after the
// warm-up and at the end, their growth per level start, and the log file's
// bytes per level start; targets: at most 4 KB of growth and 1 KB of log per
// level. A line per block of starts shows the trend. Never a test: it only
// prints.
//
//   bench_soak [--starts N] [--warmup W] [--seconds S] [--every B]

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "app/app_layer.h"
#include "app/game_ctrl_factory.h"
#include "app/garden.h"
#include "app/product_identity.h"
#include "app/screen_factory.h"
#include "app/weather_hooks.h"
#include "app/window_function_factory.h"
#include "bench/bench_program.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "objects/objects_layer.h"
#include "platform/audio/audio_null.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "rules/rules_layer.h"
#include "scene/scene_layer.h"
#include "screens/main_wf.h"
#include "screens/screens_layer.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/support/scripted_player.h"

namespace {

const double kGrowthTarget = 4096.0; // bytes per level start
const double kLogTarget = 1024.0;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// What the program holds of the heap, free blocks aside: RSS moves in pages
// and keeps what the allocator does not give back.
long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

long FileBytes(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

void PrintLoad(const char* when) {
    char text[128] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof(text), f))
            text[0] = 0;
        std::fclose(f);
    }
    text[std::strcspn(text, "\n")] = 0;
    std::printf("LOAD %s %s\n", when, text);
    std::fflush(stdout);
}

// The program, with one level start at a time from the map.
class cSoakProgram : public qim_bench::cBenchProgram {
public:
    cSoakProgram() : cBenchProgram("soak", 33) {}

    // One level start from the map, played for a while, and back to the map.
    bool PlayLevel(const qim_test::sLevelScript& script, int frames) {
        cGarden& garden = *static_cast<cGarden*>(g_pMiddle);
        garden.SetCurLevel(script.m_iIndex);
        garden.SwitchWidget("level", "map");
        qim_test::cScriptedPlayer player(m_Host, [this] { Frame(); });
        player.Play(script.m_vClicks, frames);
        garden.SwitchWidget("map", "level");
        return RunUntilFocused("map", 300) || Say("the map did not come back");
    }
};

} // namespace

int main(int argc, char** argv) {
    int starts = 200, warmup = 20, seconds = 4, every = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool ok = i + 1 < argc && ((arg == "--starts" && qim_bench::ParseCount(argv[++i], starts)) ||
                                         (arg == "--warmup" && qim_bench::ParseCount(argv[++i], warmup)) ||
                                         (arg == "--seconds" && qim_bench::ParseCount(argv[++i], seconds)) ||
                                         (arg == "--every" && qim_bench::ParseCount(argv[++i], every)));
        if (!ok)
            starts = 0;
    }
    // Checked once all are read, so that --starts may come before --warmup.
    if (warmup >= starts) {
        std::fprintf(stderr, "usage: bench_soak [--starts N] [--warmup W < N] [--seconds S] [--every B]\n");
        return 2;
    }
    setenv("FAIRHAVEN_PACING", "off", 1);
    PrintLoad("start");
    std::vector<qim_test::sLevelScript> scripts = qim_test::FirstLevelScripts();
    for (const auto& script : qim_test::LaterLevelScripts())
        scripts.push_back(script);
    cSoakProgram program;
    if (!program.StartToMap())
        return 1;
    const std::string log = program.Folder() + "/_log.html";
    const int frames = seconds * 30;
    long rssWarm = 0, heapWarm = 0, logWarm = 0;
    const double t0 = NowMs();
    for (int start = 1; start <= starts; ++start) {
        if (!program.PlayLevel(scripts[static_cast<size_t>(start - 1) % scripts.size()], frames))
            return 1;
        if (start == warmup) {
            rssWarm = ResidentBytes();
            heapWarm = HeapInUse();
            logWarm = FileBytes(log);
            std::printf("WARM starts=%d rss_kb=%ld heap_kb=%ld log_bytes=%ld\n", start, rssWarm / 1024, heapWarm / 1024,
                        logWarm);
        } else if (start > warmup && (start - warmup) % every == 0) {
            std::printf("BLOCK starts=%d rss_kb=%ld heap_kb=%ld log_bytes=%ld\n", start, ResidentBytes() / 1024,
                        HeapInUse() / 1024, FileBytes(log));
        }
        std::fflush(stdout);
    }
    const long rssEnd = ResidentBytes(), heapEnd = HeapInUse(), logEnd = FileBytes(log);
    const double levels = static_cast<double>(starts - warmup);
    PrintLoad("end");
    std::printf("SOAK starts=%d warmup=%d seconds_per_level=%d wall_s=%.1f\n", starts, warmup, seconds,
                (NowMs() - t0) / 1000.0);
    std::printf("RESULT soak_memory rss_warm_kb=%ld rss_end_kb=%ld rss_growth_per_level=%.0f B heap_warm_kb=%ld "
                "heap_end_kb=%ld heap_growth_per_level=%.0f B (target at most %.0f B)\n",
                rssWarm / 1024, rssEnd / 1024, static_cast<double>(rssEnd - rssWarm) / levels, heapWarm / 1024,
                heapEnd / 1024, static_cast<double>(heapEnd - heapWarm) / levels, kGrowthTarget);
    std::printf("RESULT soak_log log_warm_bytes=%ld log_end_bytes=%ld log_per_level=%.0f B (target at most %.0f B)\n",
                logWarm, logEnd, static_cast<double>(logEnd - logWarm) / levels, kLogTarget);
    std::fflush(stdout);
    return 0;
}
