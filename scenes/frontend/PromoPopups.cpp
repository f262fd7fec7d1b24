/*
 * Builds the promotion popups as trees of UI objects on one canvas, and the follow strip on a
 * canvas of its own. A typical builder makes a root with its shade, puts a board on it, adds the
 * texts, attaches the behaviour that runs the popup, stores the pieces in that behaviour's fields
 * and wires the buttons to its methods. From then on control lies with the behaviours: a click
 * goes from the button through a guarded closure into a method. The order in which the builders
 * run fixes the order of the canvas's children, which the registry relies on.
 */
#include "scenes/frontend/PromoPopups.h"

#include <functional>

#include "engine/core/Transform.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "frontend/popups/ExitPopHandler.h"
#include "frontend/popups/FeedBackPopup.h"
#include "frontend/popups/RatePopHandler.h"
#include "frontend/popups/SharePopHandler.h"
#include "frontend/popups/WatchFinalUnlock.h"
#include "frontend/popups/WatchVideoPop.h"
#include "frontend/popups/Watchvideoupgradescript.h"
#include "promo/CoinsClaimPopHandler.h"
#include "promo/SocialBtnsController.h"
#include "promo/UmpManagerz.h"
#include "promo/WebViewController.h"
#include "scenes/frontend/MenuAdvertPage.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/Pictures.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using frontend::UiButton;
using frontend::UiPanel;
using frontend::UiText;

const Color kBoard{0.16f, 0.22f, 0.40f, 0.97f};
const Color kShade{0.f, 0.f, 0.f, 0.55f};
const Color kRed{0.78f, 0.22f, 0.20f, 1.f};
// The plate of a star button is lighter than kEmptyStar, so an unfilled star reads as a dark shape
// on it.
const Color kStarFace{0.24f, 0.28f, 0.42f, 1.f};
const Color kEmptyStar{0.12f, 0.14f, 0.22f, 1.f};

// A full-screen root (hidden by its behaviour), a shade that blocks the page under it, and the
// centred board that slides in. Keys and the pad stay inside while it shows.
GameObject* Root(GameObject* canvas, const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetParent(&canvas->transform(), false);
    // The root fills the canvas, so that a board placed at its centre is centred on the screen
    // too.
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::FocusTrap>();
    // At 4000 by 4000 the shade is past the limit under which UiPanel rounds corners, so it stays
    // a plain rectangle and leaves no gap at the screen's corners.
    engine::Image* shade = UiPanel(root, name + "Shade", {.size = {4000, 4000}}, kShade);
    // UiPanel switches raycastTarget off; without this line presses would fall through the shade
    // to the page under it.
    shade->raycastTarget = true;
    return root;
}

// Call it after Root, which has already added the shade, so that the board follows the shade among
// the root's children. It returns the object and not the image, since that is what the behaviours'
// fields take.
GameObject* Board(GameObject* root, const std::string& name, engine::Vector2 size) {
    return &UiPanel(root, name, {.size = size}, kBoard)->gameObject();
}

// Makes a UiButton, attaches `act` to its click and returns the object for a behaviour's field.
// `order` becomes the focus order, so number the buttons of one board in the sequence the keys
// should visit them.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label,
                   engine::Vector2 pos, const Color& face, int order, std::function<void()> act,
                   engine::Vector2 size = {240, 76}) {
    engine::Button* b = UiButton(parent, name, label, {.pos = pos, .size = size}, face, order);
    b->onClick.AddListener(std::move(act));
    return &b->gameObject();
}

// Turns a behaviour and one of its parameterless methods into a click handler. The closure holds
// an engine::Ref instead of the raw pointer and tests it on each click, so a click with an empty
// reference does nothing.
template <class T>
std::function<void()> Call(T* behaviour, void (T::*method)()) {
    engine::Ref<T> self;
    self = behaviour;
    return [self, method] {
        if (self) (self.get()->*method)();
    };
}

// The caption, the stars and the buttons all hang from the board, while the handler sits on the
// root. Focus runs through the stars as 1 to 5, then Rate 6, Thank you 7 and the close button 8.
void RatePopup(GameObject* canvas) {
    GameObject* root = Root(canvas, "RatePopup");
    GameObject* board = Board(root, "RatePopUp", {760, 460});
    // Clear of the close button in the corner.
    UiText(board, "RateDesc", "Enjoying Lane Rush? Rate it!",
           {.pos = {-20, 150}, .size = {620, 80}}, 38, frontend::kGold);
    auto* rate = root->AddComponent<RatePopHandler>();
    rate->PopUp = board;
    // Child 0 is the caption, because it is the first thing created on the board. Anything added
    // to the board ahead of it would take its index and become Desc instead.
    rate->Desc = &board->transform().GetChild(0)->gameObject();
    // Five star buttons: an empty star each, and the gold star that fills it over it.
    for (int i = 1; i <= 5; ++i) {
        // The stars stand 120 apart around the middle: i = 1 gives x = -240, i = 3 gives 0 and i =
        // 5 gives 240.
        const engine::Vector2 pos{-240.f + 120.f * float(i - 1), 20};
        // Call fits only methods without parameters, so the star click has its own closure with
        // the same guard. It captures i by value, which gives each button its own number after the
        // loop has moved on.
        engine::Ref<RatePopHandler> self;
        self = rate;
        GameObject* star = Button(board, "Star" + std::to_string(i), "", pos, kStarFace, i,
                                  [self, i] {
                                      if (self) self->StarClick(i);
                                  },
                                  {100, 100});
        // The dark star is a child of the button and lies over its face, so its raycastTarget goes
        // off to let the press reach the button.
        engine::ui::Picture("EmptyStar" + std::to_string(i), star, {0.5f, 0.5f}, {0, 0}, {76, 76},
                            media::Picture(media::Pic::Star), kEmptyStar)
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        // The gold star is a child of the board, not of the button, at the button's position. At
        // 84 it is a little larger than the 76 of the dark star and covers it.
        GameObject* fill = engine::ui::Picture("FillStar" + std::to_string(i), board, {0.5f, 0.5f},
                                               pos, {84, 84}, media::Picture(media::Pic::Star));
        // The gold star covers most of the button, so it too must let presses through, or a filled
        // star could not be clicked again.
        fill->GetComponent<engine::Image>()->raycastTarget = false;
        // The stars are added in ascending order, so FillStars[0] belongs to StarClick(1) and
        // FillStars[4] to StarClick(5).
        rate->FillStars.emplace_back(fill);
    }
    // Rate and Thank you have the same size and the same place, so they overlap completely. Both
    // objects go into the handler's fields so that it can reach either one.
    rate->RateBtn = Button(board, "RateBtn", "Rate", {0, -140}, frontend::kGreen, 6,
                           Call(rate, &RatePopHandler::RateClick));
    rate->ThankYouBtn = Button(board, "ThankYouBtn", "Thank you", {0, -140}, frontend::kGreen, 7,
                               Call(rate, &RatePopHandler::ThankYouClick));
    // The board is 760 by 460, so its corner is at {380, 230}. A 70 wide button centred on {340,
    // 190} ends at {375, 225}, 5 units inside both edges.
    Button(board, "RateClose", "X", {340, 190}, kRed, 8, Call(rate, &RatePopHandler::Close),
           {70, 70});
}

void SharePopup(GameObject* canvas) {
    GameObject* root = Root(canvas, "SharePopup");
    GameObject* board = Board(root, "SharePopUp", {720, 420});
    engine::Text* desc = UiText(board, "ShareDesc", "Share Lane Rush with your friends!",
                                {.pos = {0, 80}, .size = {680, 120}}, 38, frontend::kGold);
    // The handler is added before the buttons because Call needs its pointer to build their click
    // handlers.
    auto* share = root->AddComponent<SharePopHandler>();
    share->PopUp = board;
    share->Desc = &desc->gameObject();
    Button(board, "ShareBtn", "Share", {0, -90}, frontend::kGreen, 1,
           Call(share, &SharePopHandler::ShareClick));
    // The close button is kept in a field as well as wired, so the handler can reach the object
    // itself; the Share button is wired only.
    share->CloseBtn = Button(board, "ShareClose", "X", {320, 170}, kRed, 2,
                             Call(share, &SharePopHandler::Close), {70, 70});
}

void CoinsClaimPopup(GameObject* canvas) {
    GameObject* root = Root(canvas, "CoinsClaimPopup");
    GameObject* board = Board(root, "CoinsClaimPopUp", {720, 420});
    engine::Text* desc = UiText(board, "ClaimDesc", "Well done!",
                                {.pos = {0, 110}, .size = {680, 80}}, 38, frontend::kGold);
    // The amount starts as a neutral "+0". The handler gets the text's object through RewardDesc
    // and can write the real reward there.
    engine::Text* coins =
        UiText(board, "ClaimRewardDesc", "+0", {.pos = {0, 20}, .size = {680, 80}}, 48);
    auto* claim = root->AddComponent<CoinsClaimPopHandler>();
    claim->PopUp = board;
    claim->Desc = &desc->gameObject();
    claim->RewardDesc = &coins->gameObject();
    // Wider than the default 240, to give the longer caption room.
    Button(board, "ClaimWatchAgain", "Watch again", {0, -110}, frontend::kGreen, 1,
           Call(claim, &CoinsClaimPopHandler::WatchVideoClick), {300, 76});
    claim->CloseBtn = Button(board, "ClaimClose", "X", {320, 170}, kRed, 2,
                             Call(claim, &CoinsClaimPopHandler::Close), {70, 70});
}

// Two behaviours share this popup: the chooser on the board holds the runner pictures, and the
// offer on the root holds the board and the buttons and answers the clicks.
void UnlockOffer(GameObject* canvas) {
    GameObject* root = Root(canvas, "WatchVideoUnlock");
    GameObject* board = Board(root, "Rewardpopuptypes", {780, 480});
    UiText(board, "UnlockDesc", "Unlock this runner for free!",
           {.pos = {-20, 185}, .size = {640, 60}}, 36, frontend::kGold);
    auto* chooser = board->AddComponent<WatchFinalUnlock>();
    const Color tints[] = {
        {0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.7f, 0.9f, 1}, {0.5f, 0.9f, 0.4f, 1}, {0.9f, 0.8f, 0.3f, 1}};
    for (int i = 0; i < 4; ++i) {
        // The four pictures lie on the same spot and each is switched off once built, so two shown
        // together would cover one another.
        engine::Image* img = UiPanel(board, "Upgrade_img" + std::to_string(i),
                                     {.pos = {0, 25}, .size = {200, 200}}, tints[i]);
        UiText(&img->gameObject(), "Label", "Runner " + std::to_string(i + 1), {.size = {200, 60}},
               30);
        img->gameObject().SetActive(false);
        // The list follows the loop, so entry 0 is "Runner 1" and entry 3 is "Runner 4".
        chooser->Upgrade_img.emplace_back(&img->gameObject());
    }
    // Both buttons hang from one empty object, so a single SetActive on Allclaimsbuttons hides or
    // shows them together while the board stays.
    GameObject* buttons = GameObject::Create("Allclaimsbuttons");
    buttons->transform().SetParent(&board->transform(), false);
    buttons->AddComponent<engine::RectTransform>();
    auto* offer = root->AddComponent<Watchvideoupgradescript>();
    offer->Rewardpopuptypes = board;
    offer->Allclaimsbuttons = buttons;
    Button(buttons, "WatchUnlockBtn", "Watch a video", {0, -170}, frontend::kGreen, 1,
           Call(offer, &Watchvideoupgradescript::WatchvideoUpgradebuttonfunction), {380, 76});
    Button(buttons, "UnlockClose", "X", {350, 200}, kRed, 2,
           Call(offer, &Watchvideoupgradescript::Closebuttonfunction), {70, 70});
}

void ExitPanel(GameObject* canvas) {
    GameObject* root = Root(canvas, "ExitInNoNet");
    GameObject* board = Board(root, "ExitPopUp", {680, 380});
    UiText(board, "ExitDesc", "Do you want to quit?", {.pos = {0, 90}, .size = {640, 80}}, 42,
           frontend::kGold);
    // The handler lives on the canvas, which stays active: it hears the back key while the
    // panel is hidden.
    auto* exit = canvas->AddComponent<ExitPopHandler>();
    // ExitInNoNet is the whole panel with its shade, PopUp just the board on it.
    exit->ExitInNoNet = root;
    exit->PopUp = board;
    exit->YesBtn =
        Button(board, "YesBtn", "Yes", {-150, -80}, kRed, 1, Call(exit, &ExitPopHandler::YesClick));
    exit->NoBtn = Button(board, "NoBtn", "No", {150, -80}, frontend::kGreen, 2,
                         Call(exit, &ExitPopHandler::NoClick));
    // The other popups are hidden by a behaviour on their own root. This one's handler sits on the
    // canvas, so the builder hides the root itself, once everything on it is built.
    root->SetActive(false);
}

void DoubleCoinsPrompt(GameObject* canvas) {
    GameObject* root = Root(canvas, "WatchVideoPop");
    GameObject* board = Board(root, "WatchVideoPopUp", {680, 360});
    engine::Text* desc = UiText(board, "WatchVideoDesc", "Watch a video to double your coins",
                                {.pos = {0, 70}, .size = {640, 100}}, 36, frontend::kGold);
    // This behaviour is given the text alone, not the board.
    auto* prompt = root->AddComponent<WatchVideoPop>();
    prompt->descriptionTxt = &desc->gameObject();
    Button(board, "DoubleBtn", "Watch", {-130, -90}, frontend::kGreen, 1,
           Call(prompt, &WatchVideoPop::WatchAndEarnDouble));
    Button(board, "DoubleClose", "Close", {130, -90}, kRed, 2,
           Call(prompt, &WatchVideoPop::CloseMe));
}

void Feedback(GameObject* canvas) {
    GameObject* root = Root(canvas, "FeedBackPopup");
    GameObject* board = Board(root, "FeedBackPopUp", {720, 420});
    engine::Text* head = UiText(board, "HeadLine", "Feedback", {.pos = {0, 150}, .size = {680, 70}},
                                42, frontend::kGold);
    engine::Text* desc = UiText(board, "Description", "Tell us what you think",
                                {.pos = {0, 80}, .size = {680, 60}}, 32);
    engine::Text* text = UiText(board, "feedBackText", "", {.pos = {0, 0}, .size = {680, 60}}, 30);
    auto* feedback = root->AddComponent<FeedBackPopup>();
    feedback->HeadLine = &head->gameObject();
    feedback->Description = &desc->gameObject();
    feedback->feedBackText = &text->gameObject();
    // Buttons holds the Send button alone, in spite of its plural name. The Close button stays
    // outside it, so hiding Buttons still leaves a way out of the popup.
    feedback->Buttons = Button(board, "FeedBackNow", "Send", {-130, -130}, frontend::kGreen, 1,
                               Call(feedback, &FeedBackPopup::FeedBackNow));
    Button(board, "FeedBackClose", "Close", {130, -130}, kRed, 2,
           Call(feedback, &FeedBackPopup::Close));
}

// The consent slot stays active (its behaviour answers the settings panel); the dialog under it
// shows while asking.
void ConsentDialog(GameObject* canvas) {
    GameObject* slot = GameObject::Create("Consent");
    slot->transform().SetParent(&canvas->transform(), false);
    slot->AddComponent<engine::RectTransform>()->Stretch();
    // The dialog's root hangs from the slot and not from the canvas, so this function adds just
    // one child to the canvas.
    GameObject* dialog = Root(slot, "ConsentDialog");
    GameObject* board = Board(dialog, "ConsentPopUp", {820, 480});
    UiText(board, "ConsentTitle", "Adverts in Lane Rush", {.pos = {0, 170}, .size = {780, 70}}, 42,
           frontend::kGold);
    UiText(board, "ConsentDesc",
           "Lane Rush shows adverts. May they be chosen for you, or shown to everyone alike? "
           "You can change this later in Settings.",
           {.pos = {0, 50}, .size = {760, 150}}, 28);
    auto* consent = slot->AddComponent<UmpManagerz>();
    consent->Dialog = dialog;
    consent->Board = board;
    // There is no close button here: both buttons are an answer. Each is 320 wide and centred 180
    // from the middle, so 40 units stay free between them.
    Button(board, "ConsentPersonalised", "Chosen for me", {-180, -140}, frontend::kGreen, 1,
           Call(consent, &UmpManagerz::ChoosePersonalised), {320, 80});
    Button(board, "ConsentNonPersonalised", "Same for all", {180, -140}, frontend::kOrange, 2,
           Call(consent, &UmpManagerz::ChooseNonPersonalised), {320, 80});
    dialog->SetActive(false);  // it shows while asking
}

// The last three children: the toast, the advert overlay's place, the consent dialog's place.
void Overlays(GameObject* canvas) {
    GameObject* toastRoot = GameObject::Create("Toast");
    toastRoot->transform().SetParent(&canvas->transform(), false);
    toastRoot->AddComponent<engine::RectTransform>()->Stretch();
    // UiObject uses the anchor as the pivot too, so the panel's bottom edge stands 120 units above
    // the bottom of the screen, centred across it.
    engine::Image* panel = UiPanel(toastRoot, "toastPanel",
                                   {.anchor = {0.5f, 0.f}, .pos = {0, 120}, .size = {760, 80}},
                                   Color{0.05f, 0.05f, 0.08f, 0.85f});
    engine::Text* text = UiText(&panel->gameObject(), "toastText", "", {.size = {740, 70}}, 30);
    // The behaviour sits on the toast root, which is left active; just the panel under it is
    // hidden until there is something to show.
    auto* web = toastRoot->AddComponent<WebViewController>();
    web->toastPanel = &panel->gameObject();
    web->toastText = &text->gameObject();
    panel->gameObject().SetActive(false);
    // An empty full-screen object that keeps the advert overlay's place between the toast and the
    // consent slot.
    GameObject* advert = GameObject::Create("AdvertOverlay");
    advert->transform().SetParent(&canvas->transform(), false);
    advert->AddComponent<engine::RectTransform>()->Stretch();
    // Keep this last. A canvas child created after it would push the toast out of the last three
    // places, which the registry skips.
    ConsentDialog(canvas);
}

}  // namespace

// Returns the kept canvas, not the strip. The canvas is sorted at 820, and the controller sits on
// the strip below it.
GameObject* BuildFollowStrip() {
    GameObject* canvas = frontend::PageCanvas("FollowCanvas", 820);
    // A card of its own over the settings panel: a shade, a board with the service's button and
    // its reward, and a close button. Hidden until the panel's "Follow" opens it.
    GameObject* strip = Root(canvas, "SocialBtns");
    GameObject* board = Board(strip, "FollowBoard", {560, 330});
    UiText(board, "FollowTitle", "FOLLOW US", {.pos = {-20, 120}, .size = {420, 56}}, 40,
           frontend::kGold);
    UiText(board, "FollowDesc", "Earn coins for each page you follow",
           {.pos = {0, 66}, .size = {530, 40}}, 24);
    auto* follow = strip->AddComponent<SocialBtnsController>();
    Button(board, "FollowClose", "X", {240, 125}, kRed, 45,
           Call(follow, &SocialBtnsController::Close), {64, 64});
    // One amount serves the four services; the controller has a separate field for each, so they
    // can be set apart here.
    constexpr int kFollowCoins = 100;
    follow->FBRewardCoins = follow->YoutubeRewardCoins = follow->TwitterRewardCoins =
        follow->InstagramRewardCoins = kFollowCoins;
    // One row for each service. The pointers to members let a single loop wire the click and fill
    // the differently named fields of the controller, so a new service needs a row here and the
    // matching members there.
    struct Service {
        const char* name;
        const char* label;
        Color face;
        void (SocialBtnsController::*click)();
        engine::Ref<GameObject> SocialBtnsController::*button;
        engine::Ref<GameObject> SocialBtnsController::*coins;
    };
    const Service services[] = {
        {"FacebookBtn",
         "Like us",
         {0.23f, 0.35f, 0.60f, 1},
         &SocialBtnsController::FacebookBtnClick,
         &SocialBtnsController::FacebookBtn,
         &SocialBtnsController::FBCoinsTxt},
        {"YoutubeBtn",
         "Subscribe",
         {0.80f, 0.15f, 0.15f, 1},
         &SocialBtnsController::YoutubeBtnClick,
         &SocialBtnsController::YoutubeBtn,
         &SocialBtnsController::YoutubeCoinsTxt},
        {"TwitterBtn",
         "Follow us",
         {0.15f, 0.55f, 0.85f, 1},
         &SocialBtnsController::TwitterBtnClick,
         &SocialBtnsController::TwitterBtn,
         &SocialBtnsController::TwitterCoinsTxt},
        {"InstagramBtn",
         "Follow us",
         {0.70f, 0.25f, 0.55f, 1},
         &SocialBtnsController::InstagramBtnClick,
         &SocialBtnsController::InstagramBtn,
         &SocialBtnsController::InstagramCoinsTxt},
    };
    // The services take focus orders 40 to 43, ahead of the close button's 45.
    int order = 40;
    // The four buttons share one spot on the board and each ends the loop hidden, so the card has
    // room for one service at a time.
    for (const Service& s : services) {
        engine::Button* b =
            UiButton(board, s.name, s.label, {.pos = {0, -20}, .size = {320, 84}}, s.face, order++);
        b->onClick.AddListener(Call(follow, s.click));
        // The reward under the button: a coin and the amount the controller writes.
        engine::ui::Picture(std::string(s.name) + "Coin", &b->gameObject(), {0.5f, 0.5f},
                            {-40, -80}, {40, 40}, media::Picture(media::Pic::Coin))
            ->GetComponent<engine::Image>()
            ->raycastTarget = false;
        engine::Text* coins = UiText(&b->gameObject(), std::string(s.name) + "Coins", "0",
                                     {.pos = {30, -80}, .size = {100, 44}}, 32, frontend::kGold);
        // The member access binds tighter than ->*, so s.button is read first and then picks the
        // field of the controller to fill.
        follow->*s.button = &b->gameObject();
        follow->*s.coins = &coins->gameObject();
        b->gameObject().SetActive(false);
    }
    // Keeps the canvas, and the strip with it, when another scene loads.
    engine::DontDestroyOnLoad(canvas);
    return canvas;
}

// The call order is the registry order described in the header. A new popup belongs in its
// registry place and always before Overlays, whose objects must remain the canvas's last children.
void BuildPromoPopups(GameObject* canvas) {
    RatePopup(canvas);
    SharePopup(canvas);
    CoinsClaimPopup(canvas);
    UnlockOffer(canvas);
    ExitPanel(canvas);
    DoubleCoinsPrompt(canvas);
    Feedback(canvas);
    BuildMenuAdvertPage(canvas);
    Overlays(canvas);
}

}  // namespace scenes
