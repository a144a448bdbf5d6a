// Maps in the settings database and map tree editing: loading the signed-in user's map tree,
// saving it (throttled like the client settings), the one-time import of the old maps file, and
// the edits the main program makes to the tree.

#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/controller/StoreWrites.h"

#include <filesystem>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"
#include "xutil/exception.h"

namespace wq {

namespace {

constexpr int kMapNode = 4;
/** Map trees nest at most this deep (the stored rows may say otherwise). */
constexpr int kMaxMapDepth = 256;

GUID NewGuid()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

/** Rows of one user's map tree by the map above them, each kept in the order read. */
using RowsByParent = std::map<int, std::vector<size_t>>;

} // namespace

void TarselBackground::EnsureMapHierarchy()
{
    if (m_maps != nullptr && m_maps->root != nullptr)
        return;
    if (m_maps == nullptr)
        m_maps = std::make_shared<CEleMapHierarchy>(nullptr);
    const CString name = ele::Tr(u"@#Map@@1-51-090219");
    m_maps->SetName(name);
    m_maps->root = std::make_shared<CEleWrapper>();
    m_maps->root->SetName(name);
    m_maps->root->SetElementBaseGuid(m_maps->GetGuid());
}

void TarselBackground::BindMapTree(CVantorUnit& unit)
{
    // Outside the workstation edition the one recorder shows the station's map tree.
    if (IsMarden() || m_maps == nullptr)
        return;
    if (m_maps->GetVantorUnit() == nullptr)
        m_maps->SetVantorUnit(&unit);
    unit.m_wrappers[kMapNode] = m_maps->root;
}

int TarselBackground::CurrentUserId(bool logMissing)
{
    const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
    try {
        CMsgVmsUserAccount account;
        if (!user.empty() && ConfigManager::instance()->getVmsConfigHandler()->queryUserAccount(account, user) == 1)
            return account.user_id;
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    if (logMissing)
        LogLine(300, u"user account is empty", false);
    return -1;
}

CEleMap* TarselBackground::AddMapElement(const CString& name, const CString& file, int autoFit, CEleWrapper* parent,
                                         bool freeNode)
{
    auto map = std::make_unique<CEleMap>(nullptr);
    map->SetName(name);
    map->file = file;
    map->autofit = autoFit;
    CEleMap* added = m_maps->maps.Add(std::move(map));
    // Nodes of stored maps carry a recorder GUID that names no recorder.
    auto node = freeNode ? std::make_shared<CEleWrapper>() : std::make_shared<CEleWrapper>(NewGuid());
    node->SetName(name);
    node->SetElementBaseGuid(added->GetGuid());
    node->SetVisible(true);
    parent->Add(node);
    return added;
}

bool TarselBackground::SaveMapToDB(CEleMap* map, bool force)
{
    // The forced save of the whole tree (the program's end) must not replace stored maps that
    // a read still brings: it waits for that read.
    if (force && map == nullptr)
        SettleMapTreeRead(true);
    if (SaveThrottled(force)) {
        m_mapsSavePending = true;
        return true;
    }
    return SaveMapTree(map);
}

bool TarselBackground::StationHasMaps()
{
    try {
        if (ConfigManager::instance()->getVmsConfigHandler()->queryMapTreeCount() > 0)
            return true;
    } catch (BaseException&) {
        // no store: the maps file alone can tell
    }
    std::error_code error;
    return std::filesystem::exists(TarselUtility::GetXmlXmlPath().ToUtf8(), error);
}

bool TarselBackground::SaveMapTree(CEleMap* map)
{
    // A failure is logged; the tree stays in memory and goes with the next save.
    if (m_mapsRead != nullptr && !m_mapsLoaded) {
        // Until the stored tree is read the one in memory lacks its maps: written with them.
        SettleMapTreeRead(false);
        if (m_mapsRead != nullptr) {
            m_mapsSavePending = true;
            return true;
        }
    }
    m_mapsSavePending = false;
    EnsureMapHierarchy();
    const int userId = SignedInUserId();
    if (userId < 0)
        return false;
    std::vector<CMsgVmsMapTree> rows;
    if (!ConvertMapToMapTreeList(userId, 0, rows, m_maps->root.get())) {
        LogLine(300, u"save map to map tree list failed", false);
        return false;
    }
    if (rows.empty())
        LogLine(600, u"No map tree list needs to save to db", false);
    // The user's rows are replaced whole on the writer's thread; the windows read the maps from
    // the tree in memory, which holds them already.
    try {
        std::shared_ptr<VmsConfigHandler> store = ConfigManager::instance()->getVmsConfigHandler();
        VmsConfigHandler* handler = store.get();
        const HWND window = GetSafeHwnd();
        const std::shared_ptr<StoreOutcomes> outcomes = m_storeOutcomes;
        store->postWrite(
            MapTreeWriteKey(userId),
            [handler, userId, rows = std::move(rows)] { return handler->clearnupAndInsertMapTreeTable(userId, rows); },
            [window, outcomes](int result) {
                outcomes->maps = result;
                PostMessageW(window, wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kMapTree), PackOutcome(result, 0));
            });
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        LogLine(300, u"clean up and insert data of map tree to db failed", false);
        m_mapsSavePending = true;
        return false;
    }
    if (map != nullptr) {
        SendNotice(wm_BK_MSG_PELION_XML_UPDATE, map);
    } else {
        for (const auto& element : m_maps->maps)
            if (auto* each = dynamic_cast<CEleMap*>(element.get()))
                SendNotice(wm_BK_MSG_PELION_XML_UPDATE, each);
    }
    MarkSaved();
    return true;
}

bool TarselBackground::ConvertMapToMapTreeList(int userId, int parentMapId, std::vector<CMsgVmsMapTree>& rows,
                                               CEleWrapper* node)
{
    if (node == nullptr) {
        LogLine(300, u"pWrapper is NULL when save map to map tree list", false);
        return false;
    }
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i) {
        CEleWrapper* child = node->GetChildWrapper(i);
        const auto* map = dynamic_cast<const CEleMap*>(m_maps->maps.Find(child->GetElementBaseGuid()));
        if (map == nullptr)
            continue; // a node without its map has nothing to store
        CMsgVmsMapTree row;
        row.auto_fit.assign(1, map->autofit != 0 ? 'Y' : 'N');
        row.map_file_path = map->file.ToUtf8();
        row.map_name = map->GetName().ToUtf8();
        row.user_id = userId;
        row.map_id = static_cast<int>(rows.size()) + 1;
        row.parent_map_id = parentMapId;
        rows.push_back(row);
        if (!ConvertMapToMapTreeList(userId, row.map_id, rows, child)) {
            LogLine(300, u"save map to map tree list failed", false);
            return false;
        }
    }
    return true;
}

void TarselBackground::ConvertMapTreeRecordToDataStructure(int parentMapId, std::vector<CMsgVmsMapTree>& rows,
                                                           CEleWrapper* node)
{
    // Children come in the order of the rows, and every row is used at most once, also when the
    // stored parent numbers form a loop; rows naming no stored parent are never reached.
    RowsByParent byParent;
    for (size_t i = 0; i < rows.size(); ++i)
        byParent[rows[i].parent_map_id].push_back(i);
    std::vector<bool> used(rows.size(), false);
    std::function<void(int, CEleWrapper*, int)> build = [&](int parent, CEleWrapper* under, int depth) {
        const auto children = byParent.find(parent);
        if (children == byParent.end())
            return;
        for (size_t index : children->second) {
            if (used[index])
                continue;
            used[index] = true;
            const CMsgVmsMapTree& row = rows[index];
            if (row.map_name.empty() || row.map_file_path.empty()) {
                LogLine(300, u"the map name or map file is empty", false);
                continue;
            }
            CEleMap* map = AddMapElement(CString(row.map_name.c_str()), CString(row.map_file_path.c_str()),
                                         CString(row.auto_fit.c_str()).CompareNoCase(u"Y") == 0 ? 1 : 0, under, false);
            if (depth < kMaxMapDepth)
                build(row.map_id, under->FindWrapperByElementGuid(map->GetGuid()), depth + 1);
        }
    };
    build(parentMapId, node, 0);
    rows.clear();
}

bool TarselBackground::LoadMapFromDB()
{
    // What a skipped save left in memory is written first: the read after it must not undo it.
    if (m_mapsSavePending && m_mapsRead == nullptr)
        SaveMapTree(nullptr);
    const int userId = SignedInUserId();
    if (userId < 0)
        return false;
    if (m_mapsRead != nullptr)
        return true; // the read under way answers this sign-in too
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        return false;
    }
    // Read on the writer's thread, after every write handed over before: a sign-in does not wait
    // for the disk, and the rows hold every save made so far.
    auto read = std::make_shared<MapTreeRead>();
    read->userId = userId;
    read->changes = m_mapsChanges;
    m_mapsRead = read;
    VmsConfigHandler* handler = store.get();
    log4cpp::Category* log = &m_log;
    const HWND window = GetSafeHwnd();
    store->postWrite(
        "map-tree-read:" + std::to_string(userId),
        [handler, read, log] {
            std::vector<CMsgVmsMapTree> rows;
            int result = -1;
            try {
                result = handler->queryMapTreeByUserID(rows, read->userId);
            } catch (BaseException& e) {
                e.Report(__FILE__, __LINE__, log);
            }
            std::lock_guard<std::mutex> guard(read->lock);
            read->rows = std::move(rows);
            read->result = result;
            read->done = true;
            return 1; // a read changes nothing: a failed one is told with its rows
        },
        [window](int) { PostMessageW(window, wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kMapTreeRead), 0); });
    return true;
}

void TarselBackground::SettleMapTreeRead(bool wait)
{
    const std::shared_ptr<MapTreeRead> read = m_mapsRead;
    if (read == nullptr)
        return;
    if (wait)
        WaitForStore(kStoreWriteWait, u"the map tree is still being read after %d ms, going on");
    {
        std::lock_guard<std::mutex> guard(read->lock);
        if (!read->done)
            return;
    }
    m_mapsRead.reset();
    ApplyMapTreeRead(*read);
}

void TarselBackground::ApplyMapTreeRead(MapTreeRead& read)
{
    std::vector<CMsgVmsMapTree> rows;
    int result = -1;
    {
        std::lock_guard<std::mutex> guard(read.lock);
        rows = std::move(read.rows);
        result = read.result;
    }
    if (result < 0) {
        LogLine(300, u"load map setting from db failed", false);
        return; // the tree stays as it was, and so do the stored rows
    }
    const bool first = !m_mapsLoaded;
    m_mapsLoaded = true;
    if (!rows.empty()) {
        EnsureMapHierarchy();
        if (read.changes == m_mapsChanges) {
            // The maps of the tree being replaced go with it.
            m_maps->root->RemoveAllChilds();
            m_maps->maps.RemoveAll();
            ConvertMapTreeRecordToDataStructure(0, rows, m_maps->root.get());
        } else if (first) {
            // Maps the operator added while the stored tree was read: the stored ones come first,
            // his after them, and both are written (his save waited for this).
            auto stored = std::make_shared<CEleWrapper>();
            ConvertMapTreeRecordToDataStructure(0, rows, stored.get());
            m_maps->root->InsertChildrenOf(*stored);
            m_mapsSavePending = true;
        } else {
            // The operator changed the tree since the read was handed over: what he sees is newer
            // than the rows, and his save comes after them.
            LogLine(600, u"the map tree changed while it was read: the tree in memory is kept", false);
        }
    }
    if (m_mapsSavePending)
        SaveMapTree(nullptr);
    if (m_maps != nullptr && m_maps->root != nullptr)
        m_maps->root->SetVisible(true);
    NotifyMapUpdate();
}

void TarselBackground::LoadMapXmlNode(const CComPtr<IXMLDOMNode>& xmlNode, CEleWrapper* node)
{
    if (!ele::NameIs(xmlNode, u"wq:map"))
        return;
    const CString name = ele::Attr(xmlNode, u"name");
    const CString file = ele::Attr(xmlNode, u"file");
    if (name.IsEmpty() || file.IsEmpty())
        return;
    const int autoFit = ele::Attr(xmlNode, u"autofit").CompareNoCase(u"Y") == 0 ? 1 : 0;
    CEleMap* map = AddMapElement(name, file, autoFit, node, false);
    CEleWrapper* added = node->FindWrapperByElementGuid(map->GetGuid());
    ele::ForEachChildElement(xmlNode, [&](const CComPtr<IXMLDOMNode>& child) { LoadMapXmlNode(child, added); });
}

bool TarselBackground::ConvertMapXmltoDB()
{
    const CString path = TarselUtility::GetXmlXmlPath();
    std::error_code error;
    // Taken once: each recorder's sign-in comes here, and the file stays until the writer has
    // stored its maps; a second take would add every map to the tree again.
    if (m_mapsFileTaken || !std::filesystem::exists(path.ToUtf8(), error)) {
        LogLine(600, u"no xml file of map setting needs to convert to db", false);
        return false;
    }
    CXMLParser parser;
    CComPtr<IXMLDOMElement> root = parser.LoadFromFile(path) ? parser.GetRoot() : nullptr;
    if (root == nullptr) {
        LogLine(600, u"no xml file of pelion setting needs to convert to db", false);
        return false;
    }
    m_mapsFileTaken = true;
    m_mapsLoaded = true;
    ++m_mapsChanges;
    EnsureMapHierarchy();
    ele::ForEachChildElement(root, [&](const CComPtr<IXMLDOMNode>& child) { LoadMapXmlNode(child, m_maps->root.get()); });
    // The file goes only once its maps are in the database (a save put off by the throttle would
    // lose them with the file): on the settings writer's thread, after their write, so that the
    // sign-in that takes the file in does not wait for the disk.
    if (!SaveMapTree(nullptr)) {
        LogLine(300, u"xml file of map setting convert to db failed", false);
        ReportLoadFailure(u"@#Load PELION config failed!@@2-51-090219");
        return false;
    }
    try {
        std::shared_ptr<VmsConfigHandler> store = ConfigManager::instance()->getVmsConfigHandler();
        const std::shared_ptr<StoreOutcomes> outcomes = m_storeOutcomes;
        log4cpp::Category* log = &m_log;
        const HWND window = GetSafeHwnd();
        store->postWrite("maps-file", [file = path, outcomes, log, window] {
            int refused = 0;
            if (outcomes->maps < 1) {
                LogLineTo(*log, 300, u"xml file of map setting convert to db failed");
                refused = kMapsFileNotStored;
            } else {
                // Removed, or already gone (false without an error): either way it is no more.
                std::error_code error;
                std::filesystem::remove(file.ToUtf8(), error);
                if (!error) {
                    LogLineTo(*log, 600, u"xml file of mapping setting convert to db successfully");
                    return 1;
                }
                CString line;
                line.Format(u"delete file [%s] failed, error_code: [%d]", file, error.value());
                LogLineTo(*log, 300, line);
                refused = kMapsFileNotRemoved;
            }
            PostMessageW(window, wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kMapsFile), PackOutcome(-1, refused));
            return 1; // the store is as it should be: the report above says what went wrong
        });
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    return true;
}

void TarselBackground::AddMapToHierarchy(CString& name, CString& filePath, int autoFit)
{
    EnsureMapHierarchy();
    ++m_mapsChanges;
    CEleMap* map = AddMapElement(name, filePath, autoFit, m_maps->root.get(), true);
    SaveMapToDB(map, true);
    NotifyMapUpdate();
}

void TarselBackground::DeleteMap(CEleMap* map)
{
    if (map == nullptr || m_maps == nullptr)
        return;
    ++m_mapsChanges;
    const GUID guid = map->GetGuid();
    m_maps->maps.Remove(guid); // `map` is gone from here on
    if (CEleWrapper* node = m_maps->root->FindWrapperByElementGuid(guid))
        m_maps->root->Remove(node);
    SaveMapToDB(nullptr, false);
    NotifyMapUpdate();
}

void TarselBackground::UpdateMap(CEleMap* map)
{
    if (map == nullptr || m_maps == nullptr)
        return;
    auto* stored = dynamic_cast<CEleMap*>(m_maps->maps.Find(map->GetGuid()));
    if (stored == nullptr) {
        LogLine(400, u"the map to change is not in the map tree", false);
        return;
    }
    ++m_mapsChanges;
    stored->file = map->file;
    stored->SetName(map->GetName());
    stored->autofit = map->autofit;
    // The tree shows the new name wherever the map hangs.
    if (CEleWrapper* node = m_maps->root->FindWrapperByElementGuid(stored->GetGuid()))
        node->SetName(stored->GetName());
    SaveMapToDB(stored, true);
    SendNotice(wm_BK_MSG_ELEMENT_UPDATE, stored);
}

void TarselBackground::UpdateMapHierarchy(CEleMapHierarchy* hierarchy)
{
    if (hierarchy == nullptr || hierarchy->root == nullptr)
        return;
    EnsureMapHierarchy();
    ++m_mapsChanges;
    m_maps->root->CopyHierarchy(hierarchy->root.get());
    SaveMapToDB(nullptr, false);
    NotifyMapUpdate();
}

void TarselBackground::NotifyMapUpdate()
{
    if (m_maps == nullptr)
        return;
    SendNotice(wm_BK_MSG_ELEMENT_UPDATE, m_maps.get());
    if (IsMarden()) {
        SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, m_maps->root.get());
        SendNotice(wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE, m_maps->root.get());
        return;
    }
    CVantorUnit* first = m_units.GetAt(0);
    if (first == nullptr || first->m_wrappers[kMapNode] != m_maps->root)
        return;
    SendNotice(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE, SystemNode(*first));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE, m_maps->root.get());
}

int TarselBackground::IsMapAutoFit(const CString& filePath) const
{
    if (filePath.IsEmpty() || m_maps == nullptr)
        return 0;
    for (const auto& element : m_maps->maps)
        if (const auto* map = dynamic_cast<const CEleMap*>(element.get()))
            if (map->file.CompareNoCase(filePath) == 0)
                return map->autofit;
    return 0;
}

CEleWrapper* TarselBackground::GetMapWrapper() const
{
    return m_maps != nullptr ? m_maps->root.get() : nullptr;
}

bool TarselBackground::RemoveMapXml(const WCHAR* user)
{
    // The user text comes from a recorder: it may only name a file of the config folder.
    const CString name(user != nullptr ? user : u"");
    if (name.IsEmpty() || name == u"." || name == u".." || name.FindOneOf(u"/\\") >= 0 ||
        name.Find(u"..") >= 0) {
        CString line;
        line.Format(u"maps file of user [%s] not removed: the name cannot name a file", name);
        LogLine(400, line, false);
        return false;
    }
    CString path;
    path.Format(u"%s../config/maps_%s.xml", TarselUtility::GetPelionExeFolder(), name);
    std::error_code error;
    std::filesystem::remove(path.ToUtf8(), error);
    return true;
}

} // namespace wq
