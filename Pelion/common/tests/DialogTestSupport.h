#pragma once

// What the dialog tests share: a kernel that records the requests, message boxes that record
// what they were asked and answer as told, and running a modal dialog with actions taken once it
// is up (a Cancel follows them, so a dialog that stays open ends with IDCANCEL).

#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/win/MessagePump.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace wq::afx {
/** Texts in test failures as text. */
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.ToUtf8() << '"'; }
} // namespace wq::afx

namespace pelion::test {

class FakeKernel : public ControlsKernel {
public:
    bool RegMessage(HWND window, UINT message) override
    {
        registrations.insert({window, message});
        return true;
    }
    void RemoveReg(HWND window, UINT message) override { registrations.erase({window, message}); }
    bool IsAllVantorNoWating() const override { return !waiting; }
    int GetVantorUnitCount() const override { return static_cast<int>(units.size()); }
    wq::CVantorUnit* GetVantorUnit(int index) const override
    {
        return index >= 0 && index < GetVantorUnitCount() ? units[size_t(index)] : nullptr;
    }
    wq::CVantorUnit* GetVantorUnit(GUID guid) const override
    {
        for (wq::CVantorUnit* unit : units)
            if (unit->m_vantorGuid == guid)
                return unit;
        return nullptr;
    }
    wq::CEleWrapper* GetChannelNode(wq::CVantorUnit&) const override { return channelNode; }
    wq::CEleWrapper* GetStorageNode(wq::CVantorUnit&) const override { return storageNode; }
    wq::CElementBase* GetElementBase(GUID guid) override { return elements ? elements(guid) : nullptr; }
    std::vector<UnitHardDisk> GetUnitHardDisks(wq::CVantorUnit&) override { return disks; }
    void ControlVantorGlobalSystemService(wq::CVantorUnit& unit, const WCHAR* command) override
    {
        sent.push_back(unit.GetIp() + u" " + command);
    }
    void ControlVantorCameraChannelDOControl(wq::CVantorUnit& unit, const CString& channelId, const CString& point,
                                             const CString& mode, const CString& state, const CString& pulse) override
    {
        sent.push_back(unit.GetIp() + u" DO " + channelId + u"/" + point + u" " + mode + u" " + state + u" " + pulse);
    }
    void UpdateVantorStorageDetachChannel(wq::CVantorUnit&, const CString& volumeId, const CString& channelId) override
    {
        sent.push_back(u"detach " + channelId + u" from " + volumeId);
        if (onDetach)
            onDetach(volumeId, channelId);
    }
    void UpdateVantorStorageCreateVolume(wq::CVantorUnit&, const CString& name,
                                         std::vector<wq::CreateVolumeHdTag> tags) override
    {
        sent.push_back(u"create " + name + Disks(tags));
    }
    void UpdateVantorStorageVolumeBasicInfo(wq::CVantorUnit&, const CString& volumeId, const CString& name) override
    {
        sent.push_back(u"rename " + volumeId + u" " + name);
    }
    void UpdateVantorStorageAttachRepository(wq::CVantorUnit&, const CString& volumeId,
                                             std::vector<wq::CreateVolumeHdTag> tags) override
    {
        sent.push_back(u"attach " + volumeId + Disks(tags));
    }
    static constexpr GUID kImageRequest{1, 2, 3, {4}};
    GUID ControlVantorCameraArecontGetImage(GUID, const CString& address, const CString&, const CString&,
                                            const CString&, const CString&) override
    {
        sent.push_back(u"arecont image of " + address);
        return kImageRequest;
    }
    GUID ControlVantorCameraIQEyeGetImage(GUID, const CString& address, const CString&, const CString&,
                                          const CString&) override
    {
        sent.push_back(u"iqeye image of " + address);
        return kImageRequest;
    }
    void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long sections) override
    {
        CString line;
        line.Format(u"lensetup %s 0x%x", channel.GetId(), static_cast<unsigned>(sections));
        sent.push_back(line);
    }
    void UpdateVantorAlarmRemoveRule(wq::CEleAlarmRule& rule) override { sent.push_back(u"remove rule " + rule.name); }
    void UpdateVantorAlarmModifyRule(wq::CEleAlarmRule& rule) override { sent.push_back(u"modify rule " + rule.name); }

    /** " name:GB" for each disk. */
    static CString Disks(const std::vector<wq::CreateVolumeHdTag>& tags)
    {
        CString text;
        for (const auto& tag : tags) {
            CString one;
            one.Format(u" %s:%d", tag.basePath, tag.size);
            text += one;
        }
        return text;
    }

    std::vector<wq::CVantorUnit*> units;
    wq::CEleWrapper* channelNode = nullptr;
    wq::CEleWrapper* storageNode = nullptr;
    std::function<wq::CElementBase*(GUID)> elements;
    std::vector<UnitHardDisk> disks;
    bool waiting = false;
    std::vector<CString> sent;
    std::set<std::pair<HWND, UINT>> registrations;
    std::function<void(const CString&, const CString&)> onDetach;
};

/** Installed for its lifetime: records every box and answers `answer`. */
class RecordingBoxes : public wq::_MessageBox::WqdMessageBoxImp {
public:
    explicit RecordingBoxes(int answerWith = IDOK) : answer(answerWith), m_previous(wq::_MessageBox::pImp_)
    {
        wq::_MessageBox::Set(this);
    }
    ~RecordingBoxes() { wq::_MessageBox::Set(m_previous); }
    int Show(CWnd*, const WCHAR* text, const WCHAR*, unsigned int style) override
    {
        styles.push_back(style);
        return Record(text);
    }
    int ShowYesNo(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*) override { return Record(text); }
    int ShowOkCancel(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*) override { return Record(text); }
    int ShowYesNoCancel(CWnd*, const WCHAR* text, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
    {
        return Record(text);
    }

    int answer;
    /** Answers for the next boxes, one each in turn; `answer` once they are used up. */
    std::deque<int> answers;
    std::vector<CString> texts;
    std::vector<unsigned int> styles;
    /** Per box: whether it opened while new windows take the program's look (a skin scope). */
    std::vector<bool> skinned;

private:
    int Record(const WCHAR* text)
    {
        texts.push_back(text);
        skinned.push_back(XTPSkinManager()->GetAutoApplyNewWindows() != FALSE);
        if (answers.empty())
            return answer;
        const int next = answers.front();
        answers.pop_front();
        return next;
    }
    wq::_MessageBox::WqdMessageBoxImp* m_previous;
};

/** Runs the dialog modally; `act` runs once it is up, then Cancel is pressed when the dialog
 *  is still open (at once, or after `cancelAfterMs` for dialogs that close themselves later; a
 *  bound, so that a dialog that never closes ends the test instead of hanging it). */
template <class Dialog>
INT_PTR RunModal(Dialog& dlg, std::function<void()> act, int cancelAfterMs = 0)
{
    QTimer::singleShot(0, [&dlg, act, cancelAfterMs] {
        act();
        const HWND self = dlg.GetSafeHwnd();
        QTimer::singleShot(cancelAfterMs, [self] {
            if (::IsWindowVisible(self))
                ::PostMessageW(self, WM_COMMAND, IDCANCEL, 0);
        });
    });
    return dlg.DoModal();
}

/** A recorder unit with an address and a connection state (no connection is made). */
inline std::unique_ptr<wq::CVantorUnit> MakeUnit(const WCHAR* name, const WCHAR* address, int state = 1)
{
    auto unit = std::make_unique<wq::CVantorUnit>();
    unit->m_name = name;
    unit->m_address = address;
    unit->m_connectionStatus = state;
    return unit;
}

} // namespace pelion::test
