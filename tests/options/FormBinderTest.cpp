// The binder that hands a layout's controls to a window's members: what it fills, and that a
// window and a layout that disagree stop the program with the control's name in every build.

#include "widgets/FormControls.h"
#include "widgets/FormLayout.h"

#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using formlayout::Binder;
using formlayout::ControlDef;
using formlayout::Kind;

namespace {

// Key[1] is left out, as the options window leaves out a few indexes of its arrays.
// clang-format off
constexpr ControlDef kRows[] = {
    {"Title", Kind::Label, nullptr, "title", 0, 0, 900, 300},
    {"Key[0]", Kind::Button, nullptr, "0", 0, 300, 450, 300},
    {"Key[2]", Kind::Button, nullptr, "2", 450, 300, 450, 300},
    {"Colour", Kind::ColorButton, nullptr, nullptr, 0, 600, 900, 300},
};
// clang-format on

struct Window {
    // The widget must be declared before controls: members are initialised in order of
    // declaration, and buildForm needs a finished parent to put the controls on.
    QWidget widget;
    formlayout::Controls controls = formlayout::buildForm(&widget, kRows);
    QLabel* Title = nullptr;
    // Three places stand for two buttons, as the layout has no Key[1]. Binding this array without
    // naming that gap stops the program.
    std::array<QPushButton*, 3> Key{};
    ColorButton* Colour = nullptr;
};

TEST(FormBinder, FillsEachMemberWithItsControlAndLeavesTheGapsEmpty) {
    Window w;
    QPushButton stale;
    w.Key.fill(&stale); // the gap is written, not merely left as it was
    Binder b("test", w.controls);
    b.bind(w.Title, "Title");
    // The braces list the indexes that the layout leaves out. Each of them gets a null pointer,
    // and every other index must have a control named like "Key[0]".
    b.bind(w.Key, "Key", {1});
    b.bind(w.Colour, "Colour");
    // Only finish can tell that a control was left over, so it comes after the last bind.
    b.finish();
    EXPECT_EQ(w.Title, w.controls.value("Title"));
    EXPECT_EQ(w.Key[0], w.controls.value("Key[0]"));
    EXPECT_EQ(w.Key[1], nullptr);
    EXPECT_EQ(w.Key[2], w.controls.value("Key[2]"));
    EXPECT_EQ(w.Colour, w.controls.value("Colour"));
    EXPECT_EQ(w.Key[2]->text(), QStringLiteral("2"));
}

TEST(FormBinder, ControlsOfAFurtherTableAreBoundToo) {
    Window w;
    QWidget page;
    constexpr ControlDef kPage[] = {{"Note", Kind::Label, nullptr, "note", 0, 0, 900, 300}};
    Binder b("test", w.controls);
    // The further table has to be added before its names can be bound. Its controls keep their own
    // parent, here page, though one binder now serves both tables.
    b.add(formlayout::buildForm(&page, kPage));
    QLabel* note = nullptr;
    b.bind(note, "Note");
    b.bind(w.Title, "Title");
    b.bind(w.Key, "Key", {1});
    b.bind(w.Colour, "Colour");
    b.finish();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->parentWidget(), &page);
}

// Each case makes one mistake on a fresh window. The patterns escape square brackets, which a
// regular expression would otherwise read as a set of characters. The pattern for the table added
// twice stops at the opening quote, so it does not depend on which doubled name is reported first.
struct Misbinding {
    const char* label;
    std::function<void(Window&, Binder&)> bind;
    const char* message; // what the program says as it stops, as a regular expression
};

// GoogleTest finds this function by argument type and uses it to print the parameter. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const Misbinding& c, std::ostream* os) {
    *os << c.label;
}

class FormBinderDeathTest : public ::testing::TestWithParam<Misbinding> {};

TEST_P(FormBinderDeathTest, StopsTheProgramNamingTheControl) {
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of going on from a fork of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misbinding& c = GetParam();
    // The window and the binder are made inside the statement, so they exist only in the child
    // that is meant to stop. The check needs both an abnormal end and a matching message on
    // standard error.
    EXPECT_DEATH(
        {
            Window w;
            Binder b("frmTest", w.controls);
            c.bind(w, b);
        },
        c.message);
}

// Binds everything of kRows as it should be but the members that `except` names.
void bindTheRest(Window& w, Binder& b, const char* except) {
    // The name is compared with the member's base name, so "Key" skips the whole array. Finish is
    // left to the caller, which may first bind something else in place of the skipped member.
    if (std::strcmp(except, "Title") != 0)
        b.bind(w.Title, "Title");
    if (std::strcmp(except, "Key") != 0)
        b.bind(w.Key, "Key", {1});
    if (std::strcmp(except, "Colour") != 0)
        b.bind(w.Colour, "Colour");
}

INSTANTIATE_TEST_SUITE_P(
    Misbindings, FormBinderDeathTest,
    ::testing::Values(
        Misbinding{"MemberWithoutControl", [](Window& w, Binder& b) { b.bind(w.Title, "Heading"); },
                   R"(frmTest: the layout has no control "Heading")"},
        Misbinding{"ControlOfAnotherKind",
                   [](Window&, Binder& b) {
                       // The type of the pointer states which kind is wanted. Title exists in the
                       // layout, so only the mismatch of kinds can stop the program here.
                       QPushButton* button = nullptr;
                       b.bind(button, "Title");
                   },
                   R"(frmTest: control "Title" is a QLabel, not a QPushButton)"},
        Misbinding{"PlainButtonForAColourButton",
                   [](Window&, Binder& b) {
                       ColorButton* colour = nullptr;
                       // Key[0] is found, but it was built as a plain button. A ColorButton
                       // pointer to it would be invalid, so the binder must check the real class
                       // and not just the name.
                       b.bind(colour, "Key[0]");
                   },
                   R"(frmTest: control "Key\[0\]" is a QPushButton, not a ColorButton)"},
        Misbinding{"IndexMissingThatIsNoGap", [](Window& w, Binder& b) { b.bind(w.Key, "Key"); },
                   R"(frmTest: the layout has no control "Key\[1\]")"},
        Misbinding{"GapThatTheLayoutHas",
                   [](Window& w, Binder& b) {
                       // Index 1 is a true gap and index 0 is not. A gap is a claim about the
                       // layout, and a wrong claim would leave an existing button silently
                       // unbound.
                       b.bind(w.Key, "Key", {0, 1});
                   },
                   R"(frmTest: "Key\[0\]" is left out as a gap, but the layout has it)"},
        Misbinding{"GapBeyondTheArray",
                   [](Window& w, Binder& b) {
                       // The array has indexes 0 to 2, so gap 3 can never apply and points to a
                       // mistaken list.
                       b.bind(w.Key, "Key", {1, 3});
                   },
                   R"(frmTest: gap "Key\[3\]" lies beyond the 3 members)"},
        Misbinding{"ControlThatNoMemberTakes",
                   [](Window& w, Binder& b) {
                       // All bindings made here are right, and the omission of Colour comes to
                       // light only in finish.
                       bindTheRest(w, b, "Colour");
                       b.finish();
                   },
                   R"(frmTest: no member takes control "Colour")"},
        Misbinding{"ArrayShorterThanTheLayout",
                   [](Window& w, Binder& b) {
                       bindTheRest(w, b, "Key");
                       // Two places cover Key[0] and the gap at 1, so the bind itself succeeds.
                       // Key[2] is then left without a member, which finish reports.
                       std::array<QPushButton*, 2> keys{};
                       b.bind(keys, "Key", {1});
                       b.finish();
                   },
                   R"(frmTest: no member takes control "Key\[2\]")"},
        Misbinding{"TableAddedTwice", [](Window& w, Binder& b) { b.add(w.controls); },
                   R"(frmTest: two controls are named ")"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FormBuilderDeathTest, RowOnAFrameThatNoEarlierRowMakes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // clang-format off
    constexpr ControlDef kRows[] = {
        {"Child", Kind::Label, "Frame", "child", 0, 0, 900, 300},
        {"Frame", Kind::Frame, nullptr, "frame", 0, 0, 3000, 3000},
    };
    // clang-format on
    QWidget window;
    // Rows are built in order and a child needs its parent widget at once, so a frame has to stand
    // above everything that lies on it. Here the two rows are the wrong way round.
    EXPECT_DEATH(formlayout::buildForm(&window, kRows),
                 R"(buildForm: "Child" lies on "Frame", which no earlier row makes)");
}

TEST(FormBuilderDeathTest, TwoRowsOfOneName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // clang-format off
    constexpr ControlDef kRows[] = {
        {"Key[0]", Kind::Button, nullptr, "0", 0, 0, 450, 300},
        {"Key[0]", Kind::Button, nullptr, "1", 450, 0, 450, 300},
    };
    // clang-format on
    QWidget window;
    // Controls are looked up by name, so a second row of the same name could not be told from the
    // first. The differing captions and positions do not make it acceptable.
    EXPECT_DEATH(formlayout::buildForm(&window, kRows),
                 R"(buildForm: the layout has two rows named "Key\[0\]")");
}

} // namespace
