/*
 * Edits one line of UTF-8 text for a control. Text set by code and text typed while focused pass
 * through the same filter, which works against what text_ already holds, so the limit and the
 * number rules cover the whole value. After a change the label is refreshed first and the
 * listeners are called second. Focus is a flag raised by a press or by code, and ending it reports
 * the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Continuation bytes follow their lead byte, so they go first and the lead byte last: "aé" is 61
// C3 A9, and A9 then C3 are removed, leaving "a".
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Byte length of the UTF-8 sequence starting with c (1 for stray bytes, which are then dropped).
std::size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

// Returns only the part of typed that may be appended to text_. With DecimalNumber and text_
// "1.5", typing ".2-7" gives "27": a second point and a minus sign past the start are dropped.
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    std::size_t count = CodePoints(text_);
    const auto limitReached = [&] {
        return characterLimit > 0 && count >= std::size_t(characterLimit);
    };
    for (std::size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        const std::size_t len = SequenceLength(c);
        // A sequence cut off by the end of the string, or a stray byte of 0x80 and up, must not
        // reach text_, because CodePoints and PopCodePoint rely on whole characters.
        bool valid = i + len <= typed.size() && (len > 1 || c < 0x80);
        for (std::size_t k = 1; valid && k < len; ++k)
            valid = IsContinuation(static_cast<unsigned char>(typed[i + k]));
        const std::string_view ch(typed.data() + i, std::min(len, typed.size() - i));
        i += len;
        if (!valid || c < 0x20 || c == 0x7f || limitReached()) continue;
        const std::string current = text_ + out;
        bool keep = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                keep = (c >= '0' && c <= '9') || (c == '-' && current.empty());
                break;
            case ContentType::DecimalNumber:
                keep = (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                       (c == '.' && current.find('.') == std::string::npos);
                break;
            case ContentType::Pin:
                keep = c >= '0' && c <= '9';
                break;
            case ContentType::EmailAddress:
                keep = len == 1 && c != ' ';
                break;
            default:
                break;
        }
        if (!keep) continue;
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::setText(const std::string& t) {
    const std::string before = text_;
    // Filter counts text_ towards the limit, so the old value has to go first; a full field would
    // otherwise refuse its replacement.
    text_.clear();
    text_ = Filter(t);
    UpdateLabel();
    if (text_ != before) onValueChanged.Invoke(text_);
}

std::string InputField::displayText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        return std::string(CodePoints(text_), asteriskChar);
    return text_;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->text = displayText();
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that deactivates the field again returns at
    // the check above and onEndEdit isn't repeated.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown() {
    ActivateInputField();
}

void InputField::ProcessInput(const InputState& input) {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool changed = false;
    if (!input.typedText().empty()) {
        const std::string add = Filter(input.typedText());
        if (!add.empty()) {
            text_ += add;
            changed = true;
        }
    }
    if (input.keyDown(KeyCode::Backspace) && !text_.empty()) {
        PopCodePoint(text_);
        changed = true;
    }
    if (changed) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    // Handled last, so characters typed in the same frame as Return are already in the text
    // onEndEdit receives.
    if (input.keyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
