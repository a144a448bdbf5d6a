#pragma once

// The tour-list strip of the pattern tool bar: the patterns of the pattern window's tour list as
// pictures with their names, one row shown. A click makes a pattern current, dragging the current
// pattern along the row moves it, two buttons slide the rows and a third lists every pattern in a
// menu. It keeps no tour data: it reads the pattern window's list. User-interface thread only.

#include "Pelion/pattern/control/CTourListExtendMenu.h"
#include "Pelion/pattern/control/StripButtons.h"
#include "Pelion/pattern/control/TourListStripModel.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Wnd.h"

#include <map>
#include <memory>
#include <string>

class BCMenu;
class CButtonST;
class CPatternWnd;

namespace wq {

class CTourListControl : public CWnd, public ITourListView, private ITourListOwner {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kRollUp = 20401;
    static constexpr UINT kRollDown = 20402;
    static constexpr UINT kShowAll = 20403;
    static constexpr UINT kFirstPattern = 20421;
    static constexpr UINT kLastPattern = 20484;
    static constexpr UINT_PTR kScrollTimer = 4402;
    static constexpr COLORREF kNameColour = RGB(255, 255, 255);
    static constexpr COLORREF kCurrentColour = RGB(255, 255, 0);
    static constexpr COLORREF kDropColour = RGB(255, 128, 128);
    /** The point of the dragged picture under the pointer. */
    static constexpr int kDragHotSpot = 21;

    CTourListControl();
    ~CTourListControl() override;

    BOOL CreateStrip(const RECT& rect, CWnd* parent);
    /** Attaches to a pattern window (null: detached). */
    void SetPatternWnd(CPatternWnd* window);
    void SetColumnCount(unsigned count);
    void SelectVisibleItem(unsigned slot) { m_model.SelectVisibleItem(slot); }
    const TourListStripModel& Model() const { return m_model; }
    CButtonST* Button(int index) { return m_buttons.Button(index); }
    /** Three pictures a layout of the pattern window's list: normal, under the mouse, current. */
    const CImageList& Pictures() const { return m_pictures; }
    /** The show-all menu's items: each tour pattern whose layout has pictures, with its name and
     *  the layout's menu picture. */
    void BuildShowAllMenu(BCMenu& menu);
    const CImageList& MenuPictures() const { return m_menuPictures; }
    /** Whether the current pattern's picture follows the pointer (a drag along the row). */
    bool IsDragPictureShown() const { return m_dragPicture; }
    /** The grid of pattern cells the strip holds (its window is not opened). */
    CTourListExtendMenu& ExtendMenu() { return m_extendMenu; }

    // ITourListView
    void ScrollToCurrent() override;
    void Repaint() override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // ITourListOwner
    int32_t GetTourIndex() const override;
    bool currentPosition(int32_t position) override;
    void MoveTourPattern(uint32_t position) override;
    int32_t PatternCount() const override;

    void UpdateButtons();
    void PlaceButtons();
    void ShowAll();
    void Animate();
    void LoadLayoutImages();
    /** The drag picture follows the model's drag: it starts when the drag does, moves to the
     *  pointer and ends with the drag, the capture released. */
    void FollowDrag(TourListStripModel::Drag before, CPoint point);
    void EndDragPicture();

    TourListStripModel m_model;
    CPatternWnd* m_pattern = nullptr;
    StripButtons m_buttons;
    CImageList m_pictures;
    CImageList m_menuPictures; //< one a layout, in the same places
    std::map<std::u16string, int> m_layoutPlaces; //< layout name -> its place p (pictures 3p..3p + 2)
    CSkinBitmap m_background;
    CSkinBitmap m_separator;
    bool m_dragPicture = false;
    CTourListExtendMenu m_extendMenu;
};

} // namespace wq
