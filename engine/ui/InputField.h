// InputField — a one-line text entry (e-mail, password, phone number, player name).
//
//     auto* f = obj->AddComponent<InputField>();
//     f->textComponent = label;  f->placeholder = hint;
//     f->contentType = ContentType::Password;  f->characterLimit = 16;
//     f->onEndEdit.AddListener([](const std::string& s) { ... });
//
// A click focuses the field (and a press anywhere else ends the editing). While focused it takes
// the characters typed this frame, Backspace deletes the last character and Return ends the editing
// (onEndEdit). characterLimit counts characters, not bytes (0 = no limit); number, pin and e-mail
// types drop characters they cannot hold. Password and pin fields show one asterisk per character.
// The label shows the text (or the placeholder when empty); text() is always the real text.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputState;
class Text;

enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, EmailAddress, Pin };

class InputField final : public Selectable {
  public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    char asteriskChar = '*';

    const std::string& text() const { return text_; }
    // Applies the content type and the limit, updates the label; notifies when the text changed.
    void setText(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the editing (onEndEdit) when focused

    // The displayed form of the text: masked for passwords and pins.
    std::string displayText() const;
    // Called by the event system each frame while focused.
    void ProcessInput(const InputState& input);
    void UpdateLabel();

    void OnPointerDown() override;

  private:
    std::string Filter(const std::string& typed) const;
    bool focused_ = false;
    std::string text_;
};

}  // namespace engine
