// moregamesBtn — a stand-alone more-games button: a press on its collider opens the store's
// search for the maker's games (the "links.moreGames" setting) and plays its click.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

class moregamesBtn : public engine::Behaviour {
  public:
    std::shared_ptr<engine::AudioClip> BtnSound;

    void OnMouseDown() override;
};
