#pragma once

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// How a buy button answers: a purchase that cannot be paid shakes the button, buzzes and says in a
// tip how much is missing; one that is paid bursts sparkles from the button and bounces the level.
namespace PurchaseFeedback {

// Sparkles a purchase sends out, and how long they fly.
constexpr int Sparkles = 6;
constexpr float SparkleTime = 0.45f;
constexpr const char* DeniedClip = "denied";
constexpr const char* SparkleName = "fx_sparkle";

// `shortKey` is the language-table row of the tip ("Coins Short", "Gems Short"), `missing` the amount.
void Refuse(engine::Button& button, const std::string& shortKey, double missing);
// `level` is the label that shows the level just bought, if any.
void Celebrate(engine::Button& button, engine::Text* level);

} // namespace PurchaseFeedback
