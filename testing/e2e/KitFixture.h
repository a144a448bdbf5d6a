#pragma once

// The fixture every workflow shares: its kits (desktop, recorder and program), started or the
// test skipped where there is no X server, and each kit's evidence kept when the test fails.

#include "testing/e2e/Kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/** Starts `kit` inside a test body (or a void helper of it): the test is skipped where the
 *  machine has no X server and fails with the kit's reason where something else did not start. */
#define WQ_E2E_START_OR_SKIP(kit)                                                                                      \
    do {                                                                                                               \
        if (!(kit).start()) {                                                                                          \
            if (!(kit).hasDesktop())                                                                                   \
                GTEST_SKIP() << (kit).why();                                                                           \
            FAIL() << (kit).why();                                                                                     \
        }                                                                                                              \
    } while (false)

namespace wq::e2e {

/** Kits made for a test on demand (a test that picks its recorder's cameras, or two workstations
 *  side by side). They end in the reverse order of their making, so that a kit made `besides`
 *  another goes first. */
class KitFixture : public ::testing::Test {
protected:
    ~KitFixture() override { endKits(); }
    /** Ends the kits, the last made first: for a fixture whose own members (a home folder the
     *  programs write into) must outlive them. */
    void endKits()
    {
        while (!m_kits.empty())
            m_kits.pop_back();
    }
    /** A new kit of the test's, not yet started. */
    Kit& makeKit(KitOptions options = KitOptions())
    {
        m_kits.push_back(std::make_unique<Kit>(std::move(options)));
        return *m_kits.back();
    }
    /** The kits made so far, in the order of their making. */
    size_t kitCount() const { return m_kits.size(); }
    void TearDown() override
    {
        if (!HasFailure())
            return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (size_t i = 0; i < m_kits.size(); ++i)
            m_kits[i]->saveEvidence(i == 0 ? name : name + "-" + std::to_string(i + 1));
    }

private:
    std::vector<std::unique_ptr<Kit>> m_kits;
};

/** One kit, started before the test's body: signed in by the body itself (`kit.signIn()`). */
class KitTest : public KitFixture {
protected:
    explicit KitTest(KitOptions options = KitOptions()) : kit(makeKit(std::move(options))) {}
    void SetUp() override { WQ_E2E_START_OR_SKIP(kit); }

    Kit& kit;
};

} // namespace wq::e2e
