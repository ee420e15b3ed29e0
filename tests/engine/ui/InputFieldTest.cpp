/*
 * Checks how an input field filters typed text, which events it raises and when it refuses typing.
 * Typing is simulated by one call that hands over the whole text, and the fixture logs change and
 * end events in one list, so their order shows.
 */
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UiInputField : public uitest::UiTest {
protected:
    // Builds a field on a new canvas, with a text and a placeholder as children. The listeners
    // write to the fixture's list, which fields made in the same test share.
    InputField* MakeField() {
        Image* box = MakeImage("InputField", MakeCanvas("Canvas"), {0, 0}, {300, 80});
        auto* field = box->node()->AddComponent<InputField>();
        Node* shown = Node::CreateUI("Text", box->node());
        field->setTextComponent(shown->AddComponent<Text>());
        Node* hint = Node::CreateUI("Placeholder", box->node());
        field->setPlaceholder(hint->AddComponent<Text>());
        field->onValueChanged.Add([this](std::string t) { events.push_back("changed:" + t); });
        field->onEndEdit.Add([this](std::string t) { events.push_back("end:" + t); });
        return field;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(UiInputField, ContentTypeFiltersTypedText) {
    using Type = InputField::ContentType;
    struct Case {
        Type type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means no limit. A limit of 2 keeps two Chinese characters, so it counts
    // characters, not UTF-8 bytes.
    const Case kCases[] = {
        {Type::IntegerNumber, 0, "12", "12"},
        {Type::IntegerNumber, 0, "-12", "-12"},
        {Type::IntegerNumber, 0, " 1a2 ", "12"},
        {Type::IntegerNumber, 0, "+12", "12"},
        {Type::IntegerNumber, 0, "12.5", "125"},
        {Type::IntegerNumber, 0, "1-2", "12"},
        {Type::IntegerNumber, 0, "--5", "-5"},
        {Type::IntegerNumber, 0, "１２", ""},  // full-width digits are not digits here
        {Type::IntegerNumber, 3, "12345", "123"},
        {Type::DecimalNumber, 0, "-1.5.2", "-1.52"},
        {Type::DecimalNumber, 0, "1,5", "15"},
        {Type::Standard, 0, "色盲 test", "色盲 test"},
        {Type::Standard, 2, "色盲检测", "色盲"},
    };
    for (const Case& c : kCases) {
        InputField* field = MakeField();
        field->setContentType(c.type);
        field->setCharacterLimit(c.limit);
        // Must be accepted even when the filter removes all of the text.
        ASSERT_TRUE(field->SetTextFromUser(c.typed));
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        EXPECT_EQ(field->textComponent()->text(), c.kept) << c.typed;
    }
}

TEST_F(UiInputField, TypingRaisesValueChangedThenEndEdit) {
    InputField* field = MakeField();
    field->setContentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->keyboardType(), InputField::KeyboardType::NumberPad);
    EXPECT_TRUE(field->placeholder()->enabled());

    field->SetTextFromUser("12");
    EXPECT_FALSE(field->placeholder()->enabled());
    // The text stays "12", so no change is raised, but the edit still ends.
    field->SetTextFromUser("1x2");  // filtered to the same text
    EXPECT_EQ(events, (std::vector<std::string>{"changed:12", "end:12", "end:12"}));

    events.clear();
    // Text set from code is filtered as well and raises a change, but no end of editing.
    field->setText("7a");
    // Raises nothing, yet the placeholder has to come back because the field is empty.
    field->SetTextWithoutNotify("");
    EXPECT_EQ(events, (std::vector<std::string>{"changed:7"}));
    EXPECT_TRUE(field->placeholder()->enabled());
}

TEST_F(UiInputField, NonInteractableFieldRefusesTyping) {
    InputField* field = MakeField();
    field->setInteractable(false);
    EXPECT_FALSE(field->SetTextFromUser("12"));
    field->setInteractable(true);
    // The field is interactable again, so only the hidden node can be the reason for refusing.
    field->node()->SetActive(false);
    EXPECT_FALSE(field->SetTextFromUser("12"));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(events.empty());
}
