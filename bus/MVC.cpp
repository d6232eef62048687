#include "bus/MVC.h"

#include "bus/EventArgs.h"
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
    std::map<std::string, MVC::ControllerFactory> m_CommandMap;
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

bool Attends(const View& view, const std::string& eventName) {
    return std::find(view.AttentionEvents.begin(), view.AttentionEvents.end(), eventName) !=
           view.AttentionEvents.end();
}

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

void MVC::RegisterController(const std::string& eventName, ControllerFactory factory) {
    TheRegistry().m_CommandMap[eventName] = std::move(factory);
}

void MVC::SendEvent(const std::string& eventName, const EventData& data) {
    engine::EventLog::Record(Describe(eventName, data));
    auto& commands = TheRegistry().m_CommandMap;
    if (auto it = commands.find(eventName); it != commands.end()) {
        std::unique_ptr<Controller> command = it->second();
        command->Execute(data);
    }
    // The views standing when the walk begins; a view replaced or destroyed on the way is skipped, one
    // registered on the way waits for the next event.
    const std::vector<ViewSlot> receivers = TheRegistry().m_Views;
    for (const ViewSlot& receiver : receivers) {
        const ViewSlot* current = FindSlot(receiver.m_Name);
        if (receiver.m_View == nullptr || current == nullptr || current->m_View != receiver.m_View)
            continue;
        if (Attends(*receiver.m_View, eventName))
            receiver.m_View->HandleEvent(eventName, data);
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

std::string MVC::Describe(const std::string& eventName, const EventData& data) {
    const std::string payload = DescribePayload(data);
    return payload.empty() ? eventName : eventName + " " + payload;
}
