#pragma once

// The catalogue of the pages built so far: a recorder element shows its mail page, storing writes
// it into the element and sends the mail sender and the alarm mail rule; an account or a group
// shows its read-only information page; a camera channel shows the connection page of its vendor
// where the shared one serves it, and the alarm page of every camera, and storing writes them into
// the channel and sends its marked sections and its simple alarm rule. The information tab, shown
// when no element is chosen, is the no-permission page.

#include "Pelion/settings/kit/PageCatalogue.h"

#include <memory>

class CPageAccount;
class CPageCameraConnection;
class CPageChannelAlarm;
class CPageAccountGroup;
class CPageNoPermission;
class CPageVantorMailSetting;

namespace wq {
class CEleChannel;
class TarselBackground;
} // namespace wq

namespace pelion::settings {

class RecorderPageCatalogue : public PageCatalogue {
public:
    explicit RecorderPageCatalogue(wq::TarselBackground* controller = nullptr);
    ~RecorderPageCatalogue() override;

    CPageVantorMailSetting& MailPage() const { return *m_mail; }
    CPageAccount& AccountPage() const { return *m_account; }
    CPageAccountGroup& GroupPage() const { return *m_group; }
    CPageNoPermission& NoPermissionPage() const { return *m_noPermission; }
    /** The shared connection page without and with an RTSP port. */
    CPageCameraConnection& ConnectionPage(bool rtsp) const { return rtsp ? *m_connectionRtsp : *m_connection; }
    CPageChannelAlarm& ChannelAlarmPage() const { return *m_alarm; }
    /** The connection page that serves the channel's vendor; null when the shared one does not. */
    CPageCameraConnection* ConnectionPageOf(const wq::CEleChannel& channel) const;
    /** No tab of these has a camera's video or image settings. */
    unsigned long CopySectionsOfTab(int) const override { return 0; }

protected:
    std::vector<CBasicPage*> AllPages() override;
    std::vector<Tab> TabsOf(wq::CElementBase& element) override;
    void Load(wq::CElementBase& element, wq::CElementBase* second, const ElementList& related) override;
    void Store(wq::CElementBase& element) override;
    Tab InformationTab() override;

private:
    wq::TarselBackground* Controller();
    void StoreChannel(wq::CEleChannel& channel);

    wq::TarselBackground* m_controller;
    std::unique_ptr<CPageVantorMailSetting> m_mail;
    std::unique_ptr<CPageAccount> m_account;
    std::unique_ptr<CPageAccountGroup> m_group;
    std::unique_ptr<CPageNoPermission> m_noPermission;
    std::unique_ptr<CPageCameraConnection> m_connection;
    std::unique_ptr<CPageCameraConnection> m_connectionRtsp;
    std::unique_ptr<CPageChannelAlarm> m_alarm;
};

} // namespace pelion::settings
