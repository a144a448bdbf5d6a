#pragma once

// Chooses the part of a megapixel camera's sensor to stream (its region of interest) on a
// snapshot of the whole sensor: the snapshot is handed in, or asked of the camera through its
// recorder while the title counts the seconds; the red rectangle snaps to grid cells, and OK
// returns it in sensor pixels.

#include "Pelion/common/dialogs/CVideoAdjustStatic.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"

struct HdVideoPosAdjustParam {
    CString vendor;              //< "Arecont" or "IQeye" (any case): the image request
    int imageSize = 0;           //< bytes of an image at hand; 0 or less: none
    const BYTE* image = nullptr; //< an image file's bytes
    GUID recorder{};             //< the recorder that fetches the image
    CString address;
    CString loginId;
    CString password;
    CString httpPort;
    CString streamingProtocol; //< Arecont only
    const RECT* initial = nullptr; //< sensor pixels
    bool fixedSize = false;
    int sensorWidth = 0;
    int sensorHeight = 0;
    int cellSize = 32;
    CWnd* parent = nullptr;
};

class CDlgHdVideoPosAdjust : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kFieldsTimer = 1;
    static constexpr UINT_PTR kWaitTimer = 2;
    static constexpr UINT_PTR kSizeTimer = 3;

    CDlgHdVideoPosAdjust(pelion::ControlsKernel& kernel, const HdVideoPosAdjustParam& param);
    ~CDlgHdVideoPosAdjust() override;

    /** Set by OK, in sensor pixels. */
    RECT m_result{};

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);

    CVideoAdjustStatic& Area() { return m_area; }
    int WaitingSeconds() const { return m_waiting; }

private:
    void LayoutForPicture();

    pelion::ControlsKernel& m_kernel;
    HdVideoPosAdjustParam m_param;
    CVideoAdjustStatic m_area;
    GUID m_request{};
    bool m_registered = false;
    int m_waiting = 0;
    CSize m_target;
};
