/*
 * Loads the save and, for a signed-in player, asks the database for the record; the answers put
 * name and score into the shared profile and preferences. Update copies the profile's name to the
 * label each frame, so a late answer still shows.
 */
#include "online/widgets/dummyscript.h"

#include "engine/ui/Text.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

void dummyscript::Start() {
    SaveLoadManager::LoadGame();
    SaveData& profile = SaveData::Instance();
    auto* auth = online::OnlineSession::Auth();
    if (profile.logedin && auth && auth->CurrentUser()) {
        const std::string id = auth->CurrentUser()->UserId;
        // An answer may arrive after this label is gone, so the callbacks test self before
        // touching members.
        const engine::Ref<dummyscript> self(this);
        DatabaseHandler::GetUser(id, [self](const User& u) {
            SaveData::Instance().username = u.Name;
            if (self) self->username = u.Name;
            platform::PlayerPrefs::SetInt(GameEnums::Distance, u.CandiScore);
        });
        DatabaseHandler::GetUser(id, [self](const User& u) {
            if (self && self->name) self->name->text = u.Name;
            SaveData::Instance().username = u.Name;
            // Stores the fetched name, because updatedatabase reloads the save every 15 s.
            SaveLoadManager::SaveGame();
            platform::PlayerPrefs::SetInt(GameEnums::Distance, u.CandiScore);
            platform::PlayerPrefs::Save();
        });
    }
    username = profile.username;
    InvokeRepeating("updatedatabase", 10.f, 15.f);
}

void dummyscript::updatedatabase() {
    SaveLoadManager::LoadGame();
}

void dummyscript::Update() {
    username = SaveData::Instance().username;
    if (name) name->text = username;
}
