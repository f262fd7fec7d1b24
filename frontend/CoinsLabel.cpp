#include "frontend/CoinsLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"

void CoinsLabel::Update() {
    if (auto* text = gameObject().GetComponent<engine::Text>())
        text->text = prefix + std::to_string(platform::PlayerPrefs::GetInt(GameEnums::Coins));
}
