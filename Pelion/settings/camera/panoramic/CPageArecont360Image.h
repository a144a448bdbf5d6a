#pragma once

// The image page of a four-lens panoramic camera: six picture values per lens (brightness,
// sharpness, saturation, blue, red, gamma), the lens labels under the live picture where the
// lenses stand in it, and per lens the Advanced button of its exposure dialog. A slider that comes
// to rest elsewhere writes that lens's value and its rotation and sends that lens's image record
// at once; the catalogue's save writes all four lenses and sends them together.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/panoramic/CDlgArecont360AdvancedImageSettings.h"

#include <array>
#include <memory>

class CPageArecont360Image : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageArecont360Image(wq::TarselBackground* controller = nullptr);
    ~CPageArecont360Image() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EnableControls(BOOL editable) override;
    /** The slider ranges of the channel's model ("wq:image"); a value it does not name is
     *  disabled in every group. */
    void LoadProfile() override;

    /** Where each lens's label stands now: entry k is the position (0 to 3, left to right). */
    const std::array<int, 4>& LabelPlaces() const { return m_places; }
    /** The lens whose label is highlighted (red); -1: none. */
    int HighlightedLens() const { return m_highlight; }
    /** The exposure dialog, made once for the page's life. */
    CDlgArecont360AdvancedImageSettings& AdvancedDialog() { return *m_advanced; }
    /** What lens n's Advanced button does before the dialog runs: highlights the lens and aims the
     *  dialog at its camera record ("1" to "4"); false when the channel has no such record (the
     *  dialog then edits nothing). */
    bool PrepareAdvanced(int lens);

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    void ShowLensValue(size_t lens, size_t slider, const CString& value);
    void Highlight(int lens);
    void UpdateLensControls();
    bool HasFourLenses() const;

    CFont m_labelFont; //< the lens labels' font, for the page's life
    std::array<CRect, 4> m_labelRects{};    //< the label places R0 to R3 of the template
    std::array<int, 4> m_places{0, 1, 2, 3};
    int m_highlight = -1;
    std::array<std::array<int, 6>, 4> m_positions{}; //< per lens and slider: the value last loaded or sent; -1: none
    std::array<bool, 6> m_offered{};                  //< per slider: the model has the value
    std::unique_ptr<CDlgArecont360AdvancedImageSettings> m_advanced;
};
