// LevelTile — the record of one profile tile of the strip: its pictures, name and score texts and
// picture renderers. It has no operations.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
class TextMesh;
class Texture;
}  // namespace engine

class LevelTile : public engine::Behaviour {
  public:
    std::vector<std::shared_ptr<engine::Texture>> Gtextures;
    engine::Ref<engine::TextMesh> _name, _score;
    engine::Ref<engine::MeshRenderer> _profilePic, _profilePicBG;
};
