// GalleryPicker — choosing one picture file, without blocking a frame.
//
//   picker->Pick("Select a PNG image", "image/png", [](std::optional<std::string> path) { ... });
//   picker->Poll();   // once per frame: the answer arrives here, on the main thread
//
// The desktop picker runs the system's file chooser as a separate process (zenity, else kdialog,
// whichever is installed; arguments passed directly, never through a shell) filtered to PNG files,
// and reads the chosen path when the chooser exits; a cancelled chooser answers nothing (nullopt).
// When no chooser is installed, available() is false and the caller offers its own path field.
// One pick runs at a time: a second Pick while one runs is ignored.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class GalleryPicker {
  public:
    using Answer = std::function<void(std::optional<std::string>)>;
    virtual ~GalleryPicker() = default;
    virtual bool available() const = 0;
    virtual void Pick(const std::string& title, const std::string& mimeType, Answer answer) = 0;
    virtual void Poll() = 0;
};

std::unique_ptr<GalleryPicker> MakeDesktopGalleryPicker();

// Answers every pick with a path set beforehand (tests, scripted runs).
class ScriptedGalleryPicker final : public GalleryPicker {
  public:
    std::optional<std::string> nextAnswer;
    std::string lastTitle, lastMimeType;
    bool available() const override { return true; }
    void Pick(const std::string& title, const std::string& mimeType, Answer answer) override {
        lastTitle = title;
        lastMimeType = mimeType;
        pending_ = std::move(answer);
    }
    void Poll() override {
        if (auto a = std::exchange(pending_, nullptr)) a(nextAnswer);
    }

  private:
    Answer pending_;
};

}  // namespace platform
