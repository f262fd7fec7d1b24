// leaderbordScript — the leaderboard page: every player's record ranked by score on the board's
// rows, the signed-in player's own rank and data, and the weekly winners with their prizes.
//
// Showing the page reads the players once (later showings reuse the lists until the refresh
// button); the ranking waits 4 s for the answer and uses what arrived, the winners 2 s. With fewer
// than 6 players the rows stay as they are. Pictures are Base64 PNG text from the records, decoded
// within the picture caps; a bad one leaves its slot as it was. setWinners() runs the weekly
// winner generation from this page (without the weekly score reset, which the daily reward does).
// Files: leaderbordScript.cpp (players, ranking, rows, own data), Winners.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "online/Ranking.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class leaderbordScript : public engine::Behaviour {
  public:
    // --- Page settings ---
    engine::Ref<engine::GameObject> loginbutton, Loadingimage;
    std::vector<engine::Ref<engine::Text>> Currentusernames, currentCandies;
    std::vector<engine::Ref<engine::RawImage>> AllRanksAvatars;
    engine::Ref<engine::Text> currentposforUser, usernameforCurrentUSer, CandiesForCurrentUser,
        Infoname;
    engine::Ref<engine::RawImage> myPic;
    engine::Ref<engine::GameObject> WinnerRow, WinnerParent;
    std::vector<std::shared_ptr<engine::Texture>> randomAvatars;

    // --- Working lists (index = rank after sorting) ---
    online::PlayerLists players;
    std::vector<std::string> Winnersusername, WinnersEmails, WinnersDates, WinnerCandies,
        WinnerDpUrl;
    std::vector<int> WinnersPosition;
    std::vector<engine::Ref<engine::GameObject>> WinnerRows;
    std::shared_ptr<engine::Texture> tex;
    std::string temp, featureImageUrl;

    void OnEnable() override;
    void RefereshAllData();
    void LeaderBoardSetup();
    void setWinners();
    void gotomain();
    void SetupOWnData();
    void insertDataIntoLeaderBoard();
    void InsertionSortByShift();
    void GetWinners();
    void LoadMyAvatar();
    void LoadIconFromLink(const std::string& iconUrl, int count);
    std::shared_ptr<engine::Texture> newLoadImageFromURl(const std::string& url);
    bool isName(const std::string& name) const;

    engine::Coroutine ArrangeData();
    engine::Coroutine TurnOfRefereshing();
    engine::Coroutine GenerateWinner();
    engine::Coroutine getTheWinners();

  private:
    void readPlayers();
    void clearAll();
    std::shared_ptr<engine::Texture> randomAvatar();
    // Each refresh starts a new round; answers and routines of an older round are dropped, so a
    // quick second refresh cannot show players or winners twice.
    int round_ = 0;
};
