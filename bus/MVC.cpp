#include "bus/MVC.h"

#include "bus/View.h"
#include "engine/console/EventLog.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A view registry slot: the name keeps its place even while no view stands under it.
struct ViewSlot {
    std::string m_Name;
    View* m_View = nullptr;
};

struct Registry {
    std::vector<std::pair<std::string, Model*>> m_Models;
    std::vector<ViewSlot> m_Views;
    std::map<std::string, std::function<void(const void*)>> m_CommandMap;
};

// Never destroyed: views that outlive static destruction at exit still forget themselves safely.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

ViewSlot* FindSlot(const std::string& name) {
    auto& views = TheRegistry().m_Views;
    auto it =
        std::find_if(views.begin(), views.end(), [&](const ViewSlot& slot) { return slot.m_Name == name; });
    return it == views.end() ? nullptr : &*it;
}

constexpr NoPayload None{};

} // namespace

void MVC::RegisterModel(Model* model) {
    auto& models = TheRegistry().m_Models;
    const std::string name = model->Name();
    auto it =
        std::find_if(models.begin(), models.end(), [&](const auto& entry) { return entry.first == name; });
    if (it == models.end())
        models.emplace_back(name, model);
    else
        it->second = model;
}

void MVC::RegisterView(View* view) {
    const std::string name = view->Name();
    if (ViewSlot* slot = FindSlot(name))
        slot->m_View = nullptr;
    view->RegisterEvents();
    if (ViewSlot* slot = FindSlot(name))
        slot->m_View = view;
    else
        TheRegistry().m_Views.push_back({name, view});
}

void MVC::SetCommand(const std::string& eventName, ErasedHandler command) {
    TheRegistry().m_CommandMap[eventName] = std::move(command);
}

void MVC::Send(const Event<>& event) {
    Dispatch(event.Name, {}, &None);
}

void MVC::Dispatch(const std::string& eventName, const std::string& payloadText, const void* payload) {
    engine::EventLog::Record(payloadText.empty() ? eventName : eventName + " " + payloadText);
    auto& commands = TheRegistry().m_CommandMap;
    if (auto it = commands.find(eventName); it != commands.end()) {
        const ErasedHandler command = it->second;
        command(payload);
    }
    // The views standing when the walk begins; a view replaced or destroyed on the way is skipped, one
    // registered on the way waits for the next event.
    const std::vector<ViewSlot> receivers = TheRegistry().m_Views;
    for (const ViewSlot& receiver : receivers) {
        const ViewSlot* current = FindSlot(receiver.m_Name);
        if (receiver.m_View == nullptr || current == nullptr || current->m_View != receiver.m_View)
            continue;
        receiver.m_View->Receive(eventName, payload);
    }
}

std::vector<View*> MVC::Views() {
    std::vector<View*> views;
    for (const ViewSlot& slot : TheRegistry().m_Views)
        if (slot.m_View != nullptr)
            views.push_back(slot.m_View);
    return views;
}

std::vector<Model*> MVC::Models() {
    std::vector<Model*> models;
    for (const auto& entry : TheRegistry().m_Models)
        models.push_back(entry.second);
    return models;
}

void MVC::Clear() {
    TheRegistry() = Registry{};
}

void MVC::ForgetView(const View* view) {
    for (ViewSlot& slot : TheRegistry().m_Views)
        if (slot.m_View == view)
            slot.m_View = nullptr;
}
