/*
 * Holds text that has passed the content type and the character limit, and mirrors it to a label
 * and a placeholder. The setters share Assign, which filters, compares and stores; they differ in
 * the events they raise afterwards.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Filter(std::string_view input) const {
    std::string out;
    std::size_t count = 0;
    bool hasPoint = false;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(input, pos);
        // The limit counts accepted characters, not bytes or rejected input; zero or less means no
        // limit. A decimal field with limit 4 turns "1.2.5x7" into "1.25".
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
        bool accept = true;
        if (contentType_ != ContentType::Standard) {
            const bool digit = c >= '0' && c <= '9';
            const bool sign = c == '-' && out.empty();
            const bool point = c == '.' && contentType_ == ContentType::DecimalNumber && !hasPoint;
            accept = digit || sign || point;
            hasPoint = hasPoint || point;
        }
        if (!accept) continue;
        out.append(input.substr(start, pos - start));
        ++count;
    }
    return out;
}

bool InputField::Assign(std::string_view input) {
    std::string filtered = Filter(input);
    // Compared after filtering, so "12x" given to an integer field holding "12" is no change and
    // raises no onValueChanged.
    if (filtered == text_) return false;
    text_ = std::move(filtered);
    UpdateLabel();
    return true;
}

void InputField::setText(std::string_view text) {
    if (Assign(text)) onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text);
}

bool InputField::SetTextFromUser(std::string_view typed) {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    if (Assign(typed)) onValueChanged.Raise(text_);
    // Raised even when the text did not change, since the edit itself has ended.
    onEndEdit.Raise(text_);
    return true;
}

// Text already held is not filtered again; the new type applies from the next assignment.
void InputField::setContentType(ContentType type) {
    contentType_ = type;
    switch (type) {
        case ContentType::Standard:
            keyboardType_ = KeyboardType::Default;
            break;
        case ContentType::IntegerNumber:
            keyboardType_ = KeyboardType::NumberPad;
            break;
        case ContentType::DecimalNumber:
            keyboardType_ = KeyboardType::NumbersAndPunctuation;
            break;
    }
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

}  // namespace engine
