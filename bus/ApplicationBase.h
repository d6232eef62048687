#pragma once

#include "bus/MVC.h"
#include "bus/Singleton.h"

// Base of the game root: a singleton that can register commands and raise events.
template <class T> class ApplicationBase : public Singleton<T> {
protected:
    void RegisterController(const std::string& eventName, MVC::ControllerFactory factory) {
        MVC::RegisterController(eventName, std::move(factory));
    }
    void SendEvent(const std::string& eventName, const EventData& data = {}) {
        MVC::SendEvent(eventName, data);
    }
};
