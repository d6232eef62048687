#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Model;
class View;
class Controller;

// A bus payload: nothing, a payload record, or a single int32, double or bool; its form is fixed by
// the event name.
using EventData = std::any;

// The process-wide registry and event bus. A dispatch runs the command registered for the event (a fresh
// instance) and then every registered view that attends the event, in registration order. Dispatch is
// synchronous and re-entrant; errors propagate to the sender.
class MVC {
public:
    using ControllerFactory = std::function<std::unique_ptr<Controller>()>;

    static void RegisterModel(Model* model);
    static void RegisterView(View* view);
    static void RegisterController(const std::string& eventName, ControllerFactory factory);
    template <class T> static void RegisterController(const std::string& eventName) {
        RegisterController(eventName, [] { return std::unique_ptr<Controller>(std::make_unique<T>()); });
    }

    template <class T> static T* GetModel() {
        for (Model* model : Models())
            if (auto* typed = dynamic_cast<T*>(model))
                return typed;
        return nullptr;
    }
    template <class T> static T* GetView() {
        for (View* view : Views())
            if (auto* typed = dynamic_cast<T*>(view))
                return typed;
        return nullptr;
    }

    static void SendEvent(const std::string& eventName, const EventData& data = {});

    // Registered views and models in registry order.
    static std::vector<View*> Views();
    static std::vector<Model*> Models();
    // Forgets every registration (tests and a fresh game start).
    static void Clear();
    // Drops a view that is being destroyed; its name keeps its place for the next view under it.
    static void ForgetView(const View* view);
    // Describes an event for the automation console's event log ("E_UpdateCoin coinNum=25").
    static std::string Describe(const std::string& eventName, const EventData& data);
};

// A command run for an event name; created fresh for every dispatch.
class Controller {
public:
    virtual ~Controller() = default;
    virtual void Execute(const EventData& data) = 0;

protected:
    template <class T> T* GetModel() { return MVC::GetModel<T>(); }
    template <class T> T* GetView() { return MVC::GetView<T>(); }
    void RegisterModel(Model* model) { MVC::RegisterModel(model); }
    void RegisterView(View* view) { MVC::RegisterView(view); }
    void RegisterController(const std::string& eventName, MVC::ControllerFactory factory) {
        MVC::RegisterController(eventName, std::move(factory));
    }
};

class Model {
public:
    virtual ~Model() = default;
    virtual std::string Name() const = 0;
    void SendEvent(const std::string& eventName, const EventData& data = {}) {
        MVC::SendEvent(eventName, data);
    }
};
