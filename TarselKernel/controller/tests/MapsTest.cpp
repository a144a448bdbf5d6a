// Maps in the settings database and map tree editing.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include <fstream>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/MessagePump.h"
#include "sqlite/CppSQLite3.h"
#include "testing/support/WriterLatch.h"

namespace wq::test {
namespace {

class MapsTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        controller->LoadDb();
        controller->SetLogonUser(u"admin", u"secret");
        CMsgVmsUserAccount account;
        ASSERT_EQ(ConfigManager::instance()->getVmsConfigHandler()->queryOrAddUserAccount(account, "admin"), 1);
        userId = account.user_id;
    }
    std::string Rows()
    {
        AwaitStoreWrites();
        CppSQLite3DB db;
        db.Open(StoreFile().string());
        std::string rows;
        for (CppSQLite3Query q = db.ExecuteQuery("SELECT map_id, map_name, map_file_path, auto_fit, parent_map_id "
                                                 "FROM tbl_maptree ORDER BY map_id");
             !q.AtEnd(); q.Step()) {
            for (int i = 0; i < 5; ++i)
                rows += std::string(q.TextColumn(i, "")) + (i < 4 ? "," : ";");
        }
        return rows;
    }
    void Sql(const std::string& sql)
    {
        AwaitStoreWrites();
        CppSQLite3DB db;
        db.Open(StoreFile().string());
        db.ExecuteUpdate(sql.c_str());
    }
    CEleWrapper* Root() { return controller->GetMapWrapper(); }
    CEleMap* MapOf(CEleWrapper* node)
    {
        return dynamic_cast<CEleMap*>(controller->GetMapHierarchy()->maps.Find(node->GetElementBaseGuid()));
    }
    /** Loads the signed-in user's maps as a recorder's log-on does, and takes the rows that the
     *  settings writer reads back. */
    void LoadMaps()
    {
        controller->SetEleVisible(*controller->GetVantorUnit(0));
        TakeReadMaps();
    }
    void TakeReadMaps()
    {
        EXPECT_TRUE(win::PumpMessagesUntil([&] { return !controller->MapTreeReadPending(); }, 60000));
    }
    VmsConfigHandler& Store() { return *ConfigManager::instance()->getVmsConfigHandler(); }
    /** Stores maps named `names` under the root as the user's tree (on the writer's thread). */
    std::function<void()> StoreMaps(std::vector<std::string> names)
    {
        return [this, names] {
            std::vector<CMsgVmsMapTree> rows;
            for (const std::string& name : names) {
                CMsgVmsMapTree row;
                row.map_id = static_cast<int>(rows.size()) + 1;
                row.user_id = userId;
                row.map_name = name;
                row.map_file_path = name + ".png";
                row.auto_fit = "N";
                row.parent_map_id = 0;
                rows.push_back(row);
            }
            Store().clearnupAndInsertMapTreeTable(userId, rows);
        };
    }
    /** "name(children)" of a node's subtree. */
    std::string Shape(CEleWrapper* node)
    {
        std::string text;
        for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i) {
            CEleWrapper* child = node->GetChildWrapper(i);
            text += (i > 0 ? " " : "") + child->GetName().ToUtf8();
            if (child->HasChildWrapper())
                text += "(" + Shape(child) + ")";
        }
        return text;
    }
    int userId = -1;
};

TEST_F(MapsTest, TheTreeIsStoredInPreOrderAndComesBackInShape)
{
    CString a = u"A", fa = u"a.html", d = u"D", fd = u"d.png";
    controller->AddMapToHierarchy(a, fa, 1);
    controller->AddMapToHierarchy(d, fd, 0);
    CEleWrapper* aNode = Root()->GetChildWrapper(0);
    // B and C go under A by replacing the tree, as the tree editor does.
    CEleMapHierarchy edited(nullptr);
    edited.root = std::make_shared<CEleWrapper>();
    edited.root->CopyHierarchy(Root());
    CEleWrapper* editedA = edited.root->GetChildWrapper(0);
    for (const char16_t* child : {u"B", u"C"}) {
        auto map = std::make_unique<CEleMap>(nullptr);
        map->SetName(child);
        map->file = CString(child) + u".jpg";
        CEleMap* added = controller->GetMapHierarchy()->maps.Add(std::move(map));
        editedA->AddElement(added, true);
    }
    now += 60; //< the last save is long past
    controller->UpdateMapHierarchy(&edited);
    EXPECT_EQ(Rows(), "1,A,a.html,Y,0;2,B,B.jpg,N,1;3,C,C.jpg,N,1;4,D,d.png,N,0;");
    (void)aNode;

    MakeController();
    controller->LoadDb();
    controller->SetLogonUser(u"admin", u"secret");
    LoadMaps();
    EXPECT_EQ(Shape(Root()), "A(B C) D");
    EXPECT_EQ(controller->IsMapAutoFit(u"A.HTML"), 1); //< found without regard to case
    EXPECT_EQ(controller->IsMapAutoFit(u"d.png"), 0);
    EXPECT_EQ(controller->IsMapAutoFit(u""), 0);
}

TEST_F(MapsTest, BadStoredRowsAreSkippedAndDroppedByTheNextSave)
{
    const std::string u = std::to_string(userId);
    Sql("INSERT INTO tbl_maptree VALUES (1, " + u + ", 'A', 'a', 'Y', 0)");
    Sql("INSERT INTO tbl_maptree VALUES (2, " + u + ", '', 'x', 'N', 0)");
    Sql("INSERT INTO tbl_maptree VALUES (3, " + u + ", 'C', 'c', 'N', 1)");
    Sql("INSERT INTO tbl_maptree VALUES (4, " + u + ", 'Orphan', 'o', 'N', 99)");
    Sql("INSERT INTO tbl_maptree VALUES (5, " + u + ", 'Loop', 'l', 'N', 5)");
    LoadMaps();
    EXPECT_EQ(Shape(Root()), "A(C)");
    size_t emptyLines = 0;
    for (const std::string& line : LogLines())
        emptyLines += line.find("the map name or map file is empty") != std::string::npos ? 1 : 0;
    EXPECT_EQ(emptyLines, 1u);
    ASSERT_TRUE(controller->SaveMapToDB(nullptr, true));
    EXPECT_EQ(Rows(), "1,A,a,Y,0;2,C,c,N,1;");
}

TEST_F(MapsTest, EditsWithinTheThrottleReachTheStoreLaterButTheWindowsAtOnce)
{
    CString a = u"A", fa = u"a", b = u"B", fb = u"b";
    controller->AddMapToHierarchy(a, fa, 0);
    controller->AddMapToHierarchy(b, fb, 0);
    EXPECT_EQ(Rows(), "1,A,a,N,0;2,B,b,N,0;"); //< adding always saves
    gui->messages.clear();

    now += 5;
    controller->DeleteMap(MapOf(Root()->GetChildWrapper(0)));
    EXPECT_EQ(Shape(Root()), "B");
    EXPECT_GE(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), 1u); //< the windows redraw the tree now
    EXPECT_EQ(Rows(), "1,A,a,N,0;2,B,b,N,0;");             //< the store waits
    EXPECT_TRUE(controller->HasPendingSaves());
    now += 30;
    SendMessageW(controller->GetSafeHwnd(), WM_TIMER, TarselBackground::kHeartbeatTimer, 0);
    EXPECT_EQ(Rows(), "1,B,b,N,0;");
    EXPECT_GE(gui->Count(wm_BK_MSG_PELION_XML_UPDATE), 1u);
}

TEST_F(MapsTest, RenamingAMapRenamesItsNodeWhereverItHangs)
{
    CString a = u"A", fa = u"a";
    controller->AddMapToHierarchy(a, fa, 0);
    CEleWrapper* aNode = Root()->GetChildWrapper(0);
    auto child = std::make_unique<CEleMap>(nullptr);
    child->SetName(u"Inner");
    child->file = u"inner";
    CEleMap* inner = controller->GetMapHierarchy()->maps.Add(std::move(child));
    CEleWrapper* innerNode = aNode->AddElement(inner, true);

    CEleMap edited(nullptr);
    edited.SetGuid(inner->GetGuid());
    edited.SetName(u"Renamed");
    edited.file = u"renamed";
    edited.autofit = 1;
    controller->UpdateMap(&edited);
    EXPECT_EQ(inner->GetName(), u"Renamed");
    EXPECT_EQ(innerNode->GetName(), u"Renamed");
    EXPECT_EQ(Rows(), "1,A,a,N,0;2,Renamed,renamed,Y,1;");

    // Deleting the parent takes the child's node along; its element stays and is not written.
    now += 60;
    controller->DeleteMap(MapOf(aNode));
    EXPECT_EQ(Root()->GetChildWrapperCount(), 0u);
    EXPECT_NE(controller->GetMapHierarchy()->maps.Find(inner->GetGuid()), nullptr);
    EXPECT_EQ(Rows(), "");
}

TEST_F(MapsTest, TheOldMapsFileIsImportedAndGoesOnlyOnceStored)
{
    const auto file = ConfigFolder() / "maps.xml";
    auto write = [&] {
        std::ofstream(file.string()) << "<?xml version='1.0'?><wq:maps xmlns:wq='urn:x'>"
                                        "<wq:map name='Site' file='site.html' autofit='y'>"
                                        "<wq:map name='Floor' file='floor.png'/><wq:map name='' file='x'/></wq:map>"
                                        "<wq:other><wq:map name='Hidden' file='h'/></wq:other></wq:maps>";
    };
    // The station keeps maps from the moment the file is there (its browsers are prepared at the
    // program's start), before any sign-in took it in.
    EXPECT_FALSE(controller->StationHasMaps());
    write();
    EXPECT_TRUE(controller->StationHasMaps());
    // Without a local account the maps cannot be stored: the file stays, the operator is told.
    controller->SetLogonUser(u"nobody", u"");
    LoadMaps();
    EXPECT_TRUE(std::filesystem::exists(file));
    win::PumpMessages();
    EXPECT_EQ(mainWindow->Count(wm_LOAD_ERROR_CLOSE_MAIN), 1u);

    MakeController();
    controller->LoadDb();
    controller->SetLogonUser(u"admin", u"secret");
    win::PumpMessages();
    const size_t told = mainWindow->Count(wm_LOAD_ERROR_CLOSE_MAIN);
    LoadMaps();
    // A second recorder's sign-in comes while the file is still there: it is not taken again.
    LoadMaps();
    AwaitStoreWrites(); // the file goes on the settings writer's thread, after the maps
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Shape(Root()), "Site(Floor)");
    EXPECT_EQ(Rows(), "1,Site,site.html,Y,0;2,Floor,floor.png,N,1;");
    EXPECT_TRUE(Logged("xml file of mapping setting convert to db successfully"));
    EXPECT_FALSE(Logged("delete file"));
    win::PumpMessages();
    EXPECT_EQ(mainWindow->Count(wm_LOAD_ERROR_CLOSE_MAIN), told) << "the import was told as a failure";
    EXPECT_TRUE(controller->StationHasMaps()) << "in the store now";
}

TEST_F(MapsTest, ASignInsReadWaitsForNoWriteAndItsRowsComeWhenTheWriterGetsThere)
{
    // The writer is busy with a slow write that stores the user's maps: the sign-in returns at
    // once, and its read comes after that write.
    test::WriterLatch latch(Store(), StoreMaps({"A", "B"}));
    controller->SetEleVisible(*controller->GetVantorUnit(0));
    EXPECT_TRUE(controller->MapTreeReadPending());
    EXPECT_EQ(Shape(Root()), "");
    gui->messages.clear();
    latch.Open();
    TakeReadMaps();
    EXPECT_EQ(Shape(Root()), "A B");
    EXPECT_GE(gui->Count(wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE), 1u) << "the tree is shown again with its maps";
    EXPECT_TRUE(Root()->IsVisible());
}

TEST_F(MapsTest, ALateReadKeepsWhatTheOperatorChangedMeanwhile)
{
    CString n = u"New", fn = u"new.png";
    {
        SCOPED_TRACE("first sign-in: the maps added while the stored ones are read come after them");
        test::WriterLatch latch(Store(), StoreMaps({"A", "B"}));
        controller->SetEleVisible(*controller->GetVantorUnit(0));
        controller->AddMapToHierarchy(n, fn, 0);
        EXPECT_EQ(Shape(Root()), "New");
        latch.Open();
        TakeReadMaps();
        EXPECT_EQ(Shape(Root()), "A B New");
        EXPECT_EQ(Rows(), "1,A,A.png,N,0;2,B,B.png,N,0;3,New,new.png,N,0;");
    }
    {
        SCOPED_TRACE("a later sign-in: the tree changed since the read was handed over is newer");
        test::WriterLatch latch(Store());
        controller->SetEleVisible(*controller->GetVantorUnit(0));
        now += 60;
        controller->DeleteMap(MapOf(Root()->GetChildWrapper(0)));
        latch.Open();
        TakeReadMaps();
        EXPECT_EQ(Shape(Root()), "B New");
        EXPECT_EQ(Rows(), "1,B,B.png,N,0;2,New,new.png,N,0;");
    }
    {
        SCOPED_TRACE("the program ends before the first read was taken: its forced save waits for it");
        MakeController();
        controller->LoadDb();
        controller->SetLogonUser(u"admin", u"secret");
        test::WriterLatch latch(Store());
        controller->SetEleVisible(*controller->GetVantorUnit(0));
        CString late = u"Late", fl = u"late.png";
        controller->AddMapToHierarchy(late, fl, 0);
        latch.Open();
        ASSERT_TRUE(controller->SaveMapToDB(nullptr, true)); // no message handled since
        EXPECT_EQ(Rows(), "1,B,B.png,N,0;2,New,new.png,N,0;3,Late,late.png,N,0;");
    }
}

TEST_F(MapsTest, APerUserMapsFileIsNamedOnlyInsideTheConfigFolder)
{
    const auto outside = ConfigFolder().parent_path() / "maps_x.xml";
    std::ofstream(outside.string()) << "keep";
    EXPECT_FALSE(controller->RemoveMapXml(u"../maps_x"));
    EXPECT_FALSE(controller->RemoveMapXml(u"a/../../maps_x"));
    EXPECT_FALSE(controller->RemoveMapXml(u".."));
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::ofstream((ConfigFolder() / "maps_bob.xml").string()) << "old";
    EXPECT_TRUE(controller->RemoveMapXml(u"bob"));
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder() / "maps_bob.xml"));
    std::filesystem::remove(outside);
}

TEST_F(MapsTest, TheRefreshNoticeNamesTheNodesOfTheEdition)
{
    controller->DeleteNvr(u"127.0.0.1");
    gui->messages.clear();
    controller->NotifyMapUpdate(); //< no recorder shows the map tree
    EXPECT_EQ(gui->Names(), std::vector<std::string>{"wm_BK_MSG_ELEMENT_UPDATE"});
    CVantorUnit& unit = OfflineUnit();
    gui->messages.clear();
    controller->NotifyMapUpdate();
    EXPECT_EQ(gui->Names(), (std::vector<std::string>{"wm_BK_MSG_ELEMENT_UPDATE", "wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE",
                                                      "wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE"}));
    EXPECT_EQ(gui->Of(wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE)[0].object,
              static_cast<const void*>(TarselBackground::SystemNode(unit)));
}

} // namespace
} // namespace wq::test
