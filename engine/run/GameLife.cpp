#include "engine/run/GameLife.h"

#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

void ApplyDeviceOptions(const Options& options) {
    Platform& platform = Platform::Get();
    if (!options.m_SystemLanguage.empty())
        platform.SetSystemLanguage(options.m_SystemLanguage);
    if (options.m_Seed)
        platform.Seed(*options.m_Seed);
    if (options.m_Now)
        platform.FixClock(*options.m_Now);
}

void SetAssetRoot(const Options& options, const std::string& defaultRoot) {
    Resources::SetRoot(options.m_AssetsPath.empty() ? defaultRoot : options.m_AssetsPath);
}

std::unique_ptr<SaveStore> OpenSave(const Options& options, const std::string& defaultPath) {
    return std::make_unique<SaveStore>(options.m_SavePath.empty() ? defaultPath : options.m_SavePath);
}

void StartGame(const std::function<void()>& registerGame) {
    registerGame();
    World::Get().LoadScene(0);
}

void EndGame(SaveStore& store) {
    {
        SaveStore::Transaction leave(store);
        World::Get().Shutdown();
    }
    store.Checkpoint();
}

} // namespace engine
