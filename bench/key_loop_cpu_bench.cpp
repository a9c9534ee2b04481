// CPU use of the viewer's key loop while the ticker runs, on the real terminal console
// and in real time. Standard input and output become a pseudo-terminal of 80 x 25
// whose other side a thread drains, as a terminal emulator would read it; the list
// screen is shown and the key loop runs until that thread types Escape, a few seconds
// later. The figure is the loop thread's CPU time as percent of the wall time (the
// drain thread stands in for the terminal and is not counted).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "catalogue.h"
#include "images.h"
#include "list_window.h"
#include "temp_directory.h"
#include "viewer_reset.h"
#include "terminal_console.h"
#include "uncrunch.h"
#include "viewer_flow.h"

namespace {

double thread_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Five release files in the current directory.
void write_release_files()
{
    std::string record(128, ' ');
    record.replace(0, 7, "SAUCE00");
    record.replace(7, 10, "Bench file");
    for (const char* name : {"A.NFO", "B.NFO", "C.ANS", "D.ANS", "E.LIT"})
        std::ofstream(name, std::ios::binary) << "text\x1a" << record;
}

// Standard input and output on a pseudo-terminal for as long as it lives; a thread
// reads everything written to it and types Escape after the given time.
class DrainedTerminal {
public:
    explicit DrainedTerminal(std::chrono::milliseconds escape_after)
    {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        openpty(&master_, &slave_, nullptr, nullptr, &size);
        saved_in_ = dup(STDIN_FILENO);
        saved_out_ = dup(STDOUT_FILENO);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        drain_ = std::thread([this, escape_after] {
            const auto escape_at = std::chrono::steady_clock::now() + escape_after;
            bool escaped = false;
            char buffer[65536];
            while (!stop_) {
                pollfd ready{master_, POLLIN, 0};
                if (poll(&ready, 1, 10) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
                if (!escaped && std::chrono::steady_clock::now() >= escape_at) {
                    escaped = write(master_, "\x1b", 1) == 1;
                }
            }
        });
    }
    ~DrainedTerminal()
    {
        dup2(saved_in_, STDIN_FILENO);
        dup2(saved_out_, STDOUT_FILENO);
        stop_ = true;
        drain_.join();
        for (int fd : {saved_in_, saved_out_, slave_, master_}) close(fd);
    }

private:
    int master_ = -1, slave_ = -1, saved_in_ = -1, saved_out_ = -1;
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

void key_loop_with_ticker(benchmark::State& state)
{
    const TempDirectory release;
    write_release_files();
    double cpu_s = 0, wall_s = 0;
    for (auto _ : state) {
        const DrainedTerminal terminal_side(std::chrono::milliseconds(state.range(0)));
        TerminalConsole terminal;
        start_text_screen(terminal);
        reset_viewer_state();
        build_catalogue();
        show_image(ListScreen);
        show_list_window();
        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_seconds();
        run_key_loop();
        cpu_s += thread_cpu_seconds() - cpu_start;
        wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        terminal.restore_terminal();
    }
    state.counters["cpu_percent"] = 100.0 * cpu_s / wall_s;
    state.counters["wall_s"] = wall_s / static_cast<double>(state.iterations());
}
BENCHMARK(key_loop_with_ticker)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
