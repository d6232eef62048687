#include "bus/EventArgs.h"

#include "engine/core/GameObject.h"

#include <charconv>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace {

std::string Text(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
std::string Text(float value) {
    return Text(static_cast<double>(value));
}
std::string Text(std::int32_t value) {
    return std::to_string(value);
}
std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(const std::string& value) {
    return value;
}
std::string Text(const std::optional<std::string>& value) {
    return value ? *value : "none";
}
std::string Text(engine::Vec2 value) {
    return "(" + Text(value.x) + "," + Text(value.y) + ")";
}
std::string Text(const engine::Sprite& value) {
    return value.IsValid() ? value.m_Path : "none";
}
std::string Text(const engine::GameObject* value) {
    return value ? value->Name() : "none";
}
std::string Text(const engine::Image* value) {
    return value ? "image" : "none";
}

// "name=value" pairs joined by blanks.
class Fields {
public:
    template <class T> Fields& Add(const char* name, const T& value) {
        if (!m_Text.empty())
            m_Text += ' ';
        m_Text += name;
        m_Text += '=';
        m_Text += Text(value);
        return *this;
    }
    std::string Done() { return std::move(m_Text); }

private:
    std::string m_Text;
};

std::string Describe(const SceneArgs& a) {
    return Fields().Add("SceneIndex", a.SceneIndex).Done();
}
std::string Describe(const SpawnSheepArgs& a) {
    return Fields().Add("id", a.id).Add("currCount", a.currCount).Add("addCount", a.addCount).Done();
}
std::string Describe(const UpdateAreaArgs& a) {
    return Fields()
        .Add("areaID", a.areaID)
        .Add("areaLevel", a.areaLevel)
        .Add("resetLevel", a.resetLevel)
        .Done();
}
std::string Describe(const UpdateCoinArgs& a) {
    return Fields().Add("coinNum", a.coinNum).Done();
}
std::string Describe(const UpdateGameLevelArgs& a) {
    return Fields().Add("count", a.count).Done();
}
std::string Describe(const GoldFlyArgs& a) {
    return Fields()
        .Add("num", a.num)
        .Add("startPos", a.startPos)
        .Add("targetPos", a.targetPos)
        .Add("IsGenius", a.IsGenius)
        .Done();
}
std::string Describe(const FingerTipsArgs& a) {
    return Fields().Add("type", a.type).Add("Parent", a.Parent).Done();
}
std::string Describe(const TipsEffectArgs& a) {
    return Fields()
        .Add("img_resIcon", a.img_resIcon)
        .Add("resCount", a.resCount)
        .Add("tipsInfo", a.tipsInfo)
        .Add("IsGold", a.IsGold)
        .Done();
}
std::string Describe(const GetWoolTipsArgs& a) {
    return Fields()
        .Add("num", a.num)
        .Add("sprite", a.sprite)
        .Add("pos", a.pos)
        .Add("name", a.name)
        .Add("IsDoubleYield", a.IsDoubleYield)
        .Done();
}

using Describer = std::function<std::string(const std::any&)>;

template <class T> std::pair<const std::type_index, Describer> Entry() {
    return {std::type_index(typeid(T)),
            [](const std::any& data) { return Describe(std::any_cast<const T&>(data)); }};
}
template <class T> std::pair<const std::type_index, Describer> Value() {
    return {std::type_index(typeid(T)),
            [](const std::any& data) { return Text(std::any_cast<const T&>(data)); }};
}

const std::unordered_map<std::type_index, Describer>& Describers() {
    static const std::unordered_map<std::type_index, Describer> describers{
        Value<std::int32_t>(),   Value<double>(),
        Value<bool>(),           Entry<SceneArgs>(),
        Entry<SpawnSheepArgs>(), Entry<UpdateAreaArgs>(),
        Entry<UpdateCoinArgs>(), Entry<UpdateGameLevelArgs>(),
        Entry<GoldFlyArgs>(),    Entry<FingerTipsArgs>(),
        Entry<TipsEffectArgs>(), Entry<GetWoolTipsArgs>(),
    };
    return describers;
}

} // namespace

std::string DescribePayload(const std::any& data) {
    if (!data.has_value())
        return {};
    const auto& describers = Describers();
    if (auto it = describers.find(std::type_index(data.type())); it != describers.end())
        return it->second(data);
    return data.type().name();
}
