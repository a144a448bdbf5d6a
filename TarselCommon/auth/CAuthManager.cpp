#include "TarselCommon/auth/CAuthManager.h"

#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "platform/win/WinMessages.h"
#include "xutil/domain.h"
#include "xutil/wq_unicode.h"

namespace wq {

namespace {

std::u16string Text(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

const char16_t kDispatcherName[] = u"Msg-Dispatcher-AuthorizationManager";

} // namespace

std::u16string NormaliseChannelKey(const std::u16string& channel)
{
    const Channel::retval parsed = ParseChannel(Utf16ToUtf8(channel));
    if (parsed.sub == 0)
        return channel;
    return Utf8ToUtf16(ChannelIdToString(parsed).get());
}

CAuthManager& CAuthManager::GetInstance()
{
    static CAuthManager instance;
    return instance;
}

CAuthManager::CAuthManager() = default;

CAuthManager::~CAuthManager()
{
    ResetAll();
}

void CAuthManager::ResetAll()
{
    m_user.clear();
    // Overwrite the password before its storage is released.
    std::fill(m_password.begin(), m_password.end(), u'\0');
    m_password.clear();
    m_accountIds.clear();
    m_system.clear();
    m_channel.clear();
}

UINT CAuthManager::AuthorizationChangedMessage()
{
    static const UINT id = RegisterWindowMessageW(u"MSG_AUTHORIZATION_CHANGED");
    return id;
}

void CAuthManager::SetCurrentAccount(const char16_t* user, const char16_t* password,
                                     const char16_t* recorderAddress, const char16_t* userId)
{
    m_user = Text(user);
    std::fill(m_password.begin(), m_password.end(), u'\0');
    m_password = Text(password);
    const std::u16string address = Text(recorderAddress);
    const std::u16string id = Text(userId);
    if (!address.empty() && !id.empty())
        m_accountIds[address] = id;
}

std::u16string CAuthManager::GetCurrentAccountUser() const
{
    return m_user;
}

std::u16string CAuthManager::GetCurrentAccountPassword() const
{
    return m_password;
}

std::u16string CAuthManager::GetCurrentAccountId(const char16_t* recorderAddress) const
{
    auto it = m_accountIds.find(Text(recorderAddress));
    return it == m_accountIds.end() ? std::u16string() : it->second;
}

void CAuthManager::AddUserAuth(const char16_t* recorderAddress, const char16_t* function, int allow)
{
    m_system[Text(recorderAddress)][Text(function)] = allow;
}

void CAuthManager::AddUserAuth(const char16_t* recorderAddress, const char16_t* channel,
                               const char16_t* function, int allow)
{
    m_channel[Text(recorderAddress)][Text(channel)][Text(function)] = allow;
}

int CAuthManager::IsFunctionAuth(const char16_t* recorderAddress, const char16_t* function) const
{
    auto recorder = m_system.find(Text(recorderAddress));
    if (recorder == m_system.end())
        return 0;
    auto flag = recorder->second.find(Text(function));
    return flag == recorder->second.end() ? 0 : flag->second;
}

int CAuthManager::IsFunctionAuth_Channel(const char16_t* recorderAddress, const char16_t* channel,
                                         const char16_t* function) const
{
    auto recorder = m_channel.find(Text(recorderAddress));
    if (recorder == m_channel.end())
        return 0;
    auto channelIt = recorder->second.find(NormaliseChannelKey(Text(channel)));
    if (channelIt == recorder->second.end())
        return 0;
    auto flag = channelIt->second.find(Text(function));
    return flag == channelIt->second.end() ? 0 : flag->second;
}

void CAuthManager::ResetCurrUserAuth(const std::u16string& recorderAddress)
{
    if (auto it = m_system.find(recorderAddress); it != m_system.end()) {
        for (auto& [name, flag] : it->second)
            flag = 0;
    }
    if (auto it = m_channel.find(recorderAddress); it != m_channel.end()) {
        for (auto& [channel, functions] : it->second) {
            for (auto& [name, flag] : functions)
                flag = 0;
        }
    }
}

void CAuthManager::RegWindow(HWND wnd)
{
    if (auto* dispatcher = CWinMsgDispatcher::GetInstance(kDispatcherName))
        dispatcher->Reg(wnd, AuthorizationChangedMessage());
}

void CAuthManager::NotificationAuthUpdated()
{
    if (auto* dispatcher = CWinMsgDispatcher::GetInstance(kDispatcherName))
        dispatcher->PostMessageW(AuthorizationChangedMessage(), 0, 0);
}

std::u16string CAuthManager::GetPermissionString() const
{
    auto attr = [](const char16_t* name, const std::u16string& value) {
        return std::u16string(u" ") + name + u"='" + EscapeXml(value) + u"'";
    };
    std::u16string out = u"\r\n";
    for (const auto& [address, id] : m_accountIds) {
        out += u"\t\t<wq:account" + attr(u"name", m_user) + attr(u"vantorip", address) +
               attr(u"userid", id) + u"/>\r\n";
    }
    for (const auto& [address, functions] : m_system) {
        for (const auto& [function, allow] : functions) {
            out += u"\t\t<wq:system" + attr(u"ip", address) + attr(u"function", function) +
                   attr(u"allow", Utf8ToUtf16(std::to_string(allow))) + u"/>\r\n";
        }
    }
    for (const auto& [address, channels] : m_channel) {
        for (const auto& [channel, functions] : channels) {
            for (const auto& [function, allow] : functions) {
                out += u"\t\t<wq:channel" + attr(u"ip", address) + attr(u"channelid", channel) +
                       attr(u"function", function) +
                       attr(u"allow", Utf8ToUtf16(std::to_string(allow))) + u"/>\r\n";
            }
        }
    }
    return out;
}

} // namespace wq
