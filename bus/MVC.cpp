#include "bus/MVC.h"

#include "bus/View.h"
#include "engine/console/EventLog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// A view registry slot: the name keeps its place even while no view stands under it.
struct ViewSlot {
    std::string m_Name;
    View* m_View = nullptr;
};

using Handler = std::function<void(const void*)>;

struct Registry {
    std::vector<std::pair<std::string, Model*>> m_Models;
    std::vector<ViewSlot> m_Views;
    // Shared, so that a dispatch finishes the command it began even if the command is replaced meanwhile.
    std::map<std::string, std::shared_ptr<const Handler>, std::less<>> m_CommandMap;
};

// What every dispatch reuses, so that sending an event asks the heap for nothing once these have grown:
// the event log's line, and the views each dispatch under way walks (an inner dispatch's after its
// sender's).
struct DispatchRoom {
    std::string m_Line;
    std::vector<View*> m_Receivers;
};

DispatchRoom& TheRoom() {
    static DispatchRoom* room = new DispatchRoom;
    return *room;
}

// Gives back a dispatch's receivers when it ends, an error included.
class ReceiverScope {
public:
    explicit ReceiverScope(std::vector<View*>& receivers)
        : m_Receivers(receivers), m_First(receivers.size()) {}
    ~ReceiverScope() { m_Receivers.resize(m_First); }
    ReceiverScope(const ReceiverScope&) = delete;
    ReceiverScope& operator=(const ReceiverScope&) = delete;

    std::size_t First() const { return m_First; }

private:
    std::vector<View*>& m_Receivers;
    std::size_t m_First;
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
    TheRegistry().m_CommandMap[eventName] = std::make_shared<const Handler>(std::move(command));
}

void MVC::Send(const Event<>& event) {
    Dispatch(event.Name, nullptr, &None);
}

void MVC::Dispatch(std::string_view eventName, Describer describe, const void* payload) {
    DispatchRoom& room = TheRoom();
    room.m_Line.assign(eventName);
    if (describe != nullptr) {
        room.m_Line += ' ';
        describe(payload, room.m_Line);
        if (room.m_Line.size() == eventName.size() + 1)
            room.m_Line.pop_back();
    }
    engine::EventLog::Record(room.m_Line);
    auto& commands = TheRegistry().m_CommandMap;
    if (auto it = commands.find(eventName); it != commands.end()) {
        const std::shared_ptr<const Handler> command = it->second;
        (*command)(payload);
    }
    // The views standing when the walk begins; a view replaced or destroyed on the way is skipped, one
    // registered on the way waits for the next event. A view keeps its slot (its name's place) for
    // good, so slot i is the same name throughout.
    std::vector<View*>& receivers = room.m_Receivers;
    const ReceiverScope scope(receivers);
    for (const ViewSlot& slot : TheRegistry().m_Views)
        receivers.push_back(slot.m_View);
    const std::size_t count = receivers.size() - scope.First();
    for (std::size_t i = 0; i < count; ++i) {
        View* receiver = receivers[scope.First() + i];
        const auto& views = TheRegistry().m_Views;
        if (receiver == nullptr || i >= views.size() || views[i].m_View != receiver)
            continue;
        receiver->Receive(eventName, payload);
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
