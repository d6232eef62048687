#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A picture by resource path ("Sprites/Sheep/sheep3"); the window backend loads and caches its pixels.
struct Sprite {
    std::string m_Path;
    bool operator==(const Sprite&) const = default;
    bool IsValid() const { return !m_Path.empty(); }
};

// A sound by resource path ("Audio/button"); `m_Name` is the last path element.
struct AudioClip {
    std::string m_Path;
    std::string m_Name;
    bool operator==(const AudioClip&) const = default;
};

// Builds a fresh, detached object tree.
using TemplateFactory = std::function<std::unique_ptr<GameObject>()>;

// An object template by resource path.
class Template {
public:
    Template(std::string path, TemplateFactory factory)
        : m_Path(std::move(path)), m_Factory(std::move(factory)) {}
    const std::string& Path() const { return m_Path; }
    // The last element of the path: the template's own name.
    std::string Name() const;
    std::unique_ptr<GameObject> Build() const { return m_Factory(); }

private:
    std::string m_Path;
    TemplateFactory m_Factory;
};

// Resources by path below the asset folder. Paths have no extension: "Data/Area1Info" is found as
// Data/Area1Info.csv (or .txt), "Sprites/rail" as .svg or .png, "Audio/bg" as .ogg or .wav.
// A missing resource gives nothing; the caller decides what that means.
class Resources {
public:
    static void SetRoot(std::string assetFolder);
    static const std::string& Root();
    // The "assets" folder beside the executable, else the one an install put at `installed` (relative
    // to the executable's folder), else the source tree's assets.
    static std::string DefaultRoot(const std::string& installed = {});

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<Sprite> LoadSprite(std::string_view path);
    static std::optional<AudioClip> LoadAudio(std::string_view path);
    // The file behind a resource path, if it exists with one of the given extensions.
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::initializer_list<const char*> extensions);

    static void RegisterTemplate(std::string path, TemplateFactory factory);
    static const Template* LoadTemplate(std::string_view path);
    static void ClearTemplates();
    // How many times a template was looked up (lets tests see that a pool loads once).
    static int TemplateLoadCount(std::string_view path);
};

// Builds a template's tree and makes it live: under `parent`, or as a root when parent is nullptr.
GameObject& Instantiate(const Template& objectTemplate, GameObject* parent = nullptr);

} // namespace engine
