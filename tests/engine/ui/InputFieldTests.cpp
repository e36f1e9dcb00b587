/*
 * Checks which text an input field accepts and how an edit begins and ends. Text arrives through
 * direct calls, through the simulated touch keyboard or through injected keys, and the content
 * type filters it on each of these routes. The fixture records value changes and finished edits in
 * two separate lists. The tests compare those lists with the field's text to show which steps
 * raise which event.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiTestDriver.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

class InputFieldTests : public UiFixture {
protected:
    // The content type is set before any text goes in, so the first character is already filtered.
    // The listeners write to members of the fixture, so `changes` and `ends` collect the events of
    // any field made here.
    InputField* MakeField(InputField::ContentType type) {
        GameObject& o = Panel("pwdInput", {624, 1344}, {600, 100})->gameObject();
        auto* f = o.AddComponent<InputField>();
        f->contentType = type;
        GameObject* label = GameObject::Create("Text", &o.transform());
        f->textComponent = label->AddComponent<Text>();
        f->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        return f;
    }
    std::vector<std::string> changes, ends;
};

struct TypedCase {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

class ContentTypeTests : public InputFieldTests, public ::testing::WithParamInterface<TypedCase> {};

// Runs the same input through typing and through setting. The set replaces what was typed, so the
// same result is expected both times and not a doubled text.
TEST_P(ContentTypeTests, TypedAndSetTextPassTheContentTypeRule) {
    const TypedCase& c = GetParam();
    InputField* typed = MakeField(c.type);
    typed->AppendText(c.typed);
    EXPECT_EQ(typed->text(), c.expected) << "typed " << c.typed;
    typed->SetText(c.typed);
    EXPECT_EQ(typed->text(), c.expected) << "set " << c.typed;
}

using CT = InputField::ContentType;
// A decimal keeps its first point and drops later ones, so "-0.5.5" becomes "-0.55". A minus
// counts only at the start, so "4-5" becomes "45", and a pin drops it even there. An email address
// keeps one at sign, and the standard type drops the line break.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentTypeTests,
    ::testing::Values(TypedCase{CT::DecimalNumber, "1a2.5x", "12.5"},
                      TypedCase{CT::DecimalNumber, "-0.5.5", "-0.55"},
                      TypedCase{CT::DecimalNumber, "4-5", "45"}, TypedCase{CT::DecimalNumber, "abc", ""},
                      TypedCase{CT::IntegerNumber, "-12.7", "-127"}, TypedCase{CT::Pin, "-12a3", "123"},
                      TypedCase{CT::Alphanumeric, "a b_1", "ab1"},
                      TypedCase{CT::EmailAddress, "a@b@c.d", "a@bc.d"},
                      TypedCase{CT::Standard, "any text\n", "any text"}),
    tvr::testing::NameFrom([](const TypedCase& row) { return "typed " + std::string(row.typed); }));

TEST_F(InputFieldTests, DecimalFieldRefusesLettersTypedOneByOne) {
    InputField* f = MakeField(CT::DecimalNumber);
    for (const char* ch : {"4", "x", "5", ".", "e", "2"}) f->AppendText(ch);
    EXPECT_EQ(f->text(), "45.2");
    // Six characters are typed but only four events follow, as "x" and "e" are refused. "45." is
    // accepted on the way, since a number being typed may end in its point.
    EXPECT_EQ(changes, (std::vector<std::string>{"4", "45", "45.", "45.2"}))
        << "refused characters change nothing";
}

TEST_F(InputFieldTests, CharacterLimitAndPasswordMasking) {
    InputField* f = MakeField(CT::Password);
    // The limit cuts "secret" to "secr". The field keeps the real text, and only the text
    // component shows one star for each character left.
    f->characterLimit = 4;
    f->SetText("secret");
    EXPECT_EQ(f->text(), "secr");
    EXPECT_EQ(f->textComponent->text, "****");
}

TEST_F(InputFieldTests, TapOpensTheKeyboardAndDoneEndsTheEdit) {
    InputField* f = MakeField(CT::DecimalNumber);
    // Puts in a starting text without an event, to check that the keyboard opens with it.
    f->SetTextWithoutNotify("1");
    UiTestDriver::Click("Canvas/pwdInput");
    StepFrames(1);
    ASSERT_TRUE(f->isFocused());
    ASSERT_NE(f->keyboard(), nullptr);
    EXPECT_EQ(f->keyboard()->type(), TouchScreenKeyboardType::DecimalPad);
    EXPECT_EQ(f->keyboard()->text(), "1");
    // The keyboard hands over its text unfiltered. The field still applies the decimal rule when
    // the edit ends, so "3.5x" arrives as "3.5" in both the text and the event.
    TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Done, "3.5x");
    StepFrames(1);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(f->text(), "3.5");
    EXPECT_EQ(ends, (std::vector<std::string>{"3.5"}));
}

TEST_F(InputFieldTests, CancelledKeyboardRestoresTheText) {
    InputField* f = MakeField(CT::Standard);
    f->SetText("before");
    // The text held at this moment is what a cancel brings back.
    f->ActivateInputField();
    TouchScreenKeyboard::SimulateTyping("typing");
    StepFrames(1);
    EXPECT_EQ(f->text(), "typing");
    TouchScreenKeyboard::SimulateClose(TouchScreenKeyboard::Status::Canceled);
    StepFrames(1);
    EXPECT_EQ(f->text(), "before");
    // A cancelled edit also raises the end event, and it carries the restored text, not the typed
    // one.
    EXPECT_EQ(ends, (std::vector<std::string>{"before"}));
}

TEST_F(InputFieldTests, InjectedTextBackspaceAndReturnEditAFocusedField) {
    InputField* f = MakeField(CT::IntegerNumber);
    f->ActivateInputField();
    // The integer rule drops the "a" from the injected text, leaving "123" for the backspace to
    // shorten.
    Input::InjectText("12a3");
    StepFrames(1);
    EXPECT_EQ(f->text(), "123");
    Input::InjectKeyDown(KeyCode::Backspace);
    StepFrames(1);
    EXPECT_EQ(f->text(), "12");
    // Backspace is released in the same frame in which Return is pressed. The edit ends with "12",
    // so the held key has removed just one character.
    Input::InjectKeyUp(KeyCode::Backspace);
    Input::InjectKeyDown(KeyCode::Return);
    StepFrames(1);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
    Input::InjectText("9");
    StepFrames(1);
    EXPECT_EQ(f->text(), "12") << "an unfocused field takes no typing";
}

}  // namespace
}  // namespace engine::testing
