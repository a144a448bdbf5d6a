#pragma once

// Fuzz entry for the map page's script channel: the bytes are one message of the channel's
// protocol (JSON) as the map's script sends it through the browser engine, handed to a map view
// whose main view knows one recorder. What the message asks goes through the browser's checks to
// the view's calls (a page that loaded, an element double-clicked or pointed at), as a map page
// of any author can make them. A refusal (no JSON, an unknown name, too many arguments) is an
// expected outcome; a crash, a sanitizer report or an exception is a finding. The seeds are the
// calls the view's script makes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "Pelion/app/view/CMapOperation.h"
#include "Pelion/map/CMapView.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/webview/WebBrowser.h"

namespace wq::fuzz {

namespace map_detail {

/** The main view as the map sees it: recorder 10.0.0.5 with channel 1 and its input DI1. */
class MapOperation final : public CMapOperation {
public:
    size_t opened = 0;

    void AddMapView(CMapView*) override {}
    void RemoveMapView(CMapView*) override {}
    bool QueryDeviceInfo(LPCTSTR type, LPCTSTR recorder, LPCTSTR channel, LPCTSTR point, MapDeviceInfo* info) override
    {
        const CString kind(type);
        if (kind != u"channel" && kind != u"channel-di" && kind != u"channel-do")
            return false;
        info->displayText = CString(u"Unknown Orvalis: ") + recorder;
        if (CString(recorder) == u"10.0.0.5" && CString(channel) == u"1") {
            info->kind = kind == u"channel" ? 1 : 2;
            info->enabled = CString(point) == u"DI1";
            info->displayText = u"Channel: Gate";
        }
        return true;
    }
    CString GetDragString(LPCTSTR, LPCTSTR, LPCTSTR) override { return CString(); }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString&, CString&, CString&) override { return false; }
    void DoubleClickElement(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) override { ++opened; }
    bool IsMapAutoFit(CString) override { return false; }
};

class PageListener final : public IViewerEventHandler {
public:
    bool OnViewerClicked() override { return true; }
    bool QueryHost() override { return false; }
    void SetHighlight(int32_t) override {}
    void SetSelected(bool) override {}
    void Close() override {}
    void Refresh() override {}
};

/** Message boxes answered at once (an element the account may not open shows one). */
class Boxes final : public _MessageBox::WqdMessageBoxImp {
public:
    int Show(CWnd*, const WCHAR*, const WCHAR*, unsigned int) override { return IDOK; }
    int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDOK; }
    int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
    {
        return IDYES;
    }
};

/** The view of the run: no page is shown, so only the channel's calls reach it. */
struct Map {
    MapOperation operation;
    PageListener listener;
    Boxes boxes;
    CMapView* view = new CMapView; // lives as long as the process, as a view without a window may

    Map()
    {
        _MessageBox::Set(&boxes);
        CAuthManager::GetInstance().AddUserAuth(u"10.0.0.5", u"1", u"CAMERA_VIEW_LIVE", 1);
        view->SetMapOperation(&operation);
        view->SetPageListener(&listener);
    }
};

inline Map& TheMap()
{
    static Map* map = new Map();
    return *map;
}

/** A call of the view's script: the channel's method call of its one object. */
inline std::string Call(const std::string& name, const std::vector<std::string>& args, int id)
{
    std::string list;
    for (const std::string& arg : args)
        list += (list.empty() ? "\"" : ",\"") + arg + "\"";
    return "{\"type\":6,\"object\":\"host\",\"method\":\"call\",\"args\":[\"" + name + "\",[" + list + "]],\"id\":" +
           std::to_string(id) + "}";
}

} // namespace map_detail

inline void FuzzScriptChannel(const uint8_t* data, size_t size)
{
    map_detail::Map& map = map_detail::TheMap();
    if (map.view->Browser().ReceiveScriptMessage(std::string(reinterpret_cast<const char*>(data), size)))
        QCoreApplication::processEvents(); // the calls are handed on from the event loop
}

inline std::vector<std::string> ScriptChannelSeeds()
{
    using map_detail::Call;
    return {
        "{\"type\":3,\"id\":0}", // the script's first message: what the channel offers
        Call("complete", {}, 1),
        Call("dblclick", {"1", "3", "channel", "10.0.0.5", "1", ""}, 2),
        Call("dblclick", {"1", "4", "channel-di", "10.0.0.5", "1", "DI1"}, 3),
        Call("dblclick", {"0"}, 4),
        Call("mouseover", {"1", "3", "channel", "10.0.0.9", "9", ""}, 5),
        Call("dragstart", {"1", "7", "link", "", "", "", "second.htm"}, 6),
    };
}

} // namespace wq::fuzz
