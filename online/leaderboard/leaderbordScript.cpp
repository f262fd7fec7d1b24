/*
 * Loads, ranks and shows the leaderboard, then the past winners below it. Requests fill the shared
 * lists through callbacks, while coroutines with fixed waits carry out the next step on whatever
 * those lists hold. Ranking leads into SetupOWnData, which shows the player's own entry, fills the
 * board and requests the winners. clearAll has to come before a fresh load, because it empties the
 * lists and makes earlier answers invalid.
 */
#include "online/leaderboard/leaderbordScript.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "platform/Picture.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// An empty result means that nobody is signed in.
std::string SignedInId() {
    auto* auth = online::OnlineSession::Auth();
    return auth && auth->CurrentUser() ? auth->CurrentUser()->UserId : std::string{};
}

}  // namespace

void leaderbordScript::readPlayers() {
    DatabaseHandler::GetUsers(
        [self = engine::Ref<leaderbordScript>(this), round = round_](const auto& users) {
            // The round is captured when the request is sent, so an answer that arrives after a
            // later clearAll no longer matches and is ignored.
            if (self && users && self->round_ == round) self->players.Append(*users);
        });
}

void leaderbordScript::clearAll() {
    // Raising the round cuts off answers still on their way, and stopping the coroutines cuts off
    // pending ranking and row building. Without both, old work could refill the lists emptied
    // below.
    ++round_;
    StopAllCoroutines();
    players.Clear();
    Winnersusername.clear();
    WinnersEmails.clear();
    WinnersPosition.clear();
    WinnersDates.clear();
    WinnerCandies.clear();
    WinnerDpUrl.clear();
    for (auto& row : WinnerRows)
        if (row) engine::Destroy(row.get());
    WinnerRows.clear();
}

void leaderbordScript::OnEnable() {
    // A board that already has players is kept when the page is opened again. RefereshAllData is
    // the way to force a new load.
    if (players.size() > 0) return;
    clearAll();
    Show(Loadingimage, true);
    SaveLoadManager::LoadGame();
    Show(loginbutton, !SaveData::Instance().logedin);
    readPlayers();
    StartCoroutine(ArrangeData());
}

void leaderbordScript::RefereshAllData() {
    Show(Loadingimage, true);
    clearAll();
    readPlayers();
    StartCoroutine(ArrangeData());
    // This hides the loading image after 3 seconds, ahead of ArrangeData, which hides it after 6.
    StartCoroutine(TurnOfRefereshing());
}

void leaderbordScript::LeaderBoardSetup() {
    readPlayers();
    StartCoroutine(ArrangeData());
}

// Ranks 4 seconds after the start and hides the loading image at 6 seconds. The ranking step also
// starts GenerateWinner with its own 2 second wait, so the winner rows appear at about the time
// the image goes away.
engine::Coroutine leaderbordScript::ArrangeData() {
    Show(Loadingimage, true);
    co_await engine::WaitForSeconds(4.f);
    InsertionSortByShift();
    co_await engine::WaitForSeconds(2.f);
    Show(Loadingimage, false);
}

engine::Coroutine leaderbordScript::TurnOfRefereshing() {
    co_await engine::WaitForSeconds(3.f);
    Show(Loadingimage, false);
}

void leaderbordScript::InsertionSortByShift() {
    // Must come before SetupOWnData, which reads a player's position from the index in the list.
    online::RankByScore(players);
    SetupOWnData();
}

// Compares against the players' e-mails, not their user names.
bool leaderbordScript::isName(const std::string& name) const {
    for (const auto& e : players.emails)
        if (e == name) return true;
    return false;
}

void leaderbordScript::SetupOWnData() {
    SaveData& profile = SaveData::Instance();
    if (profile.logedin) {
        const std::string id = SignedInId();
        if (!id.empty())
            DatabaseHandler::GetUser(
                id, [self = engine::Ref<leaderbordScript>(this)](const User& u) {
                    if (!self) return;
                    SaveData::Instance().username = u.Name;
                    if (self->usernameforCurrentUSer) self->usernameforCurrentUSer->text = u.Name;
                    if (self->Infoname) self->Infoname->text = u.Name;
                    if (self->CandiesForCurrentUser)
                        self->CandiesForCurrentUser->text = std::to_string(u.CandiScore);
                    self->LoadMyAvatar();
                    // The local score takes over the record's value, so a later avatar upload
                    // posts the same score back.
                    platform::PlayerPrefs::SetInt(GameEnums::Distance, u.CandiScore);
                    SaveLoadManager::SaveGame();
                });
        // Positions count from 1, so index 0 shows "1". The value stays 0 if the player's e-mail
        // is not in the list.
        int position = 0;
        for (std::size_t i = 0; i < players.emails.size(); ++i)
            if (players.emails[i] == profile.email) {
                position = static_cast<int>(i) + 1;
                break;
            }
        if (currentposforUser) currentposforUser->text = std::to_string(position);
    }
    // Runs for signed-out players too, as the board and the winners do not depend on an account.
    insertDataIntoLeaderBoard();
    GetWinners();
}

void leaderbordScript::insertDataIntoLeaderBoard() {
    // With fewer than six players the board's texts and pictures stay as they are.
    if (players.size() < 6) return;
    // The shorter side sets the limit: 40 players and 10 labels fill 10 rows, and 7 players fill
    // 7. The score labels may be fewer than the name labels, so they are checked on their own
    // inside the loop.
    const std::size_t rows = std::min(players.size(), Currentusernames.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (Currentusernames[i]) Currentusernames[i]->text = players.usernames[i];
        if (i < currentCandies.size() && currentCandies[i])
            currentCandies[i]->text = std::to_string(players.CandyScores[i]);
    }
    // The picture slots are limited separately, since their number may differ from that of the
    // text rows.
    const std::size_t slots = std::min(players.size(), AllRanksAvatars.size());
    for (std::size_t i = 0; i < slots; ++i)
        if (players.hasPicture[i]) LoadIconFromLink(players.dpUrls[i], static_cast<int>(i));
}

std::shared_ptr<engine::Texture> leaderbordScript::randomAvatar() {
    if (randomAvatars.empty()) return nullptr;
    // The list's size is passed as the upper bound, which relies on Range excluding it. Three
    // avatars give an index from 0 to 2.
    return randomAvatars[engine::Random::Range(0, static_cast<int>(randomAvatars.size()))];
}

void leaderbordScript::LoadIconFromLink(const std::string& iconUrl, int count) {
    const auto i = static_cast<std::size_t>(count);
    if (i >= AllRanksAvatars.size() || !AllRanksAvatars[i]) return;
    // A player without a link gets a random avatar, or null if no random avatars are set.
    if (iconUrl.empty()) {
        AllRanksAvatars[i]->texture = randomAvatar();
        return;
    }
    // Text that is no picture (or too big) stops this picture only.
    if (auto decoded = platform::DecodePictureText(iconUrl)) {
        tex = decoded;
        AllRanksAvatars[i]->texture = decoded;
    }
}

void leaderbordScript::LoadMyAvatar() {
    // UploadAvatar::OnPicked sets this flag when it saves a picture, so before that the slot keeps
    // its own texture.
    if (!SaveData::Instance().firstTimeUpload) return;
    SaveLoadManager::LoadGame();
    if (auto decoded = platform::DecodePictureText(SaveData::Instance().avatarPicPath))
        if (myPic) myPic->texture = decoded;
}

// Returns null if the text cannot be decoded, and tex is then null too. GenerateWinner tests the
// result before using it.
std::shared_ptr<engine::Texture> leaderbordScript::newLoadImageFromURl(const std::string& url) {
    tex = url.empty() ? randomAvatar() : platform::DecodePictureText(url);
    return tex;
}

// The menu, not the first scene: replaying the first scene would count a launch and play the
// splash again.
void leaderbordScript::gotomain() {
    engine::SceneManager::LoadScene("Menu");
}
