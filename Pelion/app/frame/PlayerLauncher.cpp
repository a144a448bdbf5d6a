#include "Pelion/app/frame/PlayerLauncher.h"

#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/mailslot/WqdPlayerMailslotHanlder.h"
#include "xutil/domain.h"
#include "xutil/wq_unicode.h"

#include <cstdio>

namespace pelion {

namespace {

using Player = wq::CPlayerControlHelper;

/** Between the token groups: a blank, six tabs and three blanks. */
constexpr const char16_t* kGroupGap = u" \t\t\t\t\t\t   ";

std::u16string Number(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return wq::Utf8ToUtf16(text);
}

std::u16string Decimal(int value)
{
    return wq::Utf8ToUtf16(std::to_string(value));
}

std::u16string ChannelText(const PlayerTarget& target)
{
    return wq::Utf8ToUtf16(
        wq::ChannelIdToString(wq::MakeChannel(static_cast<uint32_t>(target.channel), static_cast<uint32_t>(target.sub))).get());
}

std::u16string Head(const std::u16string& user, const std::u16string& mailslot)
{
    return u" username:" + PlayerArgument(user) + u" mailslot:" + PlayerArgument(mailslot);
}

std::u16string Where(const PlayerTarget& target)
{
    return u"ip:" + PlayerArgument(target.address) + u" port:" + Decimal(target.port) + u" channel:" +
           Decimal(target.channel) + u":" + Decimal(target.sub);
}

std::u16string Tail(const PlayerSettings& settings)
{
    return kGroupGap + (u"viewmode:" + PlayerArgument(settings.viewMode)) + u" default_ptz_mode:" +
           PlayerArgument(settings.defaultPtzMode);
}

} // namespace

std::u16string PlayerArgument(const std::u16string& value)
{
    if (value.find_first_of(u" \t\"") == std::u16string::npos)
        return value;
    // Quoted; a double quote inside is escaped with a backslash, and backslashes at the end stay
    // outside the quotes, where none of them can escape the closing quote.
    size_t end = value.size();
    while (end > 0 && value[end - 1] == u'\\')
        --end;
    std::u16string quoted = u"\"";
    for (size_t i = 0; i < end; ++i) {
        if (value[i] == u'"')
            quoted += u'\\';
        quoted += value[i];
    }
    quoted += u'"';
    quoted.append(value, end, std::u16string::npos);
    return quoted;
}

std::u16string PlayerClipCommandLine(const std::u16string& user, const std::u16string& mailslot,
                                     const PlayerTarget& target, double start, const PlayerSettings& settings)
{
    return Head(user, mailslot) + u" topmost streaming" + kGroupGap + Where(target) + u" seek:" + Number("%lf", start) +
           u" forward speed:" + Number("%lf", 1.0) + u" duration:" + Number("%lf", -1.0) + Tail(settings);
}

std::u16string PlayerLiveCommandLine(const std::u16string& user, const std::u16string& mailslot,
                                     const PlayerTarget& target, const PlayerSettings& settings)
{
    return Head(user, mailslot) + kGroupGap + u"topmost streaming " + Where(target) + Tail(settings);
}

PlayerLauncher::PlayerLauncher(std::string program)
    : m_program(std::move(program)), m_handler(std::make_unique<wq::WqdPlayerMailslotHanlder>())
{
}

PlayerLauncher::~PlayerLauncher()
{
    DropPendingAccount();
}

PlayerLauncher::Result PlayerLauncher::PlayClip(const std::u16string& user, const std::u16string& password,
                                                const PlayerTarget& target, double start, const PlayerSettings& settings)
{
    if (m_handler->IsValidHandle())
        return Told(Player::CreatePlayClip(target.address, target.port, ChannelText(target), start, true, 1.0, -1.0));
    m_handler->CreateNewMailslot();
    return Start(PlayerClipCommandLine(user, m_handler->GetMailslot(), target, start, settings), user, password);
}

PlayerLauncher::Result PlayerLauncher::PlayLive(const std::u16string& user, const std::u16string& password,
                                                const PlayerTarget& target, const PlayerSettings& settings)
{
    if (m_handler->IsValidHandle())
        return Told(Player::CreatePlayLiveStreaming(target.address, target.port, ChannelText(target)));
    m_handler->CreateNewMailslot();
    return Start(PlayerLiveCommandLine(user, m_handler->GetMailslot(), target, settings), user, password);
}

PlayerLauncher::Result PlayerLauncher::Told(const std::u16string& message)
{
    // A player still starting takes its account before any request: one that came first would
    // open with no account, and the account would then open the starting stream over it.
    if (HasPendingAccount()) {
        if (!m_handler->SendAccount(m_pendingUser, m_pendingPassword)) {
            // No slot yet: the request follows the account (the latest one only, as the player
            // would have switched to it anyway).
            m_pendingRequest = message;
            return Result::Started;
        }
        DropPendingAccount();
    }
    if (Player::SendTo(m_handler->GetMailslot(), message))
        return Result::Sent;
    // One that no longer reads its slot did not get it: the user is told rather than left
    // waiting for a picture that never comes.
    return Result::Failed;
}

PlayerLauncher::Result PlayerLauncher::Start(const std::u16string& commandLine, const std::u16string& user,
                                             const std::u16string& password)
{
    DropPendingAccount();
    if (!m_handler->CreateWqdPlayerProcess(wq::Utf8ToUtf16(m_program), commandLine))
        return Result::Failed;
    m_pendingUser = user;
    m_pendingPassword = password;
    DeliverAccount();
    return Result::Started;
}

bool PlayerLauncher::DeliverAccount()
{
    if (!HasPendingAccount())
        return true;
    if (!m_handler->IsValidHandle()) {
        DropPendingAccount();
        return true;
    }
    if (!m_handler->SendAccount(m_pendingUser, m_pendingPassword))
        return false;
    // The slot that took the account takes what was asked meanwhile.
    if (!m_pendingRequest.empty())
        Player::SendTo(m_handler->GetMailslot(), m_pendingRequest);
    DropPendingAccount();
    return true;
}

void PlayerLauncher::DropPendingAccount()
{
    // The password is not left behind in freed memory.
    std::fill(m_pendingPassword.begin(), m_pendingPassword.end(), u'\0');
    m_pendingPassword.clear();
    m_pendingUser.clear();
    m_pendingRequest.clear();
}

void PlayerLauncher::Stop()
{
    DropPendingAccount();
    m_handler->DestroyWqdPlayerProcess();
}

bool PlayerLauncher::IsRunning() const
{
    return m_handler->IsValidHandle();
}

uint32_t PlayerLauncher::ProcessId() const
{
    return m_handler->GetProcessId();
}

std::u16string PlayerLauncher::Mailslot() const
{
    return m_handler->GetMailslot();
}

} // namespace pelion
