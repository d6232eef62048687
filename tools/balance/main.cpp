/*
 * Simulates one game per seed in parallel processes and reports on them together. RunWorkers forks
 * a child for each seed, and the child writes its samples and milestones to files. The pipe from
 * child to parent carries only the game time, for the progress line. main reads the files back
 * after all children have ended without failure, then writes the summary and the chart. The exit
 * code is 2 for bad options and 1 when a seed fails.
 */
#include "tools/balance/Simulation.h"
#include "tools/balance/Summary.h"
#include "tools/balance/TimeSeries.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: flockstead-balance --strategy idle|casual|active --hours H [--tables DIR] [--seed N[,N...]]\n"
    "                          [--out DIR] [--frametime S]\n";

struct Options {
    // Parse insists on --strategy, so this default does not reach a run.
    Strategy m_Strategy = Strategy::Active;
    double m_Hours = 24.0;
    std::filesystem::path m_Tables = "assets/Data";
    std::vector<std::uint32_t> m_Seeds = {1};
    std::filesystem::path m_Out = "balance-run";
    float m_FrameTime = 0.07f;
};

std::optional<std::vector<std::uint32_t>> ParseSeeds(const std::string& text) {
    std::vector<std::uint32_t> seeds;
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        // Digits only and at most nine of them, so std::stoul can't fail and the value fits 32
        // bits. "1,,2" is refused for its empty item.
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos || item.size() > 9)
            return std::nullopt;
        seeds.push_back(static_cast<std::uint32_t>(std::stoul(item)));
    }
    if (seeds.empty())
        return std::nullopt;
    return seeds;
}

std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    bool strategy = false;
    // Arguments are taken in pairs of name and value. An option given twice keeps its last value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[i + 1];
        // std::stod and std::stof throw on text that is no number. The checks below throw as well,
        // so every bad value ends in the one message of the catch.
        try {
            if (name == "--strategy") {
                const auto parsed = ParseStrategy(value);
                if (!parsed)
                    throw std::invalid_argument("strategy");
                options.m_Strategy = *parsed;
                strategy = true;
            } else if (name == "--hours") {
                options.m_Hours = std::stod(value);
                // Written as a negated comparison so that NaN is refused too.
                if (!(options.m_Hours > 0.0))
                    throw std::invalid_argument("hours");
            } else if (name == "--tables") {
                options.m_Tables = value;
            } else if (name == "--seed") {
                const auto seeds = ParseSeeds(value);
                if (!seeds)
                    throw std::invalid_argument("seed");
                options.m_Seeds = *seeds;
            } else if (name == "--out") {
                options.m_Out = value;
            } else if (name == "--frametime") {
                options.m_FrameTime = std::stof(value);
                if (!(options.m_FrameTime > 0.0f && options.m_FrameTime <= 1.0f))
                    throw std::invalid_argument("frametime");
            } else {
                error = "unknown option " + name;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    if (!strategy) {
        error = "--strategy is needed";
        return std::nullopt;
    }
    return options;
}

// The child writes and the parent reads under this name, for example seed-7.csv in the output
// folder.
std::filesystem::path SeedFile(const Options& options, std::uint32_t seed, const char* suffix) {
    return options.m_Out / ("seed-" + std::to_string(seed) + suffix);
}

// The worker: one game, one seed; reports its game time on `progress` and writes its files.
int RunSeed(const Options& options, std::uint32_t seed, int progress) {
    // Exceptions are turned into an exit code here. The child runs on a copy of the parent's call
    // stack, and one that escaped would carry it back into the parent's code.
    try {
        Simulation simulation(options.m_Strategy, options.m_Hours, options.m_Tables, seed,
                              options.m_FrameTime);
        const SimulationResult result = simulation.Run([&](double time) {
            // Each report ends in a newline, which is where Drain splits the stream. A failed
            // write is passed over, because the time is only for display.
            const std::string line = std::to_string(time) + "\n";
            if (::write(progress, line.data(), line.size()) < 0)
                return;
        });
        std::ofstream csv(SeedFile(options, seed, ".csv"));
        WriteCsv(result.m_Samples, csv);
        std::ofstream milestones(SeedFile(options, seed, ".milestones"));
        WriteMilestones(result.m_Milestones, result.m_LongestWait, result.m_LongestLateGap, milestones);
        // A file that could not be opened gives 1, which RunWorkers takes as a failed seed. Both
        // streams close on return, before the child calls _exit.
        return csv && milestones ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "seed " << seed << ": " << error.what() << '\n';
        return 1;
    }
}

// A worker as the parent sees it. m_Time is the last game time reported, in seconds, m_Pending the
// start of a line still to be completed, and m_Pipe turns -1 once the pipe has ended.
struct Worker {
    std::uint32_t m_Seed = 0;
    pid_t m_Pid = -1;
    int m_Pipe = -1;
    double m_Time = 0.0;
    std::string m_Pending;
};

void Drain(Worker& worker) {
    char buffer[4096];
    // One read per call. It would block on an empty pipe, so it is called only after poll has
    // reported the pipe.
    const ssize_t count = ::read(worker.m_Pipe, buffer, sizeof buffer);
    // Zero means that the child has closed its end; an error is treated the same way. The -1 tells
    // RunWorkers to collect the process.
    if (count <= 0) {
        ::close(worker.m_Pipe);
        worker.m_Pipe = -1;
        return;
    }
    worker.m_Pending.append(buffer, static_cast<std::size_t>(count));
    // A read can stop in the middle of a line: "120.5\n24" sets the time to 120.5 and keeps "24"
    // for the next read.
    for (auto end = worker.m_Pending.find('\n'); end != std::string::npos;
         end = worker.m_Pending.find('\n')) {
        worker.m_Time = std::stod(worker.m_Pending.substr(0, end));
        worker.m_Pending.erase(0, end + 1);
    }
}

// Runs the seeds in worker processes, as many at once as there are cores; false when one failed.
bool RunWorkers(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the number is unknown; without the 1 no worker would
    // ever start.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Worker> running;
    std::size_t next = 0;
    std::size_t done = 0;
    double finishedTime = 0.0;
    bool ok = true;
    const double total = options.m_Hours * static_cast<double>(options.m_Seeds.size());
    while (next < options.m_Seeds.size() || !running.empty()) {
        while (next < options.m_Seeds.size() && running.size() < cores) {
            int pipes[2];
            if (::pipe(pipes) != 0)
                return false;
            // Text still in the buffer would be copied into the child by fork.
            std::cout.flush();
            const pid_t pid = ::fork();
            // _exit ends the child here, so it never goes on into the parent's loop or runs the
            // parent's exit handlers. The parent then closes its own copy of the write end; while
            // that stayed open, the pipe would never report its end.
            if (pid == 0) {
                ::close(pipes[0]);
                ::_exit(RunSeed(options, options.m_Seeds[next], pipes[1]));
            }
            ::close(pipes[1]);
            running.push_back({options.m_Seeds[next++], pid, pipes[0], 0.0, {}});
        }
        // Rebuilt each round, since pipes come and go. poll returns after 500 ms at the latest, so
        // the progress line moves on even when no worker reports.
        std::vector<pollfd> waiting;
        for (const Worker& worker : running)
            if (worker.m_Pipe >= 0)
                waiting.push_back({worker.m_Pipe, POLLIN, 0});
        ::poll(waiting.data(), waiting.size(), 500);
        // A pipe that has hung up must be drained too, as that is how its end is noticed. After
        // that m_Pipe is -1 and matches no entry.
        for (Worker& worker : running)
            for (const pollfd& entry : waiting)
                if (entry.fd == worker.m_Pipe && (entry.revents & (POLLIN | POLLHUP)))
                    Drain(worker);
        for (auto worker = running.begin(); worker != running.end();) {
            int status = 0;
            // waitpid blocks, so it is called only once the pipe has ended and the child is on its
            // way out. If it returns without the child, the worker stays for the next round.
            if (worker->m_Pipe >= 0 || ::waitpid(worker->m_Pid, &status, 0) != worker->m_Pid) {
                ++worker;
                continue;
            }
            // A child killed by a signal counts as failed as well. The other seeds still run to
            // their end.
            ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            finishedTime += options.m_Hours;
            ++done;
            worker = running.erase(worker);
        }
        // Finished seeds count with their full hours, running ones with the time last reported:
        // two finished 24 hour runs and one at 43200 s make 60.
        double time = finishedTime;
        for (const Worker& worker : running)
            time += worker.m_Time / 3600.0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The carriage return writes over the previous line, and the spaces at the end cover what
        // a longer one left behind.
        std::fprintf(stderr, "\r%s: %zu/%zu seeds done, %zu running, %.1f of %.1f game hours, %.0f s   ",
                     StrategyName(options.m_Strategy).c_str(), done, options.m_Seeds.size(), running.size(),
                     time, total, wall);
    }
    std::fprintf(stderr, "\n");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "error: " << error << '\n' << Usage;
        return 2;
    }
    // Has to come before the workers, which open files in this folder but do not create it. An
    // existing folder is fine.
    std::filesystem::create_directories(options->m_Out);
    const auto start = std::chrono::steady_clock::now();
    if (!RunWorkers(*options)) {
        std::cerr << "error: a seed failed\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<SeedRun> runs;
    for (const std::uint32_t seed : options->m_Seeds) {
        SeedRun run{seed, {}, {}};
        std::ifstream csv(SeedFile(*options, seed, ".csv"));
        // A CSV that does not read leaves the samples empty: the seed keeps its column in the
        // table but has no curve.
        run.m_Samples = ReadCsv(csv).value_or(std::vector<FarmState>{});
        std::ifstream milestones(SeedFile(*options, seed, ".milestones"));
        run.m_Milestones = ReadMilestones(milestones);
        runs.push_back(std::move(run));
    }
    char hours[32];
    std::snprintf(hours, sizeof hours, "%g", options->m_Hours);
    const std::string title = StrategyName(options->m_Strategy) + " play, " + hours + " h of game time";
    // Summed over the seeds, so four seeds of 24 hours count as 96 hours and parallel work raises
    // the speed reported below.
    const double gameSeconds = options->m_Hours * 3600.0 * static_cast<double>(runs.size());
    // The temporary stream closes at the end of the statement. The lower bound on the wall time
    // avoids a division by zero.
    std::ofstream(options->m_Out / "summary.md")
        << SummaryTable(title, runs) << "\nSimulated " << FormatDuration(gameSeconds) << " of game time in "
        << FormatDuration(wall) << " of wall time in "
        << std::min<std::size_t>(runs.size(), std::max(1u, std::thread::hardware_concurrency()))
        << " worker processes at once: " << static_cast<long long>(gameSeconds / std::max(wall, 1e-3))
        << " x real time.\n";
    std::ofstream(options->m_Out / "chart.svg") << SvgChart(title, runs);
    std::cout << "wrote " << (options->m_Out / "summary.md").string() << ", "
              << (options->m_Out / "chart.svg").string() << " and one CSV per seed; "
              << static_cast<long long>(gameSeconds / std::max(wall, 1e-3)) << " x real time\n";
    return 0;
}
