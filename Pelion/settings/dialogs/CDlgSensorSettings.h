#pragma once

// Picks the sensor window of a second-generation IQEye camera: one of the model's sensor sizes
// (the profile's "sensor_size" of "wq:video", the full sensor first) and the window's offset from
// the sensor's top-left corner, each offset kept from 0 to what the size leaves of the sensor. A
// new window invalidates the camera's encoder and motion settings, so OK asks before it accepts;
// only then are the channel's "xpos", "ypos", "width" and "height" written and the dialog ends with
// IDOK (the caller sends them and resets what depends on them). No change, No, or Cancel: IDCANCEL,
// the channel untouched.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <vector>

namespace wq {
class CEleChannel;
} // namespace wq

class CDlgSensorSettings : public CWqdDialog {
public:
    static constexpr UINT kTemplate = 732;
    static constexpr int kSizeList = 1143;
    static constexpr int kSizeLabel = 1948;
    static constexpr int kXBox = 1459;
    static constexpr int kYBox = 1460;
    static constexpr int kXSpin = 1879;
    static constexpr int kYSpin = 1880;
    static constexpr int kXLabel = 2010;
    static constexpr int kYLabel = 2020;

    /** `channel`: the camera's main channel (an IQEye channel), not owned. */
    explicit CDlgSensorSettings(wq::CEleChannel* channel, CWnd* parent = nullptr);
    ~CDlgSensorSettings() override;

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    /** The largest offsets for the size now chosen. */
    int MaxX() const { return m_maxX; }
    int MaxY() const { return m_maxY; }

private:
    CString Text(int id) const;
    std::vector<CString> Sizes() const;
    void FillSensorSizes();
    void LoadSensorWindow();
    void SelectSensorSize(const CString& width, const CString& height);
    void UpdateSensorRange(const CString& size);
    void CorrectOffset(int box, int max);

    wq::CEleChannel* m_channel;
    int m_maxX = 0;
    int m_maxY = 0;
    CString m_loadedPosition;
    CString m_loadedSize;
};
