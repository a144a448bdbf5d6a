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

} // namespace
} // namespace program_windows_test
