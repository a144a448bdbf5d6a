#pragma once

// The tool bar under a pattern window: thirteen buttons (on-screen display, tour, full screen,
// control strip, layout and tour-list modes, the tour-list edits and the three qualities) over the
// layout picker or the tour-list strip. Each button asks the attached pattern window to act; the
// pattern window calls back to show its state (IPatternCtrlView). User-interface thread only.

#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CButtonST;
class CLayoutExpresser;
class CPatternWnd;
namespace wq {
class CTourListControl;
}

class CPatternCtrlWnd : public CWnd, public IPatternCtrlView {
    DECLARE_MESSAGE_MAP()
public:
    enum Button {
        kOsd = 0, kTour, kFullScreen, kVcp, kLayoutMode, kTourListMode, kAdd, kEdit, kSave, kDelete, kHigh, kMedian,
        kLow, kButtonCount
    };
    static constexpr UINT kFirstId = 20040;
    /** Most entries a tour list takes from the add button. */
    static constexpr size_t kMaxTourEntries = 36;
    /** Asks a pattern name: the dialog's first text and the names the list already has; nothing
     *  when the user cancels. */
    using NameAsker = std::function<std::optional<std::u16string>(CWnd* owner, const std::u16string& initial,
                                                                   const std::vector<std::u16string>& taken)>;
    /** Replaces the name dialog (tests); empty: the dialog again. */
    static void SetNameAsker(NameAsker asker);

    CPatternCtrlWnd();
    ~CPatternCtrlWnd() override;

    BOOL CreateBar(const RECT& rect, CWnd* parent, UINT id);
    /** Attaches a pattern window (null: detaches). */
    void SetPatternWnd(CPatternWnd* pattern);
    void HideButtons(bool hide);

    // IPatternCtrlView
    void SetLayoutMode(bool on) override;
    void SelectLayoutName(const std::u16string& name) override;
    void SetQualityButtons(int quality) override;
    void EnableHighQuality(bool on) override;
    void SetVcpCheck(bool on) override;
    void SetOsdCheck(bool on) override;
    void SetTouring(bool on) override;
    void UpdateButtons() override;
    void NextLayout() override;
    void SetWide(bool wide) override;
    void SelectByNumberKey(unsigned key) override;

    CButtonST* GetButton(int index) { return m_buttons[size_t(index)].get(); }
    CLayoutExpresser* Picker() { return m_picker.get(); }
    wq::CTourListControl* TourList() { return m_tourList.get(); }
    bool IsLayoutMode() const { return m_layoutMode; }
    int Columns() const { return m_columns; }
    /** Runs a button's command as its click does. */
    void RunCommand(UINT id);

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void PlaceControls();
    void ApplyLayoutMode();
    void AskAndAdd(bool rename);
    bool Confirm();

    std::array<std::unique_ptr<CButtonST>, kButtonCount> m_buttons;
    /** The bar's pictures: separators 1 x 27 and 1 x 30, the mode switch in either mode, the
     *  picker's left edge and the background strip. */
    enum Skin { kShortLine, kTallLine, kLayoutCross, kTourCross, kStripLeft, kBackgroundStrip, kSkinCount };
    std::array<CSkinBitmap, kSkinCount> m_skin;
    std::shared_ptr<wq::CTourListControl> m_tourList;
    std::shared_ptr<CLayoutExpresser> m_picker;
    CPatternWnd* m_pattern = nullptr;
    int m_columns = 12;
    bool m_touring = false;
    bool m_vcpShown = false;
    bool m_osd = false;
    bool m_highAllowed = true;
    size_t m_tourEntries = 0;
    bool m_buttonsHidden = false;
    bool m_layoutMode = true;
};
