// StaticBatch — merges a group's still scenery into one mesh per material.
//
// Content built from thousands of primitive shapes (a track segment's trees, towers, markings and
// the dressing of its hazards) costs the renderer a look at every mesh renderer every frame, even
// for groups that are off screen. Scenery that never moves relative to its group gains nothing
// from being thousands of objects, so once a group is built this folds its meshes into one
// renderer per material under a child "Batch", and removes the originals (at the end of the
// frame):
//
//     engine::StaticBatch(props);                 // everything under "Props"
//     engine::StaticBatch(hazards, {"Door"});     // a "Door" subtree turns: it stays apart
//
// Left alone: any object with a collider (its renderers stay with it, so a list of renderers
// taken from floors or ramps keeps working), and the whole subtree of an object that can move:
// one with a behaviour or a rigid body, or named in `movers`. A material used by a single
// renderer is not folded. Meshes are copied into the batch in group space, normals included.
//
// The run scene builds every segment twice. Given the same MergedMeshes, a group whose pieces are
// the very meshes at the very same places as an earlier group's shares that group's merged mesh
// (as renderers share a primitive), instead of making the same thousands of vertices again:
//
//     engine::MergedMeshes merged;                        // for one scene build
//     engine::StaticBatch(copy1Props, {}, &merged);
//     engine::StaticBatch(copy2Props, {}, &merged);       // reuses copy 1's meshes
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;

// Merged meshes by what they were merged from. Holds the source meshes too, so no freed mesh's
// address can stand for another while it lives.
class MergedMeshes {
  public:
    struct Piece {
        std::shared_ptr<const Mesh> mesh;
        Matrix4 toGroup;
    };
    // The mesh merged from exactly these pieces (same meshes, bit-identical placements), or null.
    std::shared_ptr<Mesh> Find(const std::vector<Piece>& pieces) const;
    void Add(std::vector<Piece> pieces, std::shared_ptr<Mesh> merged);
    std::size_t size() const { return merged_.size(); }

  private:
    struct Less {
        bool operator()(const std::vector<Piece>& a, const std::vector<Piece>& b) const;
    };
    std::map<std::vector<Piece>, std::shared_ptr<Mesh>, Less> merged_;
};

// Returns the number of mesh renderers folded.
int StaticBatch(GameObject* group, std::initializer_list<std::string_view> movers = {},
                MergedMeshes* reuse = nullptr);

}  // namespace engine
