#pragma once

#include "bus/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Model;
class View;
template <class Payload> class Command;

// The process-wide registry and event bus. A dispatch runs the command registered for the event (a fresh
// instance) and then every registered view that listens to the event, in registration order. Dispatch is
// synchronous and re-entrant; errors propagate to the sender. Every dispatch is written to the console's
// event log as the event's name followed by its payload's description.
class MVC {
public:
    static void RegisterModel(Model* model);
    static void RegisterView(View* view);

    // Registers command class T (a Command of the event's payload): a fresh T runs for every dispatch.
    template <class T, class Payload> static void RegisterCommand(const Event<Payload>& event) {
        static_assert(std::is_base_of_v<Command<Payload>, T>, "the command takes another payload");
        SetCommand(event.Name, [](const void* payload) {
            T command;
            command.Execute(*static_cast<const Payload*>(payload));
        });
    }
    // Registers a function as the event's command.
    template <class Payload>
    static void RegisterCommand(const Event<Payload>& event,
                                std::type_identity_t<std::function<void(const Payload&)>> command) {
        SetCommand(event.Name, [command = std::move(command)](const void* payload) {
            command(*static_cast<const Payload*>(payload));
        });
    }

    template <Describable Payload>
    static void Send(const Event<Payload>& event, const std::type_identity_t<Payload>& payload) {
        Dispatch(
            event.Name,
            [](const void* described, std::string& text) {
                Describe(*static_cast<const Payload*>(described), text);
            },
            &payload);
    }
    static void Send(const Event<>& event);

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

    // Registered views and models in registry order.
    static std::vector<View*> Views();
    static std::vector<Model*> Models();
    // Forgets every registration (tests and a fresh game start).
    static void Clear();
    // Drops a view that is being destroyed; its name keeps its place for the next view under it.
    static void ForgetView(const View* view);

private:
    // `payload` points at the payload of the event's type.
    using ErasedHandler = std::function<void(const void* payload)>;
    // Appends the description of the payload `payload` points at.
    using Describer = void (*)(const void* payload, std::string& text);

    static void SetCommand(const std::string& eventName, ErasedHandler command);
    // `describe` is null for an event without payload.
    static void Dispatch(std::string_view eventName, Describer describe, const void* payload);
};

// Base of the commands: what a command may reach in the registry.
class Controller {
public:
    virtual ~Controller() = default;

protected:
    template <class T> T* GetModel() { return MVC::GetModel<T>(); }
    template <class T> T* GetView() { return MVC::GetView<T>(); }
    void RegisterModel(Model* model) { MVC::RegisterModel(model); }
    void RegisterView(View* view) { MVC::RegisterView(view); }
};

// A command run for an event with this payload; created fresh for every dispatch.
template <class Payload> class Command : public Controller {
public:
    virtual void Execute(const Payload& payload) = 0;
};

class Model {
public:
    virtual ~Model() = default;
    virtual std::string Name() const = 0;
};
