/*
 * Builds the leaderboard scene: the ranked rows, the player's own data, the weekly winners and the
 * page buttons. One leaderbordScript sits at the centre; the helper functions create widgets and
 * hand them to its fields and lists, and it fills them with data later. The page object stays
 * inactive while this happens and is enabled at the end. Rows of the ranking are fixed in number,
 * while winner rows come from a template.
 */
#include "scenes/online/LeaderboardScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/OnlineSession.h"
#include "online/leaderboard/leaderbordScript.h"
#include "scenes/SceneIndex.h"
#include "scenes/online/OnlineWidgets.h"

namespace scenes::online {
namespace {

using engine::Color;
using engine::GameObject;
using frontend::kBlue;
using frontend::kGold;
using frontend::UiPanel;
using frontend::UiText;

const Color kRow{0.18f, 0.24f, 0.42f, 0.95f};

// Plain avatars for players without a picture: a coloured disc each.
std::vector<std::shared_ptr<engine::Texture>> RandomAvatars() {
    // Four colours serve eight board rows, so a board full of players without pictures has to
    // repeat some discs.
    const Color colours[] = {frontend::kGreen, frontend::kOrange, frontend::kPurple, kBlue};
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (const Color& c : colours) {
        auto t = std::make_shared<engine::Texture>(32, 32, Color::Clear());
        // The disc is centred on 15.5, the middle of pixels 0 to 31, with radius 16 (256 is its
        // square). Pixel (0, 15) gives 240.25 + 0.25 = 240.5 and is painted; corner (0, 0) gives
        // 480.5 and stays clear.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 256)
                    t->SetPixel(x, y, c);
        out.push_back(std::move(t));
    }
    return out;
}

// One winner row; its parts sit under its first child in the order the page reads them.
GameObject* WinnerRowObject() {
    // Built without a parent, which is why it doesn't use UiNode: that one dereferences its
    // parent. The caller has to attach the row.
    GameObject* row = GameObject::Create("WinnerRow");
    row->AddComponent<engine::RectTransform>()->sizeDelta = {520, 70};
    GameObject* body = UiNode(row, "Body", {.size = {520, 70}});
    body->AddComponent<engine::Image>()->setColor(kRow);
    UiText(body, "Name", "", {.anchor = {0, 0.5f}, .pos = {80, 12}, .size = {220, 34}}, 24);
    UiText(body, "Prize", "", {.anchor = {1, 0.5f}, .pos = {-10, 0}, .size = {90, 50}}, 30, kGold);
    UiText(body, "Date", "", {.anchor = {0, 0.5f}, .pos = {80, -18}, .size = {220, 26}}, 18);
    // Score and Picture are plain nodes that wrap their text and image, so their content lies one
    // level deeper than Name, Prize and Date. The child order under Body is Name, Prize, Date,
    // Score, Picture; a new part belongs after these.
    GameObject* score =
        UiNode(body, "Score", {.anchor = {1, 0.5f}, .pos = {-110, 0}, .size = {110, 50}});
    UiText(score, "ScoreText", "", {.size = {110, 50}}, 24);
    GameObject* picture =
        UiNode(body, "Picture", {.anchor = {0, 0.5f}, .pos = {10, 0}, .size = {56, 56}});
    UiPicture(picture, "PictureImage", {.size = {56, 56}});
    return row;
}

// Each pass pushes one avatar, one name and one score, so index i in all three lists means rank i
// + 1. Skipping a push for one row would shift the later entries of that list.
void Board(GameObject* canvas, leaderbordScript& page) {
    GameObject* board = UiBoard(canvas, "Board", "Leaderboard", {600, 620});
    board->GetComponent<engine::RectTransform>()->setAnchoredPosition({-320, -40});
    for (int i = 0; i < kBoardRows; ++i) {
        // Rows step down by 64 and are 60 high, leaving gaps of 4: the first is at 190, the eighth
        // at 190 - 7 * 64 = -258. More rows than kBoardRows would soon run out of the 620 high
        // board.
        const float y = 190 - i * 64.f;
        const std::string n = std::to_string(i + 1);
        GameObject* row = UiNode(board, "Row" + n, {.pos = {0, y}, .size = {560, 60}});
        row->AddComponent<engine::Image>()->setColor(kRow);
        UiText(row, "Rank" + n, n, {.anchor = {0, 0.5f}, .pos = {10, 0}, .size = {50, 50}}, 28,
               kGold);
        page.AllRanksAvatars.push_back(
            UiPicture(row, "Avatar" + n, {.anchor = {0, 0.5f}, .pos = {66, 0}, .size = {50, 50}}));
        auto* name = UiText(row, "Name" + n, "-",
                            {.anchor = {0, 0.5f}, .pos = {130, 0}, .size = {300, 50}}, 26);
        name->alignment = engine::TextAnchor::MiddleLeft;
        page.Currentusernames.push_back(name);
        page.currentCandies.push_back(UiText(
            row, "Score" + n, "0", {.anchor = {1, 0.5f}, .pos = {-10, 0}, .size = {120, 50}}, 26));
    }
}

void OwnData(GameObject* canvas, leaderbordScript& page) {
    GameObject* own = UiBoard(canvas, "OwnData", "You", {560, 220});
    // UiBoard takes no position, so each board is moved afterwards. This one spans y 50 to 270 and
    // the winners board below it -340 to 40, which leaves 10 between them.
    own->GetComponent<engine::RectTransform>()->setAnchoredPosition({330, 160});
    page.myPic = UiPicture(own, "MyPic", {.pos = {-190, -20}, .size = {120, 120}});
    page.Infoname = UiText(own, "Infoname", "", {.pos = {60, 30}, .size = {360, 40}}, 30);
    page.usernameforCurrentUSer =
        UiText(own, "OwnName", "", {.pos = {60, -10}, .size = {360, 30}}, 20);
    page.currentposforUser =
        UiText(own, "OwnPosition", "0", {.pos = {0, -60}, .size = {160, 40}}, 30, kGold);
    page.CandiesForCurrentUser =
        UiText(own, "OwnScore", "0", {.pos = {160, -60}, .size = {160, 40}}, 30);
    // Over the own data while signed out.
    auto* login = frontend::UiButton(own, "LoginButton", "Sign in to be ranked",
                                     {.pos = {0, -25}, .size = {520, 150}}, frontend::kGreen, 3);
    // The button is 520 by 150 and covers the picture and all four texts, so the script needs this
    // object to uncover them by hiding it.
    page.loginbutton = &login->gameObject();
}

void Winners(GameObject* canvas, leaderbordScript& page) {
    GameObject* box = UiBoard(canvas, "WinnersBoard", "Weekly Winners", {560, 380});
    box->GetComponent<engine::RectTransform>()->setAnchoredPosition({330, -150});
    GameObject* list = UiNode(box, "WinnerParent", {.pos = {0, -30}, .size = {520, 300}});
    GameObject* templ = WinnerRowObject();
    templ->transform().SetParent(&box->transform(), false);
    // The recipe builds a fresh row through the same function, so a copy has the same parts in the
    // same order as the template. It comes back without a parent and active, unlike the template.
    templ->setRecipe([] { return WinnerRowObject(); });
    templ->SetActive(false);
    // The template hangs from the board, not from WinnerParent, so the list's children are winner
    // rows alone.
    page.WinnerRow = templ;
    page.WinnerParent = list;
}

void BuildLeaderboard() {
    frontend::CameraAndLight({0, 0, -10}, Color{0.06f, 0.08f, 0.16f});
    GameObject* canvas = frontend::PageCanvas("LeaderboardCanvas");
    GameObject* pageObj = UiNode(canvas, "LeaderboardPage", {.size = {1280, 720}});
    pageObj->SetActive(false);  // enabled once the builder has set every field
    auto* page = pageObj->AddComponent<leaderbordScript>();
    page->randomAvatars = RandomAvatars();
    Board(pageObj, *page);
    OwnData(pageObj, *page);
    Winners(pageObj, *page);
    auto* refresh =
        frontend::UiButton(pageObj, "Refresh", "Refresh",
                           {.anchor = {1, 1}, .pos = {-130, -20}, .size = {180, 60}}, kBlue, 1);
    refresh->onClick.AddListener([ref = engine::Ref<leaderbordScript>(page)] {
        if (ref) ref->RefereshAllData();
    });
    auto* back =
        frontend::UiButton(pageObj, "Back", "Back",
                           {.anchor = {0, 1}, .pos = {20, -20}, .size = {160, 60}}, kBlue, 2, true);
    back->onClick.AddListener([ref = engine::Ref<leaderbordScript>(page)] {
        if (ref) ref->gotomain();
    });
    page->Loadingimage =
        &UiText(pageObj, "Loadingimage", "Loading...",
                {.anchor = {0.5f, 0}, .pos = {0, 16}, .size = {400, 40}}, 28, kGold)
             ->gameObject();
    // The leading :: is needed: inside scenes::online a plain "online" would name this namespace.
    // The check runs once while the scene is built, so the notice doesn't follow a later change.
    if (!::online::OnlineSession::Configured())
        UiText(pageObj, "NotConfigured", "No online service is configured.",
               {.anchor = {0.5f, 1}, .pos = {0, -20}, .size = {700, 50}}, 30, kGold);
    // Any new script field has to be filled above this call, or the script starts without it.
    pageObj->SetActive(true);
}

}  // namespace

void RegisterLeaderboardScene(engine::SceneManager& scenes) {
    scenes.Register(kLeaderboardSceneName, kLeaderboard, BuildLeaderboard);
}

}  // namespace scenes::online
