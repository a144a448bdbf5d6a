#pragma once

// A video page whose codec change is checked before it is stored: Yes to the codec question first
// validates the page (a bad value is named and nothing is written or sent, the loaded codecs are
// shown again), then writes the page's values and sends them, writes the codecs into the channel,
// sends the camera's own codec request and loads the page again; a refusal of the request puts the
// codecs back. A vendor page says where its
// codecs live and which request its cameras take.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CCheckedCodecVideoPage : public CCameraVideoPage {
public:
    using CCameraVideoPage::CCameraVideoPage;

protected:
    /** Writes the codecs into the vendor's video record; false for a channel of another vendor. */
    virtual bool WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording) = 0;
    /** Sends the camera's codec request; its transaction (GUID_NULL: nothing left). */
    virtual GUID SendCodecRequest(wq::CEleChannel& channel) = 0;

    void SendCodecChange(wq::CEleChannel& channel) final;
};
