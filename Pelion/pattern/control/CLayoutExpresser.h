#pragma once

// The layout picker of the pattern tool bar: the layouts offered to the pattern as a grid of
// pictures, one row shown, two buttons that slide the rows. A click on a picture sends the
// pattern window "PATTERN_WND_CHANGE_LAYOUT" with the picture's index; the pattern window applies
// the layout and calls SelectName back. Its window is not made when a layout's pictures cannot be
// read. User-interface thread only.

#include "Pelion/pattern/control/LayoutPickerModel.h"
#include "Pelion/pattern/control/StripButtons.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <string>
#include <vector>


class CLayoutExpresser : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kUp = 20038;
    static constexpr UINT kDown = 20039;
    static constexpr UINT_PTR kUpTimer = 20046;
    static constexpr UINT_PTR kDownTimer = 20047;

    explicit CLayoutExpresser(std::shared_ptr<const std::vector<std::u16string>> names);
    ~CLayoutExpresser() override;

    BOOL CreatePicker(const RECT& rect, CWnd* parent);
    /** Where the layout requests go (the pattern window); the parent when none. */
    void SetOwnerWnd(CWnd* owner) { m_owner = owner; }
    void SetColumns(int32_t columns);

    void SelectName(const std::u16string& name);
    void SelectNext();
    void SelectInRow(int32_t column);
    int32_t HitTest(CPoint point) const { return m_model->HitTest(point.x, point.y); }
    const LayoutPickerModel& Model() const { return *m_model; }
    CButtonST* Button(int index) { return m_buttons.Button(index); }
    /** Three pictures a layout: normal, under the mouse, selected. */
    const CImageList& Pictures() const { return m_pictures; }

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Send(int32_t index);
    void Scroll(LayoutPickerModel::Scroll direction);
    void UpdateScrollButtons();
    void PlaceButtons();

    std::shared_ptr<const std::vector<std::u16string>> m_names;
    std::unique_ptr<LayoutPickerModel> m_model;
    StripButtons m_buttons;
    CImageList m_pictures;
    CSkinBitmap m_separator;
    CSkinBitmap m_background;
    CWnd* m_owner = nullptr;
};
