#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/UISignIn.h"
#include "scenes/LayoutParts.h"
#include "scenes/Layouts.h"

#include <string>
#include <string_view>

// The sign-in panel in canvas units: a board with the week as seven cards (four above, three below, the
// seventh day a wide card with the big gem prize), the countdown under the title and the claim button.
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 BoardSize{900.0f, 1080.0f};
constexpr float TitleY = 470.0f;
constexpr Vec2 ClosePosition{400.0f, 505.0f};
constexpr float CountDownY = 355.0f;
constexpr Vec2 CardSize{190.0f, 180.0f};
constexpr Vec2 WideCardSize{400.0f, 180.0f};
constexpr Vec2 CardPositions[UISignIn::Days] = {{-315.0f, 180.0f}, {-105.0f, 180.0f}, {105.0f, 180.0f},
                                                {315.0f, 180.0f},  {-315.0f, -70.0f}, {-105.0f, -70.0f},
                                                {210.0f, -70.0f}};
constexpr Vec2 ClaimSize{320.0f, 120.0f};
constexpr CaptionStyle ClaimCaption{{0.0f, 4.0f}, {280.0f, 80.0f}, 48.0f};
constexpr Vec2 ClaimPosition{0.0f, -320.0f};
constexpr Vec2 FreePosition{0.0f, -450.0f};

bool PaysGems(int day) {
    return day == 2 || day == 4 || day == 6;
}

std::string RewardIcon(int day) {
    if (day == UISignIn::Days - 1)
        return "Sprites/Genius/genius";
    return PaysGems(day) ? "UI/img_gem" : "UI/img_coin";
}

// A card's line of text, kept inside the card: one line, shrunk to the card's width when long.
engine::Text& CardText(GameObject& card, const std::string& name, float y, float fontSize) {
    engine::Text& label = TextNode(card, name, {0.0f, y}, {CardSize.x - 30.0f, 44.0f}, "", fontSize);
    label.SetOutline(PanelColors::Wood);
    label.SetShrinkToFit(true);
    return label;
}

void BuildDay(GameObject& board, UISignIn& signIn, int day) {
    const Vec2 size = day == UISignIn::Days - 1 ? WideCardSize : CardSize;
    GameObject& card = ImageNode(board, "day", CardPositions[day], size, "Sprites/UI/signin_card").Object();
    const auto index = static_cast<std::size_t>(day);
    signIn.img_canGet[index] =
        &ImageNode(card, "img_canGet", {0.0f, 0.0f}, size, "Sprites/UI/signin_today").Object();
    const float iconSize = day == UISignIn::Days - 1 ? 84.0f : 64.0f;
    ImageNode(card, "img_award", {0.0f, 0.0f}, {iconSize, iconSize}, RewardIcon(day));
    // The claimed mark covers the prize but not the day's caption.
    signIn.img_signsOk[index] =
        &ImageNode(card, "img_SignsOk", {0.0f, 0.0f}, size, "Sprites/UI/signin_done").Object();
    signIn.txt_days[index] = &CardText(card, "txt_days", 58.0f, 30.0f);
    signIn.txt_awards[index] = &CardText(card, "txt_awards", -58.0f, 32.0f);
    signIn.txt_awards[index]->SetBold(true);
    signIn.img_canGet[index]->SetActive(false);
    signIn.img_signsOk[index]->SetActive(false);
}

engine::Button& BuildClaimButton(GameObject& board, const std::string& name, Vec2 position,
                                 const std::string& face, const std::string& captionName) {
    engine::Button& button =
        CaptionButton(board, name, position, ClaimSize, face, captionName, ClaimCaption).m_Button;
    button.Object().SetActive(false);
    return button;
}

// The first object of that name below `root`, depth first.
GameObject* FindBelow(const GameObject& root, std::string_view name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name)
            return child.get();
        if (GameObject* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void BuildSignInLayout(GameObject& menuCanvas) {
    GameObject& panel = *menuCanvas.Find("UISignIn");
    auto& signIn = *panel.GetComponent<UISignIn>();
    GameObject& board = AddBoard(panel, BoardSize);
    signIn.txt_title = &CaptionText(board, "txt_title", {0.0f, TitleY}, {600.0f, 80.0f}, "", 60.0f);
    CloseButton(board, "btn_Hide", ClosePosition).AddListener([&signIn] { signIn.Hide(); });
    signIn.txt_countDown = &TextNode(board, "txt_CountDown", {0.0f, CountDownY}, {760.0f, 60.0f}, "", 40.0f);
    for (int day = 0; day < UISignIn::Days; ++day)
        BuildDay(board, signIn, day);
    signIn.btn_get = &BuildClaimButton(board, "btn_get", ClaimPosition, "Sprites/UI/btn_orange", "txt_get");
    signIn.btn_get->AddListener([&signIn] { signIn.GetSignOk(1); });
    signIn.btn_free = &BuildClaimButton(board, "btn_Free", FreePosition, "Sprites/UI/btn_blue", "txt_free");
    signIn.btn_free->AddListener([&signIn] { signIn.OnClickVideo(); });
    signIn.btn_genius = FindBelow(menuCanvas, "btn_Genius");
    panel.SetActive(false);
}
