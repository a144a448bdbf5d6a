#pragma once

// What the motion page tests share: a page of the class under test made on a frame window, shown
// and editable, and channels of the vendors' classes filled as the kernel fills them.

#include "Pelion/settings/camera/CMotionPage.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace pelion::settings::test {

class MotionPagesTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 1000), nullptr, 0));
    }
    void TearDown() override
    {
        for (auto& page : pages)
            if (page->GetSafeHwnd() != nullptr)
                page->DestroyWindow();
        pages.clear();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        CameraFixture::TearDown();
    }
    /** A page of the class, made, editable and shown. */
    template <class Page>
    Page& Make(UINT templateId)
    {
        auto page = std::make_unique<Page>(controller.get());
        Page& made = *page;
        EXPECT_TRUE(made.Create(templateId, &frame));
        made.EnableControls(TRUE);
        made.ShowWindow(SW_SHOW);
        pages.push_back(std::move(page));
        return made;
    }
    /** A ready model profile with one section of attributes. */
    static void GiveProfile(wq::CEleChannel& channel, const WCHAR* section,
                            std::initializer_list<std::pair<const WCHAR*, const WCHAR*>> attributes)
    {
        if (!channel.profile)
            channel.profile = std::make_shared<wq::CCameraProfileTag>(u"model");
        channel.profile->SetReady(true);
        auto tag = std::make_shared<wq::CCameraProfileTag>(section);
        for (const auto& [key, value] : attributes)
            tag->attributes.SetAt(key, value);
        channel.profile->children.push_back(tag);
    }
    static CString Get(const CMapStringToString& map, const WCHAR* key)
    {
        CString value;
        map.Lookup(key, value);
        return value;
    }
    /** A drag over the cells of these indices, as the preview marks them while the button is
     *  held; `detect` is what the release will set. */
    static void DragOver(wq::MotionCellList& cells, std::initializer_list<size_t> indices)
    {
        std::scoped_lock guard(cells.lock);
        for (const size_t i : indices)
            cells.cells.at(i).marked = true;
    }
    static void Release(wq::MotionCellList& cells, bool left)
    {
        std::scoped_lock guard(cells.lock);
        for (wq::MotionCell& cell : cells.cells)
            if (cell.marked) {
                cell.detect = left;
                cell.marked = false;
            }
    }
    static size_t CellCount(wq::MotionCellList& cells)
    {
        std::scoped_lock guard(cells.lock);
        return cells.cells.size();
    }

    CWnd frame;
    std::vector<std::unique_ptr<CMotionPage>> pages;
};

} // namespace pelion::settings::test
