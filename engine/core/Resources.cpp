#include "engine/core/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

struct Registry {
    std::string m_Root;
    std::map<std::string, Template, std::less<>> m_Templates;
    std::map<std::string, int, std::less<>> m_LoadCounts;
};

Registry& State() {
    static Registry registry{Resources::DefaultRoot(), {}, {}};
    return registry;
}

// A resource path stays inside the asset folder: relative, without ".." elements.
bool StaysInsideRoot(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    const fs::path relative(path);
    if (relative.has_root_path())
        return false;
    for (const fs::path& element : relative)
        if (element == "..")
            return false;
    return true;
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

} // namespace

std::string Template::Name() const {
    const std::size_t slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

void Resources::SetRoot(std::string assetFolder) {
    State().m_Root = std::move(assetFolder);
}

const std::string& Resources::Root() {
    return State().m_Root;
}

std::string Resources::DefaultRoot(const std::string& installed) {
    const fs::path folder = ExecutableFolder();
    std::error_code error;
    if (!folder.empty() && fs::is_directory(folder / "assets", error))
        return (folder / "assets").string();
    if (!folder.empty() && !installed.empty() && fs::is_directory(folder / installed, error))
        return (folder / installed).lexically_normal().string();
    return ENGINE_SOURCE_ASSETS;
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<const char*> extensions) {
    if (!StaysInsideRoot(path))
        return std::nullopt;
    for (const char* extension : extensions) {
        const fs::path candidate = fs::path(Root()) / (std::string(path) + extension);
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> file = FindFile(path, {".csv", ".txt"});
    if (!file)
        return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    std::string content = std::move(text).str();
    if (content.starts_with(Utf8Bom))
        content.erase(0, Utf8Bom.size());
    return content;
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
    if (!FindFile(path, {".svg", ".png"}))
        return std::nullopt;
    return Sprite{std::string(path)};
}

std::optional<AudioClip> Resources::LoadAudio(std::string_view path) {
    if (!FindFile(path, {".ogg", ".wav"}))
        return std::nullopt;
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return AudioClip{std::string(path), std::string(name)};
}

void Resources::RegisterTemplate(std::string path, TemplateFactory factory) {
    Registry& registry = State();
    Template entry(path, std::move(factory));
    registry.m_Templates.insert_or_assign(std::move(path), std::move(entry));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    Registry& registry = State();
    auto count = registry.m_LoadCounts.find(path);
    if (count == registry.m_LoadCounts.end())
        count = registry.m_LoadCounts.emplace(std::string(path), 0).first;
    ++count->second;
    auto found = registry.m_Templates.find(path);
    return found == registry.m_Templates.end() ? nullptr : &found->second;
}

void Resources::ClearTemplates() {
    State().m_Templates.clear();
    State().m_LoadCounts.clear();
}

int Resources::TemplateLoadCount(std::string_view path) {
    const Registry& registry = State();
    auto found = registry.m_LoadCounts.find(path);
    return found == registry.m_LoadCounts.end() ? 0 : found->second;
}

GameObject& Instantiate(const Template& objectTemplate, GameObject* parent) {
    std::unique_ptr<GameObject> tree = objectTemplate.Build();
    if (!tree)
        throw std::runtime_error("template '" + objectTemplate.Path() + "' built no object");
    if (parent != nullptr)
        return parent->AddChild(std::move(tree));
    return World::Get().AddRoot(std::move(tree));
}

} // namespace engine
