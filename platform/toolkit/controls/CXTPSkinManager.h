#pragma once

// The skin manager: puts the program's one look on windows. No theme file is read: LoadSkin
// only checks that the named file is there and the look stays the program's. Windows get the
// look with ApplyWindow, or, while automatic skinning is on (SetAutoApplyNewWindows, the
// program's skin scopes), when they are first shown.
//
// Thread: the GUI thread.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

constexpr DWORD xtpSkinApplyFrame = 0x1;
constexpr DWORD xtpSkinApplyColors = 0x2;
constexpr DWORD xtpSkinApplyMetrics = 0x4;
constexpr DWORD xtpSkinApplyMenus = 0x8;

class WQ_TOOLKIT_API CXTPSkinManager {
public:
    CXTPSkinManager();
    ~CXTPSkinManager();
    CXTPSkinManager(const CXTPSkinManager&) = delete;
    CXTPSkinManager& operator=(const CXTPSkinManager&) = delete;

    /** TRUE when the file exists and is not a folder; the path is kept, nothing is read. */
    BOOL LoadSkin(const WCHAR* path, const WCHAR* schemeFile = nullptr);
    const CString& GetSkinPath() const;
    void SetApplyOptions(DWORD options);
    DWORD GetApplyOptions() const;
    void SetAutoApplyNewWindows(BOOL apply);
    BOOL GetAutoApplyNewWindows() const;
    void SetAutoApplyNewThreads(BOOL apply);
    BOOL GetAutoApplyNewThreads() const;
    /** Gives the window and its children the look, but for children that Remove took out. */
    void ApplyWindow(HWND hwnd);
    /** Takes the look from the window (and its children): it stays without it when a parent is
     *  skinned later, or when it is shown while automatic skinning is on, until ApplyWindow names
     *  it. A window that never had the look keeps its own colours. */
    void Remove(HWND hwnd, BOOL children = TRUE);
    /** Takes the look from every window that has it. */
    void RemoveAll(BOOL detach = TRUE);
    BOOL IsSkinned(HWND hwnd) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** The process-wide skin manager. */
WQ_TOOLKIT_API CXTPSkinManager* XTPSkinManager();
