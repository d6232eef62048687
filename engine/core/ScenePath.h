#pragma once

#include <string_view>

namespace engine {

class GameObject;

// Finds an object by console path: names joined by "/" from a root object; "//" matches any depth
// ("MenuCanvas//txt_Level"); "name[i]" picks the i-th (from 0) of same-named siblings. Where several
// objects match, the first in tree order (depth first, children in order) is meant.
GameObject* FindByPath(std::string_view path);

} // namespace engine
