#pragma once

// One side-panel view of element trees on a tab strip, built from flags: which trees it holds
// and whether their tool and search bars show. The trees are made, inserted as tabs in the
// order device, camera, map, storage, system, and filled at the initial update.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>
#include <vector>

class CTreeCtrlView;
class CWqdTabControl;
class CXTPTabManagerItem;
class TreeViewHost;

namespace wq {
class TarselBackground;
}

class CTreeTabs : public CWqdWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kToolBar = 0x01;
    static constexpr int kSearchBar = 0x02;
    static constexpr int kDevice = 0x04;
    static constexpr int kCamera = 0x08;
    static constexpr int kMap = 0x10;
    static constexpr int kStorage = 0x20;
    static constexpr int kSystem = 0x40;
    static constexpr int kHardwareMonitor = 0x80;

    CTreeTabs(int flags, wq::TarselBackground* controller, TreeViewHost* host);
    ~CTreeTabs() override;

    /** Fills the trees and subscribes them to the kernel's messages. */
    void InitialUpdate();
    /** Every tree whose window is visible reselects its current item. */
    void ReselectVisibleTrees();
    /** The first call in the process reselects the device tree's current item. */
    void SelectDeviceTreeOnce();

    CWqdTabControl& Tabs() { return *m_tabs; }
    CTreeCtrlView* Device() const { return m_device.get(); }
    CTreeCtrlView* Camera() const { return m_camera.get(); }
    CTreeCtrlView* Map() const { return m_map.get(); }
    CTreeCtrlView* Storage() const { return m_storage.get(); }
    CTreeCtrlView* System() const { return m_system.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnAuthorizationChanged(WPARAM wParam, LPARAM lParam);

private:
    /** The trees that exist, in tab order. */
    std::vector<CTreeCtrlView*> Trees() const;

    int m_flags;
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::unique_ptr<CTreeCtrlView> m_device;
    bool m_deviceSelected = false;   //< the device tree got its first selection
    std::unique_ptr<CTreeCtrlView> m_camera;
    std::unique_ptr<CTreeCtrlView> m_map;
    std::unique_ptr<CTreeCtrlView> m_storage;
    std::unique_ptr<CTreeCtrlView> m_system;
    CXTPTabManagerItem* m_mapItem = nullptr;
};
