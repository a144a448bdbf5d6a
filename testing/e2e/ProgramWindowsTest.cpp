// The window list as the workflows read it: the finders of a list kept in a variable point into
// it; those of a list read into a temporary (`kit.windows().focused()`) give copies, which stay
// valid when the list is gone at the end of the line.

#include "testing/e2e/ProgramWindows.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <utility>

// A namespace of its own: the end-to-end sources are compiled in unity batches together.
namespace program_windows_test {
namespace {

using wq::e2e::FoundWindow;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// A pointer or a reference into a temporary list does not compile, e.g.
//     const ProbeWindow* focus = kit.windows().focused();
//     for (const ProbeWindow* top : kit.windows().shownTopLevel())
// (both were kept past the list's end); a list in a variable still gives pointers.
using Kept = const ProgramWindows&;
using Temporary = ProgramWindows; //< what Kit::windows() returns
template <class List>
using FindOf = decltype(std::declval<List>().find(ProgramWindows::Match()));
template <class List>
using FocusedOf = decltype(std::declval<List>().focused());
template <class List>
using ShownOfTypeOf = decltype(std::declval<List>().shownOfType(""));
template <class List>
using ControlOf = decltype(std::declval<List>().control(std::declval<const ProbeWindow&>(), 1));
template <class List>
using ByHandleOf = decltype(std::declval<List>().byHandle(1));
template <class List>
using FindAllOf = decltype(std::declval<List>().findAll(ProgramWindows::Match()));
template <class List>
using ShownTopLevelOf = decltype(std::declval<List>().shownTopLevel());
template <class List>
using AllOf = decltype(std::declval<List>().all());

static_assert(std::is_same_v<FindOf<Kept>, const ProbeWindow*> && std::is_same_v<FocusedOf<Kept>, const ProbeWindow*> &&
              std::is_same_v<ShownOfTypeOf<Kept>, const ProbeWindow*> && std::is_same_v<ControlOf<Kept>, const ProbeWindow*> &&
              std::is_same_v<ByHandleOf<Kept>, const ProbeWindow*> &&
              std::is_same_v<FindAllOf<Kept>, std::vector<const ProbeWindow*>> &&
              std::is_same_v<ShownTopLevelOf<Kept>, std::vector<const ProbeWindow*>> &&
              std::is_same_v<AllOf<Kept>, const std::vector<ProbeWindow>&>);
static_assert(!std::is_convertible_v<FindOf<Temporary>, const ProbeWindow*> &&
              !std::is_convertible_v<FocusedOf<Temporary>, const ProbeWindow*> &&
              !std::is_convertible_v<ShownOfTypeOf<Temporary>, const ProbeWindow*> &&
              !std::is_convertible_v<ControlOf<Temporary>, const ProbeWindow*> &&
              !std::is_convertible_v<ByHandleOf<Temporary>, const ProbeWindow*> &&
              !std::is_convertible_v<FindAllOf<Temporary>, std::vector<const ProbeWindow*>> &&
              !std::is_convertible_v<ShownTopLevelOf<Temporary>, std::vector<const ProbeWindow*>> &&
              !std::is_reference_v<AllOf<Temporary>>);
// Nor through the copy: the address of what a temporary's `*` gives does not compile either.
static_assert(!std::is_reference_v<decltype(*std::declval<FoundWindow>())>);
static_assert(std::is_same_v<decltype(*std::declval<const FoundWindow&>()), const ProbeWindow&>);

/** A reading of the probe: the main frame, its focused user name edit, a hidden dialog. */
ProgramWindows Reading()
{
    ProbeWindow frame;
    frame.handle = 1;
    frame.type = "CMainFrame";
    frame.visible = true;
    frame.text = "Orvalis Manager";
    ProbeWindow edit;
    edit.depth = 1;
    edit.handle = 2;
    edit.parent = 1;
    edit.id = 1001;
    edit.className = "Edit";
    edit.visible = true;
    edit.focus = true;
    edit.text = "admin";
    ProbeWindow dialog;
    dialog.handle = 3;
    dialog.type = "CDlgLogon";
    return ProgramWindows({frame, edit, dialog});
}

TEST(e2eProgramWindows, WhatTheFindersOfATemporaryListFoundOutlivesTheList)
{
    // Each read from a list gone by the next line (under the address sanitizer a pointer into it
    // was a use after free there).
    const FoundWindow focus = Reading().focused();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->text, "admin");
    const ProbeWindow& frame = *Reading().shownOfType("CMainFrame"); //< a copy, kept by the reference
    EXPECT_EQ(frame.text, "Orvalis Manager");
    const FoundWindow edit = Reading().control(frame, 1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ((*edit).className, "Edit");
    const std::vector<FoundWindow> shown = Reading().shownTopLevel();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->handle, 1u);
    EXPECT_EQ(Reading().findAll([](const ProbeWindow& w) { return w.parent == 1; }).size(), 1u);
    size_t windows = 0;
    for (const ProbeWindow& w : Reading().all())
        windows += w.handle != 0 ? 1 : 0;
    EXPECT_EQ(windows, 3u);

    // None found reads as null, and reading it is a failed test, not a crash.
    const FoundWindow none = Reading().shownOfType("CDlgLogon"); //< hidden
    EXPECT_FALSE(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Reading().byHandle(9), nullptr);
    EXPECT_NE(Reading().byHandle(3), nullptr);
    EXPECT_THROW((void)none->text, std::bad_optional_access);
}

TEST(e2eProgramWindows, AKeptListsFindersPointIntoIt)
{
    const ProgramWindows kept = Reading();
    const ProbeWindow* frame = kept.shownOfType("CMainFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, &kept.all()[0]);
    EXPECT_EQ(kept.control(*frame, 1001), kept.focused());
    EXPECT_TRUE(kept.isInside(*kept.focused(), *frame));
    EXPECT_EQ(kept.byHandle(3), &kept.all()[2]);
}

TEST(e2eProgramWindows, AListCopiedOrWithParentLinksGoingRoundIsWalkedInItself)
{
    // The kit keeps a copy of each reading (the windows last seen): its finders point into the
    // copy, not into the reading it came from.
    ProgramWindows copy;
    {
        const ProgramWindows first = Reading();
        copy = first;
    }
    const ProbeWindow* frame = copy.shownOfType("CMainFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(copy.byHandle(2), &copy.all()[1]);
    EXPECT_TRUE(copy.isInside(*copy.focused(), *frame));
    EXPECT_FALSE(copy.isInside(*frame, *copy.focused()));

    // Parent links that go round (an answer no program gives) end the walk instead of holding it.
    ProbeWindow a;
    a.handle = 1;
    a.parent = 2;
    ProbeWindow b;
    b.handle = 2;
    b.parent = 1;
    ProbeWindow other;
    other.handle = 3;
    const ProgramWindows round({a, b});
    EXPECT_FALSE(round.isInside(round.all()[0], other));
    EXPECT_TRUE(round.isInside(round.all()[0], round.all()[1]));
}

/** A probe's answer: a shown dialog with an edit whose text holds a tab, a new line and a
 *  backslash (escaped), a hidden waiting dialog drawn as an OpenGL surface, a tree with an item, and a line cut short. */
const char* const kAnswer =
    "window\t0\t10\t0\t-\tCDlgLogon\t0\t1\t1\t0\t100\t50\t500\t350\tLog on\n"
    "window\t1\t11\t10\tEdit\t-\t1001\t1\t1\t1\t110\t60\t300\t80\tone\\ttwo\\nthree\\\\four\\\n"
    "window\t0\t12\t0\t-\tCDlgWaitingJr\t0\t0\t1\t0\t0\t0\t10\t10\t\t-1\t-1\t0\t0\t10\t10\topengl\n"
    "window\t1\t13\t10\tSysTreeView32\t-\t1002\t1\t1\t0\t110\t90\t300\t300\t\t-1\t-1\t112\t92\t298\t298\n"
    "item\t0\t1\t1\t112\t92\t298\t110\tRecorder\\tsimulator\t12\n"
    "window\t1\t14\n"
    "end\n";

TEST(e2eProgramWindows, AnAnswerReadsAsItsWindowsWithTheirTextsUnescaped)
{
    const ProgramWindows w = ProgramWindows::Parse(kAnswer);
    ASSERT_EQ(w.all().size(), 4u) << "the line cut short is no window";
    const ProbeWindow* edit = w.byHandle(11);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text, "one\ttwo\nthree\\four\\"); //< a lone backslash at the end stands for itself
    EXPECT_EQ(edit->parent, 10u);
    EXPECT_TRUE(edit->focus);
    EXPECT_EQ(edit->rect, QRect(QPoint(110, 60), QPoint(299, 79)));
    EXPECT_EQ(edit->check, -1);
    EXPECT_EQ(w.byHandle(12)->surface, "opengl");
    EXPECT_EQ(w.byHandle(10)->surface, "-") << "an answer without the field";
    const ProbeWindow* tree = w.byHandle(13);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->client, QRect(QPoint(112, 92), QPoint(297, 297)));
    ASSERT_EQ(tree->items.size(), 1u);
    EXPECT_EQ(tree->items[0].text, "Recorder\tsimulator");
    EXPECT_TRUE(tree->items[0].selected);
    EXPECT_TRUE(tree->items[0].hasChildren);
    EXPECT_TRUE(tree->items[0].expanded);
    EXPECT_EQ(tree->items[0].check, -1);
    EXPECT_TRUE(w.isInside(*tree, *w.byHandle(10)));

    // What the input waits for: a shown window of the type, not a hidden one, nor an item's text.
    EXPECT_TRUE(ProgramWindows::ShowsIn(kAnswer, "CDlgLogon"));
    EXPECT_FALSE(ProgramWindows::ShowsIn(kAnswer, "CDlgWaitingJr"));
    EXPECT_FALSE(ProgramWindows::ShowsIn(kAnswer, "Recorder"));
    EXPECT_FALSE(ProgramWindows::ShowsIn("end\n", "CDlgLogon"));
    EXPECT_EQ(ProgramWindows::ShowsIn(kAnswer, "CDlgLogon"), w.shownOfType("CDlgLogon") != nullptr);
}

} // namespace
} // namespace program_windows_test
