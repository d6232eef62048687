#pragma once

namespace engine {

class GameObject;

// Hears when an object is switched on or off by its own switch (SetActive) and when it is destroyed, so
// that whoever keeps a set of objects (a pool of copies) knows their state without walking them.
class ActivityWatcher {
public:
    // Called once the switch has changed, before the object's components hear of it.
    virtual void OnActiveSelfChanged(GameObject& object) = 0;
    // Called as the object is freed, its components and children still in place; the object must not be
    // kept after it.
    virtual void OnDestroyed(GameObject& object) = 0;

protected:
    ~ActivityWatcher() = default;
};

} // namespace engine
