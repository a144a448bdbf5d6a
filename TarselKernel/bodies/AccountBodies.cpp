#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include "xutil/exception.h"

namespace wq {

using bodies::Esc;
using bodies::Fill;
using bodies::Frame;
using bodies::S;

namespace {

// A missing password is a caller error; an empty one is digested as empty input.
CString PasswordDigestOf(const WCHAR* password)
{
    if (!password)
        WQ_THROW(InvalidArgumentException);
    return bodies::Digest(password);
}

CString IdList(const WCHAR* head, const std::vector<CString>& ids)
{
    CString list;
    for (const CString& id : ids)
        list += CString(head) + Esc(id) + u"'/>";
    return list;
}

} // namespace

CString CVantorMsgFactory::EscapeXmlText(const CString& value)
{
    return Esc(value);
}

CString CVantorMsgFactory::PasswordDigest(const CString& password)
{
    return bodies::Digest(password);
}

CString CVantorMsgFactory::ControlVantorAccountLogonSystem(const WCHAR* user, const WCHAR* password)
{
    return Frame(Fill(u"<wq:account_system><wq:logon_system name='%s' passphrase='%s' query_detail='Y'/></wq:account_system>",
        {Esc(S(user)), Esc(PasswordDigestOf(password))}));
}

CString CVantorMsgFactory::ControlVantorAccountLogoutSystem(const WCHAR* accountId)
{
    return Frame(Fill(u"<wq:account_system><wq:logout_system id='%s' /></wq:account_system>", {Esc(S(accountId))}));
}

CString CVantorMsgFactory::UpdateVantorAccountModifyAccountPassword(const WCHAR* id, const WCHAR* newPassword)
{
    return Frame(Fill(u"<wq:account_system><wq:modify_account_password id='%s' new_passphrase='%s' /></wq:account_system>",
        {Esc(S(id)), Esc(PasswordDigestOf(newPassword))}));
}

CString CVantorMsgFactory::UpdateVantorAccountModifyAccountPassword(const WCHAR* id, const WCHAR* newPassword, const WCHAR* oldPassword)
{
    return Frame(Fill(u"<wq:account_system><wq:modify_account_password id='%s' old_passphrase='%s' new_passphrase='%s'/></wq:account_system>",
        {Esc(S(id)), Esc(PasswordDigestOf(oldPassword)), Esc(PasswordDigestOf(newPassword))}));
}

CString CVantorMsgFactory::CreateUpdateVantorAccountCreateUser(const IAccountView* a)
{
    if (!a)
        WQ_THROW(InvalidArgumentException);
    CString inner = Fill(u"<wq:account_system><wq:create_account><wq:account name='%s' full_name='%s' department='%s' "
                         u"position='%s' group_id='%s' sched_template_id='%s' enabled='%s' password ='%s'>",
        {Esc(a->GetName()), Esc(a->GetFullName()), Esc(a->GetDepartment()), Esc(a->GetPosition()), Esc(a->GetGroupId()),
            Esc(a->GetScheduleTemplateId()), Esc(a->GetEnabled()), Esc(bodies::Digest(a->GetPassword()))});
    if (!a->GetEmail().IsEmpty())
        inner += Fill(u"<wq:email address='%s'/>", {Esc(a->GetEmail())});
    if (!a->GetCellphone().IsEmpty())
        inner += Fill(u"<wq:cellphone number='%s'/>", {Esc(a->GetCellphone())});
    inner += u"</wq:account></wq:create_account></wq:account_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorAccountModifyUser(const IAccountView* a)
{
    if (!a)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:account_system><wq:modify_account_profile><wq:account id='%s' name='%s' full_name='%s' "
                      u"department='%s' position='%s' group_id='%s' sched_template_id='%s' enabled='%s'><wq:email "
                      u"address ='%s'/><wq:cellphone number='%s'/></wq:account></wq:modify_account_profile></wq:account_system>",
        {Esc(a->GetId()), Esc(a->GetName()), Esc(a->GetFullName()), Esc(a->GetDepartment()), Esc(a->GetPosition()),
            Esc(a->GetGroupId()), Esc(a->GetScheduleTemplateId()), Esc(a->GetEnabled()), Esc(a->GetEmail()),
            Esc(a->GetCellphone())}));
}

CString CVantorMsgFactory::UpdateVantorAccountRemoveUser(const IAccountView* a)
{
    if (!a)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:account_system><wq:remove_account><wq:account id='%s' /></wq:remove_account></wq:account_system>",
        {Esc(a->GetId())}));
}

CString CVantorMsgFactory::CreateUpdateVantorAccountGroupCreateGroup(const IAccountGroupView* g, const std::vector<CString>& members)
{
    if (!g)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:account_system><wq:create_group><wq:group name='%s'><wq:description>%s</wq:description>%s "
                      u"</wq:create_group></wq:account_system>",
        {Esc(g->GetName()), Esc(g->GetDescription()), g->GetXMLWithMember(members)}));
}

CString CVantorMsgFactory::CreateUpdateVantorAccountGroupModifyGroup(const IAccountGroupView* g, const std::vector<CString>& members)
{
    if (!g)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:account_system><wq:modify_group_profile><wq:group id='%s' name='%s'><wq:description>%s"
                      u"</wq:description>%s </wq:modify_group_profile></wq:account_system>",
        {Esc(g->GetId()), Esc(g->GetName()), Esc(g->GetDescription()), g->GetXMLWithMember(members)}));
}

CString CVantorMsgFactory::UpdateVantorAccountGroupRemoveGroup(const IAccountGroupView* g)
{
    if (!g)
        WQ_THROW(InvalidArgumentException);
    return Frame(Fill(u"<wq:account_system><wq:remove_group><wq:group id='%s' ></wq:group></wq:remove_group></wq:account_system>",
        {Esc(g->GetId())}));
}

CString CVantorMsgFactory::QueryVantorAccountQueryAccount(const std::vector<CString>& ids)
{
    return Frame(Fill(u"<wq:account_system><wq:query_account>%s</wq:query_account></wq:account_system>",
        {IdList(u"<wq:account id='", ids)}));
}

CString CVantorMsgFactory::QueryVantorAccountQueryAccountDetail(const std::vector<CString>& ids)
{
    return QueryVantorAccountQueryAccount(ids);
}

CString CVantorMsgFactory::QueryVantorAccountQueryGroup(const std::vector<CString>& ids)
{
    return Frame(Fill(u"<wq:account_system><wq:query_group>%s</wq:query_group></wq:account_system>",
        {IdList(u"<wq:group id='", ids)}));
}

CString CVantorMsgFactory::QueryVantorAccountQueryGroupDetail(const std::vector<CString>& ids)
{
    return QueryVantorAccountQueryGroup(ids);
}

CString CVantorMsgFactory::QueryVantorAccountGroupAuthorizationTable(const std::vector<CString>& ids)
{
    return Frame(Fill(u"<wq:account_system><wq:query_authorization>%s</wq:query_authorization></wq:account_system>",
        {IdList(u"<wq:group id='", ids)}));
}

CString CVantorMsgFactory::UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(std::vector<const IAccountGroupView*> groups)
{
    CString all;
    for (const IAccountGroupView* g : groups) {
        if (g)
            all += g->GetXML();
    }
    return Frame(Fill(u"<wq:account_system><wq:set_authorization>%s</wq:set_authorization></wq:account_system>", {all}));
}

CString CVantorMsgFactory::QueryVantorAccountQueryFunctionProfile()
{
    return Frame(u"<wq:account_system><wq:query_function_profile></wq:query_function_profile></wq:account_system>");
}

CString CVantorMsgFactory::QueryVantorAccountQueryFinctionProfile()
{
    return CreateControlVantorGlobalGetHardwareStatus();
}

} // namespace wq
