#include "bus/EventArgs.h"

#include "bus/KeptNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberChars.h"

#include <charconv>

namespace {

void Append(std::string& text, double value) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}
void Append(std::string& text, float value) {
    Append(text, static_cast<double>(value));
}
void Append(std::string& text, std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}
void Append(std::string& text, bool value) {
    text += value ? "true" : "false";
}
void Append(std::string& text, const std::string& value) {
    text += value;
}
void Append(std::string& text, const std::optional<std::string>& value) {
    text += value ? *value : "none";
}
void Append(std::string& text, engine::Vec2 value) {
    text += '(';
    Append(text, value.x);
    text += ',';
    Append(text, value.y);
    text += ')';
}
void Append(std::string& text, const engine::GameObject* value) {
    if (value)
        text += value->Name();
    else
        text += "none";
}
void Append(std::string& text, const engine::Image* value) {
    text += value ? "image" : "none";
}

// "name=value" pairs joined by blanks, appended to a text.
class Fields {
public:
    explicit Fields(std::string& text) : m_Text(text), m_Start(text.size()) {}
    template <class T> Fields& Add(const char* name, const T& value) {
        if (m_Text.size() > m_Start)
            m_Text += ' ';
        m_Text += name;
        m_Text += '=';
        Append(m_Text, value);
        return *this;
    }

private:
    std::string& m_Text;
    std::size_t m_Start;
};

} // namespace

using namespace KeptNames;

void Describe(const SceneArgs& args, std::string& text) {
    Fields(text).Add(SceneIndexField, args.SceneIndex);
}

void Describe(const SpawnSheepArgs& args, std::string& text) {
    Fields(text)
        .Add(SpawnAreaField, args.AreaId)
        .Add(SpawnedCountField, args.CurrentCount)
        .Add(AddedCountField, args.AddCount);
}

void Describe(const UpdateAreaArgs& args, std::string& text) {
    Fields(text)
        .Add(AreaIdField, args.AreaId)
        .Add(AreaLevelField, args.AreaLevel)
        .Add(ResetLevelField, args.ResetLevel);
}

void Describe(const MachineLevelArgs& args, std::string& text) {
    Append(text, args.Level);
}

void Describe(const CheckUpgradeArgs& args, std::string& text) {
    Append(text, args.Coins);
}

void Describe(const UpdateCoinArgs& args, std::string& text) {
    Fields(text).Add(CoinsField, args.Coins);
}

void Describe(const UpdateGameLevelArgs& args, std::string& text) {
    Fields(text).Add(ExpField, args.Exp);
}

void Describe(const GoldFlyArgs& args, std::string& text) {
    Fields(text)
        .Add(FlyNumField, args.Num)
        .Add(StartPosField, args.StartPos)
        .Add(TargetPosField, args.TargetPos)
        .Add(IsGeniusField, args.IsGenius);
}

void Describe(const FingerTipsArgs& args, std::string& text) {
    Fields(text).Add(FingerTypeField, args.Type).Add(ParentField, args.Parent);
}

void Describe(const OffLineAwardArgs& args, std::string& text) {
    Append(text, args.Coins);
}

void Describe(const GeniusTipsArgs& args, std::string& text) {
    Append(text, args.CanUpgrade);
}

void Describe(const TipsEffectArgs& args, std::string& text) {
    Fields(text)
        .Add(ResIconField, args.ResIcon)
        .Add(ResCountField, args.ResCount)
        .Add(TipsInfoField, args.TipsInfo)
        .Add(IsGoldField, args.IsGold);
}
