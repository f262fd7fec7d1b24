// ToastOverlay — short messages drawn by the engine over everything ("Required 2 keys").
//
//     promo::ToastOverlay::Show("Required 2 keys");
//
// A toast shows for `kSeconds` of unscaled time (so it also shows over a paused game), then goes;
// a new toast replaces the one showing. The overlay is found or created on first use on an object
// "ToastOverlay" that survives scene loads.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace promo {

class ToastOverlay : public engine::Behaviour {
  public:
    static constexpr float kSeconds = 2.f;

    static ToastOverlay* Instance();
    static void Show(const std::string& message);
    static void ResetClassState() { instance_.reset(); }
    LR_CLASS_STATE(ToastOverlay);

    // The message on screen, empty when none.
    std::string showing() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void present(const std::string& message);

    static inline engine::Ref<ToastOverlay> instance_;
    engine::Ref<engine::GameObject> box_;
    engine::Ref<engine::Text> text_;
    float left_ = 0.f;
};

}  // namespace promo
