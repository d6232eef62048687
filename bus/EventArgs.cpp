#include "bus/EventArgs.h"

#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberChars.h"

#include <charconv>

namespace {

std::string Text(double value) {
    char buffer[32];
    auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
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

} // namespace

using namespace KeptNames;

std::string Describe(const SceneArgs& args) {
    return Fields().Add(SceneIndexField, args.SceneIndex).Done();
}

std::string Describe(const SpawnSheepArgs& args) {
    return Fields()
        .Add(SpawnAreaField, args.AreaId)
        .Add(SpawnedCountField, args.CurrentCount)
        .Add(AddedCountField, args.AddCount)
        .Done();
}

std::string Describe(const UpdateAreaArgs& args) {
    return Fields()
        .Add(AreaIdField, args.AreaId)
        .Add(AreaLevelField, args.AreaLevel)
        .Add(ResetLevelField, args.ResetLevel)
        .Done();
}

std::string Describe(const MachineLevelArgs& args) {
    return Text(args.Level);
}

std::string Describe(const CheckUpgradeArgs& args) {
    return Text(args.Coins);
}

std::string Describe(const UpdateCoinArgs& args) {
    return Fields().Add(CoinsField, args.Coins).Done();
}

std::string Describe(const UpdateGameLevelArgs& args) {
    return Fields().Add(ExpField, args.Exp).Done();
}

std::string Describe(const GoldFlyArgs& args) {
    return Fields()
        .Add(FlyNumField, args.Num)
        .Add(StartPosField, args.StartPos)
        .Add(TargetPosField, args.TargetPos)
        .Add(IsGeniusField, args.IsGenius)
        .Done();
}

std::string Describe(const FingerTipsArgs& args) {
    return Fields().Add(FingerTypeField, args.Type).Add(ParentField, args.Parent).Done();
}

std::string Describe(const OffLineAwardArgs& args) {
    return Text(args.Coins);
}

std::string Describe(const GeniusTipsArgs& args) {
    return Text(args.CanUpgrade);
}

std::string Describe(const TipsEffectArgs& args) {
    return Fields()
        .Add(ResIconField, args.ResIcon)
        .Add(ResCountField, args.ResCount)
        .Add(TipsInfoField, args.TipsInfo)
        .Add(IsGoldField, args.IsGold)
        .Done();
}
