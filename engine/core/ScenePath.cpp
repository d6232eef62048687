#include "engine/core/ScenePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

// One element of a path: a name, perhaps the i-th of its same-named siblings, perhaps at any depth
// below the element before it ("//").
struct Step {
    std::string_view m_Name;
    std::optional<int> m_Index;
    bool m_AnyDepth = false;
};

// "name[i]" with a plain non-negative number; anything else is the name as written.
Step ParseStep(std::string_view text, bool anyDepth) {
    Step step{text, std::nullopt, anyDepth};
    const std::size_t open = text.rfind('[');
    if (open == std::string_view::npos || open == 0 || !text.ends_with(']'))
        return step;
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return step;
    step.m_Name = text.substr(0, open);
    step.m_Index = index;
    return step;
}

std::optional<std::vector<Step>> ParsePath(std::string_view path) {
    std::vector<Step> steps;
    bool anyDepth = false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view element = path.substr(0, slash);
        if (element.empty()) {
            anyDepth = true;
        } else {
            steps.push_back(ParseStep(element, anyDepth));
            anyDepth = false;
        }
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
        if (path.empty())
            return std::nullopt;
    }
    if (steps.empty())
        return std::nullopt;
    return steps;
}

// Position of the object among its same-named siblings (world roots for a root).
int RankAmongNamesakes(const GameObject& object) {
    const auto& siblings = object.Parent() != nullptr ? object.Parent()->Children() : World::Get().Roots();
    int rank = 0;
    for (const auto& sibling : siblings) {
        if (sibling.get() == &object)
            return rank;
        if (sibling->Name() == object.Name())
            ++rank;
    }
    return rank;
}

bool StepMatches(const Step& step, const GameObject& object) {
    return object.Name() == step.m_Name && (!step.m_Index || RankAmongNamesakes(object) == *step.m_Index);
}

// Walks the tree depth first, so the first match is the first in tree order. For each object on the
// way down it keeps which steps may come next: step i is open when the objects from the root to here
// spell the first i steps (a "//" step stays open over the objects it skips). An object whose own set
// is empty has no match below it; an object that closes the last step is a match.
class PathSearch {
public:
    explicit PathSearch(const std::vector<Step>& steps)
        : m_Steps(steps), m_Words((steps.size() + WordBits) / WordBits) {}

    GameObject* FromRoot(const GameObject& root) {
        m_Open.assign(m_Words, 0);
        Open(0, 0);
        return Search(root, 0);
    }

private:
    static constexpr std::size_t WordBits = 64;

    GameObject* Search(const GameObject& object, std::size_t depth) {
        if (!Advance(object, depth))
            return nullptr;
        if (IsOpen(depth + 1, m_Steps.size()))
            return const_cast<GameObject*>(&object);
        for (const auto& child : object.Children())
            if (GameObject* found = Search(*child, depth + 1))
                return found;
        return nullptr;
    }

    // The open steps after `object`, from those of its parent at `depth`; false when none is.
    bool Advance(const GameObject& object, std::size_t depth) {
        m_Open.resize(std::max(m_Open.size(), (depth + 2) * m_Words));
        std::fill_n(m_Open.begin() + static_cast<std::ptrdiff_t>((depth + 1) * m_Words), m_Words, 0);
        bool any = false;
        for (std::size_t step = 0; step < m_Steps.size(); ++step) {
            if (!IsOpen(depth, step))
                continue;
            if (m_Steps[step].m_AnyDepth) {
                Open(depth + 1, step);
                any = true;
            }
            if (StepMatches(m_Steps[step], object)) {
                Open(depth + 1, step + 1);
                any = true;
            }
        }
        return any;
    }

    bool IsOpen(std::size_t depth, std::size_t step) const {
        return (m_Open[depth * m_Words + step / WordBits] >> (step % WordBits) & 1u) != 0;
    }
    void Open(std::size_t depth, std::size_t step) {
        m_Open[depth * m_Words + step / WordBits] |= std::uint64_t{1} << (step % WordBits);
    }

    const std::vector<Step>& m_Steps;
    std::size_t m_Words;
    std::vector<std::uint64_t> m_Open; // one set of open steps per depth
};

} // namespace

GameObject* FindByPath(std::string_view path) {
    const std::optional<std::vector<Step>> steps = ParsePath(path);
    if (!steps)
        return nullptr;
    PathSearch search(*steps);
    for (const auto& root : World::Get().Roots())
        if (GameObject* found = search.FromRoot(*root))
            return found;
    return nullptr;
}

} // namespace engine
