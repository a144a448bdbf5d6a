#pragma once

// The element of one recorder: its name and configuration id, the ports of its services, its
// network devices and functions, NTP servers, the choices it offers for network quality and pre-
// and post-recording, its product, and the settings of alarm acknowledgement, recycling, alarm
// mail, mail sender, remote commands and PTZ log. One per recorder connection, made when the
// connection is set up; filled from the system-basic reply, written back as the body of the
// system-basic update. The other setting groups are fields that the controller fills from their
// own replies and the request factory reads.
//
// The mail sender's password is held in memory only: it leaves inside the mail-sender requests
// and is never logged or stored by this element.

#include <cstdint>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"
#include "platform/afx/Collections.h"

namespace wq {

struct TARSELKERNEL_API VantorNetDevice {
    CString name, description, ip_addr, ip_mask, physical_addr, gateway, dhcp_enabled, have_wins, type;
};
struct TARSELKERNEL_API VantorNtpServer {
    CString address, default_;
};
struct TARSELKERNEL_API VantorQualityLevel {
    CString id, name;
};
struct TARSELKERNEL_API VantorPreRecordingLevel {
    CString id, pre_rec_ffr, pre_rec_lfr, display_pre_rec;
};
struct TARSELKERNEL_API VantorPostRecordingLevel {
    CString id, post_rec, display_post_rec;
};
struct TARSELKERNEL_API VantorProduct {
    CString name, vendor, version, branch_name;
};

class TARSELKERNEL_API CEleVantor : public CElementBase, public IUnitVantorElement, public IVantorView {
public:
    explicit CEleVantor(CVantorUnit* unit);
    ~CEleVantor() override;

    static CString ClassName() { return u"CEleVantor"; }
    CString GetClassNameW() const override { return ClassName(); }
    std::unique_ptr<CElementBase> Clone() const override;
    /** Empties every setting and list and zeroes the ports; GUID, name, unit, address and the
     *  two data-port texts stay. */
    void ResetData() override;
    /** Reads a system-basic reply: wq:vantor_basic with its children, the NTP servers and the
     *  three level lists (which are emptied first, also for a text that does not load). */
    void UpdatePartialXML(const WCHAR* xml) override;
    /** The body of the system-basic update. */
    CString GetXML() const override;
    /** Names and manual period without case, ports, list sizes, network quality and the texts
     *  of the other setting groups. */
    bool IsSameData(const CElementBase* other) const override;

    // The unit's view.
    void SetName(const WCHAR* name) override { CElementBase::SetName(name); }
    void SetAddress(const WCHAR* text) override { address = text != nullptr ? text : u""; }

    // The request factory's view.
    CString GetMailAddress() const override { return mail_addr; }
    CString GetMailServer() const override { return server; }
    CString GetMailPort() const override { return port; }
    CString GetMailWithAuth() const override { return with_auth; }
    CString GetMailAuthType() const override { return authtype; }
    CString GetMailAccount() const override { return account; }
    CString GetMailPassword() const override { return passwd; }
    CString GetTestMailSubject() const override { return subject; }
    CString GetTestMailBody() const override { return body; }
    CString GetMailRuleMaxNum() const override { return max_num; }
    CString GetMailRuleInterval() const override { return mail_interval; }
    CString GetMailRuleAttachImage() const override { return attach_image; }
    CString GetMailRuleResolution() const override { return resolution; }
    CString GetMailRuleFormat() const override { return format; }
    CString GetMailRuleImageNum() const override { return image_num; }
    CString GetRemoteControlConfigId() const override { return rc_config_id; }
    CString GetRestartServiceOnceId() const override { return restart_service_once_id; }
    CString GetRestartServiceSchedId() const override { return restart_service_sched_id; }
    CString GetRebootOnceId() const override { return reboot_once_id; }
    CString GetRebootSchedId() const override { return reboot_sched_id; }
    CString GetTurnOffOnceId() const override { return turn_off_once_id; }
    CString GetTurnOffSchedId() const override { return turn_off_sched_id; }

    CString address; //< the recorder's network address as the connection knows it
    CString config_id;
    CString manual_rec_period;
    CString sync_dev_setting;
    int32_t streaming_port = 0;
    int32_t msgbroker_port = 0;
    int32_t rec_request_port = 0;
    int32_t wqsp2_port = 0;
    CString streaming_data_max_port;
    CString streaming_data_min_port;
    /** "pelion", "ipcam", "mirror", "sdk" of wq:eth_function. */
    CMapStringToString network_functions;
    std::vector<VantorNetDevice> network_devices;
    std::vector<VantorNtpServer> ntp_servers;
    CString selected; //< the chosen network-quality level
    std::vector<VantorQualityLevel> network_quality;
    std::vector<VantorPreRecordingLevel> prerecording;
    std::vector<VantorPostRecordingLevel> postrecording;
    VantorProduct product;
    // Alarm acknowledgement (wq:auto_ack).
    CString ack_by_time, ack_by_number;
    // Recycling of recordings (wq:recycle).
    CString enable, max_reserving_time;
    // Alarm mail rule: wq:protect limits and wq:image_attachment.
    CString max_num, mail_interval, attach_image, resolution, format, image_num;
    // Mail sender (wq:sender), then the subject and body of a test mail.
    CString mail_addr, server, port, with_auth, authtype, account, passwd, subject, body;
    // Remote commands (wq:remote_control): the configuration id and schedule template ids.
    CString rc_config_id, restart_service_once_id, restart_service_sched_id, reboot_once_id, reboot_sched_id,
        turn_off_once_id, turn_off_sched_id;
    // PTZ log (wq:ptz_log).
    CString ptz_log_enabled, ptz_log_interval;
};

} // namespace wq
