// LayerMatrix — which of the 32 object layers collide with which.
//
// Every pair collides until IgnoreLayerCollision switches it off; the relation is symmetric. Layer
// numbers outside 0-31 are read as layer 0, so a stray value never reaches past the table.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
  public:
    static constexpr int kLayerCount = 32;

    static int Clamp(int layer) { return (layer >= 0 && layer < kLayerCount) ? layer : 0; }
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

    void SetIgnored(int a, int b, bool ignore) {
        a = Clamp(a);
        b = Clamp(b);
        if (ignore) {
            ignored_[a] |= Bit(b);
            ignored_[b] |= Bit(a);
        } else {
            ignored_[a] &= ~Bit(b);
            ignored_[b] &= ~Bit(a);
        }
    }
    bool Ignored(int a, int b) const { return (ignored_[Clamp(a)] & Bit(Clamp(b))) != 0; }
    bool Collide(int a, int b) const { return !Ignored(a, b); }

  private:
    static std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }
    std::array<std::uint32_t, kLayerCount> ignored_{};
};

}  // namespace engine
