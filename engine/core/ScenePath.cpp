#include "engine/core/ScenePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <charconv>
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

// Whether the chain of objects from a root down to the candidate spells the path.
bool ChainMatches(const std::vector<Step>& steps, std::size_t step,
                  const std::vector<const GameObject*>& chain, std::size_t link) {
    if (step == steps.size())
        return link == chain.size();
    if (link == chain.size())
        return false;
    if (!steps[step].m_AnyDepth)
        return StepMatches(steps[step], *chain[link]) && ChainMatches(steps, step + 1, chain, link + 1);
    for (std::size_t from = link; from < chain.size(); ++from)
        if (StepMatches(steps[step], *chain[from]) && ChainMatches(steps, step + 1, chain, from + 1))
            return true;
    return false;
}

// Depth first through the tree, so the first match is the first in tree order.
GameObject* Search(const std::vector<Step>& steps, const GameObject& object,
                   std::vector<const GameObject*>& chain) {
    chain.push_back(&object);
    if (ChainMatches(steps, 0, chain, 0)) {
        chain.pop_back();
        return const_cast<GameObject*>(&object);
    }
    GameObject* found = nullptr;
    for (std::size_t index = 0; index < object.Children().size() && found == nullptr; ++index)
        found = Search(steps, *object.Children()[index], chain);
    chain.pop_back();
    return found;
}

} // namespace

GameObject* FindByPath(std::string_view path) {
    const std::optional<std::vector<Step>> steps = ParsePath(path);
    if (!steps)
        return nullptr;
    const Step& first = steps->front();
    std::vector<const GameObject*> chain;
    for (const auto& root : World::Get().Roots()) {
        if (!first.m_AnyDepth && !StepMatches(first, *root))
            continue;
        if (GameObject* found = Search(*steps, *root, chain))
            return found;
    }
    return nullptr;
}

} // namespace engine
