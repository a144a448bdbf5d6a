#pragma once

// Small stand-ins for the elements the request bodies read: plain fields, nothing else.

#include <map>

#include "TarselKernel/bodies/ElementViews.h"

namespace wq::test {

struct FakeAccount : IAccountView {
    CString id, name, fullName, department, position, groupId, schedId, enabled, email, cellphone, password;
    CString GetId() const override { return id; }
    CString GetName() const override { return name; }
    CString GetFullName() const override { return fullName; }
    CString GetDepartment() const override { return department; }
    CString GetPosition() const override { return position; }
    CString GetGroupId() const override { return groupId; }
    CString GetScheduleTemplateId() const override { return schedId; }
    CString GetEnabled() const override { return enabled; }
    CString GetEmail() const override { return email; }
    CString GetCellphone() const override { return cellphone; }
    CString GetPassword() const override { return password; }
};

struct FakeGroup : IAccountGroupView {
    CString id, name, description, xml;
    CString GetId() const override { return id; }
    CString GetName() const override { return name; }
    CString GetDescription() const override { return description; }
    CString GetXMLWithMember(const std::vector<CString>& members) const override
    {
        CString s(u"<wq:members>");
        for (const CString& m : members)
            s += CString(u"<wq:account id='") + m + u"'/>";
        return s + u"</wq:members></wq:group>";
    }
    CString GetXML() const override { return xml; }
};

struct FakeVantor : IVantorView {
    std::map<std::u16string, CString> f;
    CString V(const char16_t* k) const
    {
        const auto it = f.find(k);
        return it == f.end() ? CString() : it->second;
    }
    CString GetMailAddress() const override { return V(u"mail_addr"); }
    CString GetMailServer() const override { return V(u"server"); }
    CString GetMailPort() const override { return V(u"port"); }
    CString GetMailWithAuth() const override { return V(u"with_auth"); }
    CString GetMailAuthType() const override { return V(u"authtype"); }
    CString GetMailAccount() const override { return V(u"account"); }
    CString GetMailPassword() const override { return V(u"passwd"); }
    CString GetTestMailSubject() const override { return V(u"subject"); }
    CString GetTestMailBody() const override { return V(u"body"); }
    CString GetMailRuleMaxNum() const override { return V(u"max_num"); }
    CString GetMailRuleInterval() const override { return V(u"interval"); }
    CString GetMailRuleAttachImage() const override { return V(u"attach_image"); }
    CString GetMailRuleResolution() const override { return V(u"resolution"); }
    CString GetMailRuleFormat() const override { return V(u"format"); }
    CString GetMailRuleImageNum() const override { return V(u"image_num"); }
    CString GetRemoteControlConfigId() const override { return V(u"config_id"); }
    CString GetRestartServiceOnceId() const override { return V(u"rs_once"); }
    CString GetRestartServiceSchedId() const override { return V(u"rs_sched"); }
    CString GetRebootOnceId() const override { return V(u"rb_once"); }
    CString GetRebootSchedId() const override { return V(u"rb_sched"); }
    CString GetTurnOffOnceId() const override { return V(u"off_once"); }
    CString GetTurnOffSchedId() const override { return V(u"off_sched"); }
    CString GetXML() const override { return V(u"xml"); }
};

struct FakeXml : IXmlElementView, IVolumeView {
    CString xml, id;
    CString GetXML() const override { return xml; }
    CString GetId() const override { return id; }
};

struct FakeSimpleRule : ISimpleAlarmRuleView {
    CString GetMotionOnXML() const override { return u"<on/>"; }
    CString GetMotionOffXML() const override { return u"<off/>"; }
    CString GetVideoXML() const override { return u"<video/>"; }
};

struct FakeChannel : IChannelView {
    ChannelClass cls = ChannelClass::Base;
    CString id = u"3:0", vmodel, controlType, configXml = u"<wq:update_video a='1'/>";
    std::map<std::u16string, CString> other, motion;
    int tampering = 0;
    mutable unsigned long lastSections = 0;
    mutable CString lastMode;
    ChannelClass GetChannelClass() const override { return cls; }
    CString GetId() const override { return id; }
    CString GetVModel() const override { return vmodel; }
    CString GetControlType() const override { return controlType; }
    CString GetOtherParameter(const CString& name) const override
    {
        const auto it = other.find(name.str());
        return it == other.end() ? CString() : it->second;
    }
    int GetTamperingCount() const override { return tampering; }
    CString GetXML(unsigned long sections, const CString& mode) const override
    {
        lastSections = sections;
        lastMode = mode;
        return configXml;
    }
    CString GetXML(unsigned long) const override { return u"<wq:fake_config/>"; }
    CString GetDIOXML() const override { return u"<wq:sensor_in point='1'/>"; }
    CString GetXMLSetMotion(unsigned long) const override { return u"<wq:window id='1'/>"; }
    CString GetMotionSetting(const CString& key) const override
    {
        const auto it = motion.find(key.str());
        return it == motion.end() ? CString() : it->second;
    }
};

struct FakeDio : IDioView {
    CString channelId = u"2:0", point = u"1";
    bool output = false;
    std::map<std::u16string, CString> settings;
    CString GetChannelId() const override { return channelId; }
    bool IsOutput() const override { return output; }
    CString GetPoint() const override { return point; }
    CString GetSetting(const CString& key) const override
    {
        const auto it = settings.find(key.str());
        return it == settings.end() ? CString() : it->second;
    }
};

} // namespace wq::test
