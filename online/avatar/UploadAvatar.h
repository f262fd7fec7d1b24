// UploadAvatar — the profile picture chosen from the player's files.
//
// SavePic() opens the file chooser ("Select a PNG image", PNG only); the chosen picture is scaled
// so its larger side is at most 256 pixels, shown in the three picture slots, kept in the local
// profile as Base64 PNG text with its size, and, for a signed-in player, written into the player's
// record together with the name, e-mail and best distance ("Distanceata"). A cancelled pick or a
// file that is no readable picture changes nothing. Without an installed chooser the page's path
// field
// (`pathField`) is shown instead and its entry is used as the chosen path.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "platform/GalleryPicker.h"

namespace engine {
class InputField;
class RawImage;
}  // namespace engine

class UploadAvatar : public engine::Behaviour {
  public:
    static inline engine::Ref<UploadAvatar> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(UploadAvatar);

    static constexpr int kMaxSide = 256;

    engine::Ref<engine::RawImage> profileAvatar, mainAvatar, mypic;
    engine::Ref<engine::InputField> pathField;  // shown only when no file chooser is installed
    bool isDownloaded = false;
    std::string temp;
    // The chooser (the desktop's unless a test sets one).
    std::unique_ptr<platform::GalleryPicker> picker;

    void SavePic();
    void SaveTexture(int maxSize);
    std::shared_ptr<engine::Texture> RetriveTexture();
    static std::shared_ptr<engine::Texture> duplicateTexture(const engine::Texture& texture);
    // The chosen file, from the chooser or the path field.
    void OnPicked(const std::string& path, int maxSize);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
