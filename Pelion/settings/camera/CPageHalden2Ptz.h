#pragma once

// The PTZ page of second-generation Halden cameras: how the camera drives a pan-tilt-zoom unit
// over its serial line (the unit's protocol and camera id, the serial mode, data bits, baud rate,
// stop bits and parity), each chosen from the lists of the model's profile. The lists are the
// user's only while the camera supports PTZ. The values go with the dialog's save, as the PTZ
// section (bit 0x800), written whole when one of them changed.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"

#include <vector>

namespace pelion::settings {

struct Halden2PtzRow {
    int control;
    int label;
    const WCHAR* text; //< the label's key
    const WCHAR* key;  //< of the channel's PTZ settings and of the profile's "wq:other"
    bool range;        //< the profile gives "low~high"
};

/** The rows, top to bottom (the order they are compared in). */
const std::vector<Halden2PtzRow>& Halden2PtzRows();

/** Whether the camera drives a PTZ unit: the channel says so ("support_ptz"), or its model does
 *  (the profile's "PTZ"), either "Y" in any case. */
bool Halden2SupportsPtz(const CString& channelSupport, const CString& modelSupport);

} // namespace pelion::settings

class CPageHalden2Ptz : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr unsigned kTemplate = 708;

    explicit CPageHalden2Ptz(wq::TarselBackground* controller = nullptr);
    ~CPageHalden2Ptz() override;

    void EnableControls(BOOL editable) override;
    /** The lists of the model's profile and whether the camera supports PTZ. */
    void LoadProfile() override;

    bool SupportsPtz() const { return m_supported; }

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;

private:
    void UpdateAvailability();

    bool m_supported = false;
    std::vector<bool> m_offered;
};
