// OnlineWidgets — the canvas pieces of the online pages beside those of scenes/frontend/Widgets.h:
// an empty placed node, a one-line input with a hint, an on/off toggle with its label, and a
// picture slot.
#pragma once

#include <string>

#include "engine/ui/InputField.h"
#include "scenes/frontend/Widgets.h"

namespace engine {
class RawImage;
class Toggle;
}  // namespace engine

namespace scenes::online {

using frontend::UiPlace;

engine::GameObject* UiNode(engine::GameObject* parent, const std::string& name,
                           const UiPlace& place);
engine::InputField* UiInput(engine::GameObject* parent, const std::string& name,
                            const std::string& hint, const UiPlace& place,
                            engine::ContentType type = engine::ContentType::Standard,
                            int focusOrder = 0);
engine::Toggle* UiToggle(engine::GameObject* parent, const std::string& name,
                         const std::string& label, const UiPlace& place, int focusOrder = 0);
engine::RawImage* UiPicture(engine::GameObject* parent, const std::string& name,
                            const UiPlace& place);
// A titled board for one panel of a page.
engine::GameObject* UiBoard(engine::GameObject* parent, const std::string& name,
                            const std::string& title, engine::Vector2 size);

inline const engine::Color kBoard{0.12f, 0.16f, 0.30f, 0.97f};
inline const engine::Color kField{0.93f, 0.94f, 0.97f, 1.f};

}  // namespace scenes::online
