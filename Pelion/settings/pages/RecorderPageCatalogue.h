#pragma once

// The catalogue of the recorder-level pages built so far: a recorder element shows its mail page,
// storing writes it into the element and sends the mail sender and the alarm mail rule; an
// account or a group shows its read-only information page. The information tab, shown when no
// element is chosen, is the no-permission page.

#include "Pelion/settings/kit/PageCatalogue.h"

#include <memory>

class CPageAccount;
class CPageAccountGroup;
class CPageNoPermission;
class CPageVantorMailSetting;

namespace wq {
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

protected:
    std::vector<CBasicPage*> AllPages() override;
    std::vector<Tab> TabsOf(wq::CElementBase& element) override;
    void Load(wq::CElementBase& element, wq::CElementBase* second, const ElementList& related) override;
    void Store(wq::CElementBase& element) override;
    Tab InformationTab() override;

private:
    wq::TarselBackground* Controller();

    wq::TarselBackground* m_controller;
    std::unique_ptr<CPageVantorMailSetting> m_mail;
    std::unique_ptr<CPageAccount> m_account;
    std::unique_ptr<CPageAccountGroup> m_group;
    std::unique_ptr<CPageNoPermission> m_noPermission;
};

} // namespace pelion::settings
