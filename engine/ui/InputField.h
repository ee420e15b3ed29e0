#pragma once
// InputField: a one-line text entry. Its text is shown by `textComponent`; `placeholder`
// is enabled exactly while the text is empty. The content type filters every text that
// comes in, character by character, as the keyboard would let it through:
//   Standard        anything;
//   IntegerNumber   digits, and '-' only as the first character;
//   DecimalNumber   the same, and one '.'.
// A positive characterLimit keeps only that many characters (code points). Setting the
// text from code goes through the same filter. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    // The on-screen keyboard the field asks for; it filters nothing.
    enum class KeyboardType { Default, NumbersAndPunctuation, NumberPad };

    // Raised with the new text whenever it changes (not by SetTextWithoutNotify).
    Event<std::string> onValueChanged;
    // Raised with the text when the user finishes an edit.
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The user replaced the field's text by typing `typed`: the filtered text is set,
    // onValueChanged raised if it changed, then onEndEdit raised. Refused (false, nothing
    // changes) while the field is inactive, disabled or not interactable.
    bool SetTextFromUser(std::string_view typed);

    ContentType contentType() const { return contentType_; }
    // Also picks the matching keyboard; the current text is left as it is.
    void setContentType(ContentType type);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    int characterLimit() const { return characterLimit_; }
    // 0: no limit. Applies to texts set from now on.
    void setCharacterLimit(int limit) { characterLimit_ = limit; }

    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* placeholder);

    void OnEnable() override;

private:
    std::string Filter(std::string_view input) const;
    // Sets the filtered text; true when it changed.
    bool Assign(std::string_view input);
    void UpdateLabel();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    KeyboardType keyboardType_ = KeyboardType::Default;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
