// One Save to the SQLite store, next to the usual alternative: rewriting the whole save file as JSON text
// (temporary file, rename) on every change, compared like for like. Unsynced, both survive the process
// being killed but not a power cut: the store as the game opens it (synchronous=NORMAL) against the
// rewrite alone. Synced, both survive a power cut: the store with synchronous=FULL against the rewrite
// with an fsync of the file and of its folder.
#include "economy/Saver.h"
#include "engine/store/SaveStore.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int SaveFileKeys = 60;

// A folder of its own for one benchmark, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : m_Path(fs::temp_directory_path() / ("flockstead-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~ScratchFolder() { fs::remove_all(m_Path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

// Roughly the game's save: levels, counters, amounts, times and switches.
std::map<std::string, engine::StoredValue> TypicalSave() {
    std::map<std::string, engine::StoredValue> values;
    for (int id = 1; id <= 15; ++id) {
        values["AreaLevel" + std::to_string(id)] = std::int32_t{id * 7};
        values["AreaResetLevel" + std::to_string(id)] = std::int32_t{id % 3};
    }
    for (int id = 0; id < 10; ++id) {
        values["GeniusLevel" + std::to_string(id)] = std::int32_t{id};
    }
    const char* amounts[] = {"Coin", "Gems", "GameExp", "WoolNum"};
    for (const char* key : amounts) {
        values[key] = 123456789.25;
    }
    const char* times[] = {"GetSpeedUpTime", "SpeedUpShowTime", "SpeedUpCloseTime",
                           "GetDoubleTime",  "ExitAppTime",     Saver::FixedUpdateTimeKey};
    for (const char* key : times) {
        values[key] = std::int64_t{1514736000};
    }
    const char* switches[] = {"SignIsTime", "FirstEnterGame", "SwitchOfBgSound", "SwitchOfEffectSound",
                              "IsChinese"};
    for (const char* key : switches) {
        values[key] = true;
    }
    for (int i = static_cast<int>(values.size()); i < SaveFileKeys; ++i) {
        values["Extra" + std::to_string(i)] = std::int32_t{i};
    }
    return values;
}

std::string ValueText(const engine::StoredValue& value) {
    char text[32];
    std::visit(
        [&](auto v) {
            using T = decltype(v);
            if constexpr (std::is_same_v<T, bool>) {
                std::snprintf(text, sizeof text, "%s", v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, double>) {
                std::snprintf(text, sizeof text, "%.17g", v);
            } else {
                std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
            }
        },
        value);
    return text;
}

std::string ToJson(const std::map<std::string, engine::StoredValue>& values) {
    std::string json = "{\n";
    for (const auto& [key, value] : values) {
        json += "  \"" + key + "\": " + ValueText(value) + ",\n";
    }
    json.resize(json.size() - 2);
    json += "\n}\n";
    return json;
}

void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!synced) {
        throw std::runtime_error("cannot sync " + folder.string());
    }
}

void Rewrite(const fs::path& temp, const fs::path& target, const std::string& text, bool sync) {
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + temp.string());
    }
    const bool written =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && (!sync || fsync(fd) == 0);
    close(fd);
    if (!written) {
        throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, target);
    if (sync) {
        SyncFolder(target.parent_path());
    }
}

// A key of the typical save that holds a value of type T.
template <class T> const char* KeyOfType() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return "AreaLevel3";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "ExitAppTime";
    } else if constexpr (std::is_same_v<T, double>) {
        return "Coin";
    } else {
        return "SignIsTime";
    }
}

template <class T> T Changed(std::int64_t step) {
    if constexpr (std::is_same_v<T, bool>) {
        return step % 2 == 0;
    } else {
        return static_cast<T>(step);
    }
}

template <class T> void BM_StoreSave(benchmark::State& state) {
    ScratchFolder folder("save");
    engine::SaveStore store((folder.Path() / "save.db").string());
    if (state.range(0) != 0) {
        store.SyncEveryCommit();
    }
    for (const auto& [key, value] : TypicalSave()) {
        std::visit([&](auto v) { store.Save(key, v); }, value);
    }
    std::int64_t step = 0;
    for (auto _ : state) {
        store.Save(KeyOfType<T>(), Changed<T>(++step));
    }
}
// Argument 0: the store as the game opens it; 1: every commit synced.
BENCHMARK_TEMPLATE(BM_StoreSave, std::int32_t)->ArgName("synced")->DenseRange(0, 1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_StoreSave, std::int64_t)->ArgName("synced")->DenseRange(0, 1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_StoreSave, double)->ArgName("synced")->DenseRange(0, 1)->UseRealTime();
BENCHMARK_TEMPLATE(BM_StoreSave, bool)->ArgName("synced")->DenseRange(0, 1)->UseRealTime();

void BM_StoreJsonRewrite(benchmark::State& state, bool sync) {
    ScratchFolder folder("json");
    std::map<std::string, engine::StoredValue> values = TypicalSave();
    const fs::path target = folder.Path() / "save.json";
    const fs::path temp = folder.Path() / "save.json.tmp";
    std::int64_t step = 0;
    for (auto _ : state) {
        values["Coin"] = static_cast<double>(++step);
        Rewrite(temp, target, ToJson(values), sync);
    }
}
BENCHMARK_CAPTURE(BM_StoreJsonRewrite, fsync, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_StoreJsonRewrite, no_fsync, false)->UseRealTime();

} // namespace
