#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {

// An animation controller with boolean parameters. A "pulse" parameter, when set, makes the window
// draw the object gently growing and shrinking while the parameter is true.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { m_Bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetPulseParameter(std::string name) { m_PulseParameter = std::move(name); }
    // Visual scale factor for drawing (1 when not pulsing).
    float PulseScale() const;
    void Update(float deltaTime) override { m_Time += deltaTime; }

private:
    std::map<std::string, bool> m_Bools;
    std::string m_PulseParameter;
    float m_Time = 0.0f;
};

} // namespace engine
