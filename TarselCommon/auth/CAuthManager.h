#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <map>
#include <string>

class CWnd;

namespace wq {

/**
 * Who is signed in and what that operator may do: the account (user name, password as typed,
 * the user id on each recorder) and allow flags of system functions per recorder and of camera
 * functions per recorder and channel. Keys compare exactly (case-sensitive); anything unknown
 * answers 0. Thread: the user-interface thread only (no lock).
 */
class TARSELCOMMON_API CAuthManager {
public:
    static CAuthManager& GetInstance();

    CAuthManager();
    ~CAuthManager();
    CAuthManager(const CAuthManager&) = delete;
    CAuthManager& operator=(const CAuthManager&) = delete;

    /** Replaces user name and password; sets the id on the recorder only when both address and
     *  id are non-empty. */
    void SetCurrentAccount(const char16_t* user, const char16_t* password,
                           const char16_t* recorderAddress, const char16_t* userId);
    std::u16string GetCurrentAccountUser() const;
    /** The password as typed at sign-in; for signing in to recorders only, never logged. */
    std::u16string GetCurrentAccountPassword() const;
    std::u16string GetCurrentAccountId(const char16_t* recorderAddress) const;

    void AddUserAuth(const char16_t* recorderAddress, const char16_t* function, int allow);
    void AddUserAuth(const char16_t* recorderAddress, const char16_t* channel,
                     const char16_t* function, int allow);
    int IsFunctionAuth(const char16_t* recorderAddress, const char16_t* function) const;
    /** The channel text is normalised to "%d:%d" when its sub-channel is not 0. */
    int IsFunctionAuth_Channel(const char16_t* recorderAddress, const char16_t* channel,
                               const char16_t* function) const;
    /** Sets every flag of that recorder to 0; entries stay. */
    void ResetCurrUserAuth(const std::u16string& recorderAddress);

    /** Registers the window for MSG_AUTHORIZATION_CHANGED on "Msg-Dispatcher-AuthorizationManager". */
    void RegWindow(HWND wnd);
    void RegWindow(CWnd* wnd); //< in the GUI library TarselCommonGui
    /** Posts MSG_AUTHORIZATION_CHANGED (both parameters 0) to every registered live window. */
    void NotificationAuthUpdated();

    /**
     * The account and rights as lines of empty `wq:account`, `wq:system` and `wq:channel`
     * elements (the content of the reply to a video-wall program's permission query). The
     * password is never part of it, and every value is escaped. Answer only requests that came
     * from this user (the mailslot layer drops other users' messages).
     */
    std::u16string GetPermissionString() const;

    /** The id of the registered message "MSG_AUTHORIZATION_CHANGED". */
    static UINT AuthorizationChangedMessage();

    /** Empties account and tables (also done by the destructor). */
    void ResetAll();

private:
    using Functions = std::map<std::u16string, int32_t>;
    std::map<std::u16string, Functions> m_system;
    std::map<std::u16string, std::map<std::u16string, Functions>> m_channel;
    std::u16string m_user;
    std::u16string m_password;
    std::map<std::u16string, std::u16string> m_accountIds;
};

/** The channel key that a lookup uses: "%d:%d" when the parsed sub-channel is not 0, else the
 *  text as given. */
TARSELCOMMON_API std::u16string NormaliseChannelKey(const std::u16string& channel);

} // namespace wq
