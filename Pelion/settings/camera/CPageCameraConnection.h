#pragma once

// The connection page that most camera vendors share: how the recorder reaches the camera
// (address, ports) and with which account, the camera's MAC address, model and firmware, the link
// to its web page and the channel-state line. Two forms: without an RTSP port and with one. The
// subnet mask and default router are shown only; the recorder keeps them.
//
// Its groups: the network section (address and ports) and the common section (account and
// password, compared exactly). The stored password is never shown.

#include "Pelion/settings/camera/CCameraPage.h"

class CPageCameraConnection : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    enum class Form {
        Plain = 1, //< no RTSP port
        WithRtsp,
    };

    /** `templateId`: the vendor's template of the form (its texts); 0 the form's own. */
    explicit CPageCameraConnection(Form form, wq::TarselBackground* controller = nullptr, unsigned templateId = 0);
    ~CPageCameraConnection() override;

    Form PageForm() const { return m_form; }

    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;

protected:
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;

private:
    Form m_form;
};
