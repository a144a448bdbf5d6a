#pragma once

// The exposure settings of one lens of a panoramic camera, in a modal dialog the image page opens
// from the lens's Advanced button: mains frequency, illumination, auto exposure, low-light mode
// with its short exposure, auto iris with its gain, and day/night switching with its two gain
// triggers. Every change is written into that lens's camera record and sent at once for that lens
// alone (a slider when it comes to rest elsewhere); OK and Cancel only close the dialog.
//
// The lens is the channel's camera record whose "camera_id" is the one asked for (exactly). When
// no record has it, the dialog edits nothing: its controls are disabled, so that no change can
// reach another lens.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <initializer_list>

namespace wq {
class CEleChannel;
class CEleChannelArecont;
class TarselBackground;
} // namespace wq

class CDlgArecont360AdvancedImageSettings : public CWqdDialog {
public:
    /** `controller`: what sends the changes (the page's). */
    explicit CDlgArecont360AdvancedImageSettings(wq::TarselBackground* controller, CWnd* parent = nullptr);
    ~CDlgArecont360AdvancedImageSettings() override;

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    /** Another channel: no lens of it is chosen until `SetTarget`. */
    void SetChannel(wq::CEleChannel* channel);
    /** Chooses the lens whose camera record has this "camera_id" (exactly); false, and no lens,
     *  when none has it or the channel is no panoramic one. */
    bool SetTarget(const CString& cameraId, wq::CEleChannel* channel);
    /** The position of the chosen lens in the channel's camera records; -1: none. */
    int LensIndex() const { return m_lens; }
    /** Writes one value of the chosen lens (camera 0x100 or image 0x4) and sends that lens's
     *  record of the section; nothing without a lens, or when the value is the one it holds. */
    void SetLensValue(unsigned section, const WCHAR* key, const CString& value);
    /** Enables or disables the day/night part whole: its buttons, gain sliders, labels, numbers. */
    void EnableDayNightControls(bool enable);

protected:
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    wq::CEleChannelArecont* Panoramic() const;
    CString LensCameraValue(const WCHAR* key) const;
    void FillFromProfile();
    void LoadLensValues();
    void CheckOne(std::initializer_list<int> group, int chosen);
    void UpdateIrisGain();
    LRESULT ItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam);

    wq::TarselBackground* m_controller;
    wq::CEleChannel* m_channel = nullptr;
    int m_lens = -1;
    bool m_irisOffered = true; //< the model has an auto iris (or its profile is not there)
    bool m_loading = false;
};
