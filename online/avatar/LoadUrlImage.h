// LoadUrlImage — shows the player's picture on the menu and profile pages: the locally kept one,
// or for a signed-in player with a connection the one in the player's database record.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class LoadUrlImage : public engine::Behaviour {
  public:
    engine::Ref<engine::RawImage> profileAvatar, mainAvatar;
    engine::Ref<engine::Text> dpurl;
    std::string featureImageUrl;

    void newLoadImageFromURl();
    void FBShare(const std::string& fburl);

    void Start() override;
    void Update() override;
};
