// Storage requests and replies, camera snapshots and auto-find lists.

#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

using Names = std::vector<std::string>;

// Puts volumes on a unit directly, with no reply from a recorder, so that a test can set the
// stored state against which a channel's chosen volume is compared.
class StorageTest : public CameraTest {
protected:
    // The volume is entered twice: in the unit's container, which takes ownership, and under the
    // storage node. The returned pointer is borrowed from the container. A null channel leaves the
    // list of recorded channels empty.
    CEleVolume* AddVolume(CVantorUnit& on, const char16_t* id, const char16_t* channel = nullptr)
    {
        auto volume = std::make_unique<CEleVolume>(&on);
        volume->volume_id = id;
        if (channel != nullptr) {
            CEleVolme_RecChannel recorded;
            recorded.id = channel;
            volume->channels.push_back(recorded);
        }
        // The unique_ptr is moved away here, so only the pointer that Add returns may be used from
        // this point on.
        CEleVolume* added = CElementContainer::Of(&on)->Add(std::move(volume));
        TarselBackground::StorageNode(on)->AddElement(added, true);
        return added;
    }
};

// Runs in two halves: what the create, state and attach requests look like when they leave, then
// which changes of a channel's chosen volume lead to requests at all.
TEST_F(StorageTest, RequestsLeaveWithTheirBodiesAndRefusedBodiesStayHome)
{
    Connect();
    std::vector<CreateVolumeHdTag> twoPrimaries(2);
    twoPrimaries[0].primary = twoPrimaries[1].primary = true;
    twoPrimaries[0].basePath = u"/srv/a";
    twoPrimaries[1].basePath = u"/srv/b";
    GUID txn = GUID_NULL;
    // Two primary paths in one volume are refused before anything is sent, and the transaction id
    // stays nil, so a caller can tell from it that no reply will come.
    EXPECT_FALSE(controller->UpdateVantorStorageCreateVolume2(*unit, u"Main", twoPrimaries, txn));
    EXPECT_EQ(txn, GUID_NULL);
    // One primary is left, which makes the same list acceptable. The angle brackets in the new
    // name are there to check the escaping further down.
    twoPrimaries[1].primary = false;
    EXPECT_TRUE(controller->UpdateVantorStorageCreateVolume2(*unit, u"Main <1>", twoPrimaries, txn));
    EXPECT_NE(txn, GUID_NULL);
    // The unit must know the transaction as waiting, otherwise the reply could not be matched to
    // this request.
    EXPECT_TRUE(unit->IsSendGuidWaiting(txn));
    EXPECT_TRUE(controller->UpdateVantorStorageVolumeState(*unit, u"v1", true));
    EXPECT_TRUE(controller->UpdateVantorStorageAttachChannel(*unit, u"v1", u"1:0"));
    // Three names and no more: had the refused create left the unit, it would stand as a fourth
    // name at the front.
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Storage.CreateVolume", "Update.Vantor.Storage.VolumeState",
                             "Update.Vantor.Storage.AttachChannel"}));
    // BodiesOf collects over the whole run, so back() picks the newest create request.
    const std::string body = BodiesOf("Update.Vantor.Storage.CreateVolume").back();
    EXPECT_NE(body.find("name='Main &lt;1&gt;'"), std::string::npos) << body;
    EXPECT_NE(body.find("<wq:repos3 base='/srv/a' type='primary' />"), std::string::npos) << body;
    EXPECT_NE(BodiesOf("Update.Vantor.Storage.VolumeState").back().find("state='enable'"), std::string::npos);

    // A channel already on the volume chosen for it sends nothing; one whose choice was not made
    // on the page is left where it records; one given another volume moves there.
    AddVolume(*unit, u"v1", u"1:0");
    CEleChannel* channel = AddChannel(u"1:0", u"Axis:P1344", u"Axis");
    channel->assigned_volume = u"v1";
    channel->assigned_volume_changed = true;
    controller->UpdateChannelStorage(channel);
    // The volume differs from the recording one now, but the flag is cleared, so this second call
    // must stay silent as well.
    channel->assigned_volume = u"v2";
    channel->assigned_volume_changed = false;
    controller->UpdateChannelStorage(channel);
    // One look covers both calls above, since Sent returns all that arrived since the previous
    // look.
    EXPECT_EQ(Sent(), Names{});
    channel->assigned_volume_changed = true;
    controller->UpdateChannelStorage(channel);
    // The detach from v1 has to come before the attach to v2. The pair appears only now, when the
    // chosen volume differs and the flag is set.
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Storage.DetachChannel", "Update.Vantor.Storage.AttachChannel"}));
}

// Replies are handed to the unit with Deliver, one after another, and each step builds on the
// state the step before it left: v1 and v2 from the list, then v2 enabled, then v2 gone.
TEST_F(StorageTest, RepliesKeepTheStorageViewAndTellTheWindows)
{
    // No Connect is made in this test, so the fixture's own unit and recorder stay null and Sent()
    // must not be called here.
    CVantorUnit& offline = OfflineUnit();
    CEleWrapper* storage = TarselBackground::StorageNode(offline);
    Deliver(offline, Body("Query.Vantor.Storage.VolumeList", "reply", "success",
                          "<wq:volume_list><wq:volume volume_id='v1' name='One'/><wq:volume volume_id='v2' "
                          "name='Two'/></wq:volume_list>"));
    // One node for each of the two volumes in the list.
    EXPECT_EQ(storage->GetChildWrapperCount(), 2u);
    CElementContainer* container = CElementContainer::Of(&offline);
    ASSERT_NE(container->FindVolumeById(u"v2"), nullptr);
    // The whole list is announced once, not once for each volume.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE), 1u);

    // Detail of a known and an unknown volume: the known one is updated, the reply fails.
    const GUID reply{1, 2, 3, {4}};
    Deliver(offline, Body("Query.Vantor.Storage.VolumeSettingDetail", "reply", "success",
                          "<wq:volume volume_id='v1' name='First'/><wq:volume volume_id='v9'/>"),
            reply);
    EXPECT_EQ(gui->Count(wm_BK_MSG_Vantor_MESSAGE_FAIL), 1u);
    // The same kind of reply without any volume has nothing unknown in it and therefore counts as
    // a success.
    Deliver(offline, Body("Query.Vantor.Storage.VolumeSettingDetail", "reply", "success", ""), reply);
    EXPECT_EQ(gui->Count(wm_BK_MSG_Vantor_MESSAGE_SUCCESS), 1u);

    // Enable by the request's volume; destroy removes the node.
    Deliver(offline, Body("Update.Vantor.Storage.EnableVolume", "reply", "success", ""), reply,
            u"<wq:msgbody><wq:storage_system><wq:enable_volume volume_id='v2'/></wq:storage_system></wq:msgbody>");
    // The reply itself is empty, so v2 can only have come from the request body passed as the last
    // argument.
    EXPECT_TRUE(container->FindVolumeById(u"v2")->IsEnabled());
    Deliver(offline, Body("Update.Vantor.Storage.DestroyVolume", "reply", "success", ""), reply,
            u"<wq:msgbody><wq:storage_system><wq:destroy_volume volume_id='v2'/></wq:storage_system></wq:msgbody>");
    EXPECT_EQ(container->FindVolumeById(u"v2"), nullptr);
    // Two nodes less the destroyed one; v1 must be left alone.
    EXPECT_EQ(storage->GetChildWrapperCount(), 1u);

    // Result-only replies take "success" in any case.
    const size_t successes = gui->Count(wm_BK_MSG_Vantor_MESSAGE_SUCCESS);
    // The capital S is the point here. The count is compared with its value just before, because
    // earlier replies in this test already raised it.
    Deliver(offline, Body("Update.Vantor.Storage.Flush", "reply", "Success", ""), reply);
    EXPECT_EQ(gui->Count(wm_BK_MSG_Vantor_MESSAGE_SUCCESS), successes + 1);

    // Partitions of the old drive letters are not offered; the list goes to the windows.
    Deliver(offline, Body("Query.Vantor.Storage.AttachablePartition", "reply", "success",
                          "<wq:partition base='c:'/><wq:partition base='G:'/><wq:partition base='H:' "
                          "total_space='9'/><wq:partition base='/srv/r1'/>"));
    // Four partitions go in and two are kept: c: and G: are dropped, H: and /srv/r1 stay in the
    // order of the reply, which puts H: with its total of 9 at index 0.
    ASSERT_EQ(controller->GetAttachablePartitions(offline).size(), 2u);
    EXPECT_EQ(controller->GetAttachablePartitions(offline)[0].total_space, u"9");

    // Recorded sizes, one message per channel, 64-bit sizes.
    Deliver(offline, Body("Query.Vantor.Storage.RecordedSizeByChannel", "reply", "success",
                          "<wq:channel id='1:0' begin_time='100' end_time='200' size='8589934592'/>"),
            reply);
    // The size in the reply is 2 to the power of 33, too large for 32 bits. One channel element
    // gives one message.
    ASSERT_EQ(gui->Count(wm_BK_MSG_Vantor_CLIP_INFO), 1u);

    // A storage reply of no handler is logged as unplaceable.
    handlers.clear();
    // The record of handlers was emptied just before, so its last entry can only come from this
    // delivery.
    Deliver(offline, Body("Update.Vantor.Storage.Unknown", "reply", "success", ""));
    EXPECT_EQ(handlers.back(), "LogFormatErrorXml");
}

using SnapshotTest = CameraTest;

// Follows two requests to their end, one answered with an image and one with a failure. In both
// cases the pending record must exist until the reply and be gone after it.
TEST_F(SnapshotTest, TheImageArrivesAsOneMessageWithItsRecordAndNoPassword)
{
    // The replies are set in the callback, which Connect runs before it logs on, so they are in
    // place before any image is asked for.
    Connect([](sim::RecorderSim& r) {
        sim::Reply image;
        // The length is given by hand and is the size expected later: two marker bytes, the four
        // letters and two more marker bytes make 8.
        image.blocks.push_back(sim::ReplyBlock{2, std::string("\xFF\xD8jpeg\xFF\xD9", 8)});
        r.replies().set("Control.Vantor.Camera-Axis.GetImage", image);
        sim::Reply failed;
        failed.result = "failure";
        failed.content = "<wq:error type='camera' code='42'/>";
        r.replies().set("Control.Vantor.Camera-Sony.GetImage", failed);
    });
    // Both windows register before the first request, so neither message can pass unheard. Each
    // one keeps copies, because the carried object lives only during the message.
    Capture<GenericGetImageTag> images(*controller, wm_BK_MSG_GENERIC_GETIMAGE);
    Capture<GenericGetImageTag> failures(*controller, wm_BK_MSG_GETIMAGE_FAILED);
    const GUID txn = controller->ControlVantorCameraAxisGetImage(unit->m_vantorGuid, u"10.1.1.5", u"root", u"pass",
                                                                  u"80", u"2", u"Axis:P1344");
    ASSERT_NE(txn, GUID_NULL);
    // The record is there as soon as the call returns. The reply cannot have removed it yet, since
    // the window messages are first run by Settle below.
    EXPECT_EQ(controller->GetPendingImageCount(), 1u);
    ASSERT_TRUE(Settle([&] { return images.seen.size() == 1; }));
    const GenericGetImageTag& image = images.seen[0];
    // The message carries the id that the call returned, which is how a caller with several
    // requests open tells them apart.
    EXPECT_EQ(image.guid, txn);
    EXPECT_EQ(image.address, u"10.1.1.5");
    EXPECT_EQ(image.cameraId, u"2");
    EXPECT_EQ(image.port, u"80");
    EXPECT_EQ(image.loginId, u"root");
    // The password was given with the request, but the record sent to the windows leaves it out.
    EXPECT_TRUE(image.password.IsEmpty());
    EXPECT_EQ(image.dataSize, 8);
    EXPECT_EQ(controller->GetPendingImageCount(), 0u);

    // A failure reply tells the windows with the recorder's code and ends the request.
    const GUID failing = controller->ControlVantorCameraSonyGetImage(unit->m_vantorGuid, u"10.1.1.6", u"admin",
                                                                      u"pw", u"80");
    ASSERT_NE(failing, GUID_NULL);
    ASSERT_TRUE(Settle([&] { return failures.seen.size() == 1; }));
    EXPECT_EQ(failures.seen[0].guid, failing);
    // Code and type are the attributes of the error element in the prepared reply, kept as text.
    EXPECT_EQ(failures.seen[0].errorCode, u"42");
    EXPECT_EQ(failures.seen[0].errorType, u"camera");
    EXPECT_EQ(failures.seen[0].address, u"10.1.1.6");
    EXPECT_EQ(controller->GetPendingImageCount(), 0u);

    // Nothing sent to a recorder the controller does not know: the nil id, no record.
    EXPECT_EQ(controller->ControlVantorCameraWQDGGetImage(GUID{9, 0, 0, {}}, u"a", u"b", u"c", u"d", u"e"), GUID_NULL);
    // The refused call must not leave a record behind, as no reply would ever remove it.
    EXPECT_EQ(controller->GetPendingImageCount(), 0u);
}

// Uses a recorder that never delivers an image, so that records pile up, and then plays the image
// in by hand.
TEST_F(SnapshotTest, PendingRecordsAreBoundedHoldNoPasswordAndGoWithTheConnection)
{
    Connect([](sim::RecorderSim& r) {
        sim::Reply silent; //< the recorder fetches the image and never answers
        silent.multiPart = false;
        r.replies().set("Control.Vantor.Camera-WQDV.GetImage", silent);
    });
    // Five requests more than the limit, so that the bound is really reached and passed.
    for (size_t i = 0; i < TarselBackground::kMaxPendingImages + 5; ++i)
        controller->ControlVantorCameraWQDVGetImage(unit->m_vantorGuid, u"10.0.0.2", u"admin", u"s3cret", u"60003",
                                                    u"dev7");
    EXPECT_EQ(controller->GetPendingImageCount(), TarselBackground::kMaxPendingImages);
    // The image of the last request goes to the windows as the maker's kind; the record carries
    // the device id where the password would be, never the password.
    Sent();
    const GUID last = controller->ControlVantorCameraWQDVGetImage(unit->m_vantorGuid, u"10.0.0.2", u"admin",
                                                                  u"s3cret", u"60003", u"dev7");
    char image[] = "img";
    Capture<WQDVGetImageTag> delivered(*controller, wm_BK_MSG_WQDV_GETIMAGE);
    // The image is given straight to the controller under the last transaction. Its length of 3
    // leaves out the terminating zero of the array. That this record is found shows that the
    // newest request is kept when the limit is passed.
    controller->ProcessInputData(*unit, last, image, 3);
    controller->ProcessInputData(*unit, last, image, 3); //< a second block finds no record
    ASSERT_EQ(delivered.seen.size(), 1u);
    EXPECT_EQ(delivered.seen[0].address, u"10.0.0.2");
    // The arguments land in fields of other names: the port text 60003 is in cameraId, the login
    // admin is in port, and loginId stays empty. Readers of this record must go by this layout.
    EXPECT_EQ(delivered.seen[0].cameraId, u"60003");
    EXPECT_EQ(delivered.seen[0].port, u"admin");
    EXPECT_TRUE(delivered.seen[0].loginId.IsEmpty());
    EXPECT_EQ(delivered.seen[0].password, u"dev7");
    EXPECT_EQ(delivered.seen[0].data, image);
    // The Sent() call above has waited for the requests of the loop, so their payloads are here to
    // be searched for the clear password.
    for (const auto& request : recorder->broker().received())
        EXPECT_EQ(request.payload.find("s3cret"), std::string::npos) << "the server password leaves as its digest";

    unit->StopService();
    // The disconnect is reported by a direct call, and it is this that must drop the records still
    // waiting, since their replies can no longer come.
    controller->OnVantorDisconnected(*unit);
    EXPECT_EQ(controller->GetPendingImageCount(), 0u);
}

using AutoFindReplyTest = CameraTest;

// A reply nests channels inside servers, while the list for the windows is flat: the attributes of
// a server are repeated in the record of each of its channels.
TEST_F(AutoFindReplyTest, TheMakersServersGiveOneRecordPerChannel)
{
    CVantorUnit& offline = OfflineUnit();
    Capture<WQDVAutoFindList> lists(*controller, wm_BK_MSG_WQDV_AUTOFIND);
    // An arbitrary id; the list has to carry it back unchanged.
    const GUID txn{7, 7, 7, {7}};
    Deliver(offline, Body("Control.Vantor.Camera-WQDV.AutoFind", "reply", "success",
                          "<wq:server name='A' svr_ip_addr='10.0.0.1' stream_port='1' message_port='2' mac='m1'>"
                          " <wq:channel id='1' model='M' mac='c1'/> <wq:channel id='2' model='M' mac='c2'/>"
                          " <wq:channel id='3' model='N' mac='c3'/> </wq:server>"
                          "<wq:server name='B' svr_ip_addr='10.0.0.2' stream_port='3' message_port='4' mac='m2'>"
                          "<wq:channel id='1' model='P' mac='c4'/><wq:note/><wq:channel id='2' model='P' mac='c5'/>"
                          "</wq:server><wq:server name='C'/>"),
            txn);
    ASSERT_EQ(lists.seen.size(), 1u);
    const WQDVAutoFindList& list = lists.seen[0];
    EXPECT_EQ(list.guid, txn);
    // Three channels of A and two of B; text between them and other children add nothing.
    ASSERT_EQ(list.items.size(), 5u);
    // Records keep the order of the reply, so index 2 is the third channel of A and index 4 the
    // second of B. Server C has no channel and gives no record.
    EXPECT_EQ(list.items[2].name, u"A");
    EXPECT_EQ(list.items[2].channelId, u"3");
    EXPECT_EQ(list.items[2].model, u"N");
    EXPECT_EQ(list.items[2].channelMac, u"c3");
    EXPECT_EQ(list.items[4].svrIpAddr, u"10.0.0.2");
    EXPECT_EQ(list.items[4].streamPort, u"3");
    EXPECT_EQ(list.items[4].messagePort, u"4");
    EXPECT_EQ(list.items[4].serverMac, u"m2");
    EXPECT_EQ(list.items[4].channelMac, u"c5");
    EXPECT_TRUE(list.items[4].spare.IsEmpty());
}

// One reply text is delivered under several camera kinds to show that the kind in the message name
// decides on the filter and the ports.
TEST_F(AutoFindReplyTest, CameraKindsFilterByVendorAndFixTheirPorts)
{
    CVantorUnit& offline = OfflineUnit();
    // Lists the first model with its control type on the unit. The last reply below names another
    // control type for that model, and the listed one must win.
    ConfigCameraDevice halden;
    halden.vendorModel = u"Halden:H2";
    halden.controlType = u"Halden2";
    offline.m_supportedDevices.push_back(halden);
    Capture<GenericAutoFindList> sony(*controller, wm_BK_MSG_SONY_AUTOFIND);
    Capture<GenericAutoFindList> aasset(*controller, wm_BK_MSG_AASSET_AUTOFIND);
    Capture<GenericAutoFindList> pelco(*controller, wm_BK_MSG_PELCO_AUTOFIND);
    Capture<GenericAutoFindList> axis(*controller, wm_BK_MSG_AXIS_AUTOFIND);
    Capture<GenericAutoFindList> haldens(*controller, wm_BK_MSG_HALDEN_AUTOFIND);
    // Two cameras of different vendors, both with ports that are not the usual ones, so that
    // filtering and port replacement each show.
    const std::string two = "<wq:camera ip_addr='10.0.0.5' vmodel='Sony:SNC-1' cam_id='1' http_port='8080' "
                            "rtsp_port='5554'/><wq:camera ip_addr='10.0.0.6' vmodel='Pelco:IX' cam_id='2' "
                            "http_port='8080' rtsp_port='5554'/>";
    Deliver(offline, Body("Control.Vantor.Camera-Sony.AutoFind", "reply", "success", two));
    // The mixed case of the kind in this name must still find its handler.
    Deliver(offline, Body("Control.Vantor.Camera-aAsSeT.AutoFind", "reply", "success", two));
    Deliver(offline, Body("Control.Vantor.Camera-Pelco.AutoFind", "reply", "success", two));
    // A success without cameras still sends a list, an empty one, so the windows learn that the
    // search has ended.
    Deliver(offline, Body("Control.Vantor.Camera-Axis.AutoFind", "reply", "success", ""));
    Deliver(offline, Body("Control.Vantor.Camera-Halden.AutoFind", "reply", "success",
                          "<wq:camera vmodel='Halden:H2' control_type='x'/><wq:camera vmodel='Halden:H7'/>"));
    ASSERT_EQ(sony.seen.size(), 1u);
    ASSERT_EQ(sony.seen[0].items.size(), 1u);
    // The reply gave cam_id 1 for this camera, yet this kind leaves the field empty, while it
    // keeps the port 8080.
    EXPECT_TRUE(sony.seen[0].items[0].camId.IsEmpty());
    EXPECT_EQ(sony.seen[0].items[0].httpPort, u"8080");
    ASSERT_EQ(aasset.seen.size(), 1u);
    // This kind does not filter: both vendors stay in the list.
    EXPECT_EQ(aasset.seen[0].items.size(), 2u);
    ASSERT_EQ(pelco.seen[0].items.size(), 1u);
    // For this kind the ports in the reply are ignored: 8080 becomes 80 and 5554 becomes 554.
    EXPECT_EQ(pelco.seen[0].items[0].httpPort, u"80");
    EXPECT_EQ(pelco.seen[0].items[0].rtspPort, u"554");
    ASSERT_EQ(axis.seen.size(), 1u);
    EXPECT_TRUE(axis.seen[0].items.empty());
    ASSERT_EQ(haldens.seen[0].items.size(), 2u);
    EXPECT_EQ(haldens.seen[0].items[0].controlType, u"Halden2");
    // The second model is not listed on the unit and its element names no control type, so the
    // field stays empty instead of the camera being dropped.
    EXPECT_TRUE(haldens.seen[0].items[1].controlType.IsEmpty());
}

} // namespace
} // namespace wq::test
