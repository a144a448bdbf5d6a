#pragma once

// Channels that a recorder takes from another recorder or video server of the maker:
// "WQD:virtual" (CEleChannelWqVirtual) and "WQD:generic" (CEleChannelWqGeneric), alike but for
// their names. Each keeps the connection to the serving device, the remote channel's description
// and a video settings map.
//
// The serving device's log-in password is held as the recorder reports it. It travels only after
// it was set here (SetLoginPassword), and then only as its digest: a password read from the
// recorder is never sent back, and so never digested twice.

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/channels/CEleChannel.h"

namespace wq {

/** The remote channel: id, vmodel and its parameter maps. */
struct TARSELKERNEL_API CEleChannelWqVirtual_ChannelInfo {
    CString id, vmodel;
    CMapStringToString video, mjpeg_setting, mpeg4_setting, h264_setting;
    void reset();
};

/** The connection to the serving device. */
struct TARSELKERNEL_API CEleChannelWqVirtual_ConnetInfo {
    CString svr_name, svr_ip_addr, svr_stream_port, svr_message_port, svr_login_id, svr_login_passwd, svr_mac;
    CEleChannelWqVirtual_ChannelInfo channel_info;
    /** svr_login_passwd holds a password set here, in clear, that the next write sends. */
    bool passwd_edited = false;

    /** Sets a new password (in clear); only its digest leaves the channel. */
    void SetLoginPassword(const CString& password);
    void reset();
};

using CEleChannelWqGeneric_ChannelInfo = CEleChannelWqVirtual_ChannelInfo;
using CEleChannelWqGeneric_ConnetInfo = CEleChannelWqVirtual_ConnetInfo;

/** What the virtual and the generic device channels share. */
class TARSELKERNEL_API CEleChannelWqRemote : public CEleChannel {
public:
    ~CEleChannelWqRemote() override;

    std::unique_ptr<CElementBase> Clone() const override;
    /** Common info; the connection rebuilt from wq:channel_detail/wq:connect_info (the detail
     *  is the document's root); wq:video merged. */
    void ReadDetail(CXMLParser& doc) override;
    using CEleChannel::GetXML;
    /** The channel detail as element text. */
    CString GetXML() const override;
    CString GetXML(unsigned long) const override { return GetXML(); }
    /** 0x1 common, 0x2 the connection, 0x8 video. */
    CString GetXML(unsigned long mask, const CString& prefix) const override;
    void CopyChannelValues(CEleChannel* from, unsigned long mask) override;
    CString GetIPAddress() const override { return connect_info.svr_ip_addr; }
    CString GetCameraID() const override { return connect_info.channel_info.id; }
    /** "wq:common" and "wq:video". */
    CString GetValue(const WCHAR* section, const WCHAR* key) const override;

    /** The connection element of the update requests. */
    CString CreateXmlNodeForWQDVConnectInfo(const CEleChannelWqVirtual_ConnetInfo& info, const CString& prefix) const;

    CEleChannelWqVirtual_ConnetInfo connect_info;
    CMapStringToString video;

protected:
    explicit CEleChannelWqRemote(CVantorUnit* unit);
    virtual std::unique_ptr<CEleChannelWqRemote> NewOfClass() const = 0;
    /** A channel of the same class whose sub-channels fit. */
    bool CatchUpFits(const CEleChannel& base, const CEleChannel& now) const override;
    /** The base's values, the connection field by field (a password set here stays) and the
     *  parameter maps key by key. */
    void CatchUpValues(const CEleChannel& base, const CEleChannel& now) override;
};

class TARSELKERNEL_API CEleChannelWqVirtual final : public CEleChannelWqRemote {
public:
    explicit CEleChannelWqVirtual(CVantorUnit* unit) : CEleChannelWqRemote(unit) {}
    static CString ClassName() { return u"CEleChannelWqVirtual"; }
    CString GetClassNameW() const override { return ClassName(); }
    ChannelClass GetChannelClass() const override { return ChannelClass::WqVirtual; }

private:
    std::unique_ptr<CEleChannelWqRemote> NewOfClass() const override;
};

class TARSELKERNEL_API CEleChannelWqGeneric final : public CEleChannelWqRemote {
public:
    explicit CEleChannelWqGeneric(CVantorUnit* unit) : CEleChannelWqRemote(unit) {}
    static CString ClassName() { return u"CEleChannelWqGeneric"; }
    CString GetClassNameW() const override { return ClassName(); }
    ChannelClass GetChannelClass() const override { return ChannelClass::WqGeneric; }
    CString CreateXmlNodeForWQDGConnectInfo(const CEleChannelWqGeneric_ConnetInfo& info, const CString& prefix) const
    {
        return CreateXmlNodeForWQDVConnectInfo(info, prefix);
    }

private:
    std::unique_ptr<CEleChannelWqRemote> NewOfClass() const override;
};

} // namespace wq
