// The recorder element: reading a system-basic reply, the update body as golden text, clones and
// comparisons.

#include "TarselKernel/elements/CEleVantor.h"

#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::U8;

// Checks the recorder element against one system-basic reply, which the three tests share as
// input. The first test reads the reply and then feeds in a poorer text and a broken one, to
// separate what a read replaces, clears or keeps. The second compares the written update with
// golden text, once for a new element and once after reading this reply. The third clones the
// filled element, changes the copy step by step to find what the comparison notices, and then
// resets the source. Each test builds its own recorder, so they can run in any order.
constexpr char16_t kReply[] =
    u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='urn:x'><wq:global>"
    u"<wq:vantor_basic name='Lab &amp; Co' config_id='7' manual_rec_period='30' sync_dev_setting='Y'>"
    u"<wq:address_setting streaming_port=' 8000x' msgbroker_port='60003' rec_request_port='-5' wqsp2_port='9000' "
    u"streaming_data_max_port='30000' streaming_data_min_port='20000'/>"
    u"<wq:product name='Vantor' vendor='Orvalis' version='3.1' branch_name='main'/>"
    u"<wq:netdev_setting name='eth0' ip_addr='10.0.0.9' type='LAN'/>"
    u"<wq:NetDev_Setting name='eth1'/>"
    u"<wq:eth_function pelion='Y' ipcam='N' sdk='Y'/>"
    u"<wq:ptz_log enabled='Y' interval='60'/>"
    u"</wq:vantor_basic>"
    u"<wq:ntp_server_list><wq:ntp_server address='pool.example' default='Y'/><wq:ntp_server address=''/>"
    u"<wq:Ntp_Server address='time.example' default='N'/><wq:other address='x'/></wq:ntp_server_list>"
    u"<wq:network_quality selected='high'><wq:level id='low' name='Low'/><wq:level name='no id'/>"
    u"<wq:level id='high' name='High'/></wq:network_quality>"
    u"<wq:prerecording_profile><wq:level id='1' pre_rec_ffr='5' pre_rec_lfr='2' display_pre_rec='5 s'/>"
    u"<wq:level pre_rec_ffr='9'/></wq:prerecording_profile>"
    u"<wq:postrecording_profile><wq:level id='2' post_rec='10' display_post_rec='10 s'/></wq:postrecording_profile>"
    u"</wq:global></wq:msgbody>";

TEST(EleVantor, ReadsTheSystemBasicReply)
{
    CEleVantor recorder(nullptr);
    recorder.address = u"10.0.0.9";
    // This reply's eth_function has no mirror attribute. The old value is planted here to show
    // that reading overwrites it with empty text instead of leaving it.
    recorder.network_functions[u"mirror"] = u"old";
    recorder.UpdatePartialXML(kReply);

    EXPECT_EQ(recorder.GetName(), u"Lab & Co");
    EXPECT_EQ(recorder.config_id, u"7");
    EXPECT_EQ(recorder.manual_rec_period, u"30");
    EXPECT_EQ(recorder.sync_dev_setting, u"Y");
    EXPECT_EQ(recorder.streaming_port, 8000); // leading blank, stops at the letter
    EXPECT_EQ(recorder.msgbroker_port, 60003);
    EXPECT_EQ(recorder.rec_request_port, -5);
    EXPECT_EQ(recorder.wqsp2_port, 9000);
    EXPECT_EQ(recorder.streaming_data_max_port, u"30000");
    EXPECT_EQ(recorder.product.branch_name, u"main");
    // The second device element is spelt NetDev_Setting and still counts, so element names are
    // matched without regard to case.
    ASSERT_EQ(recorder.network_devices.size(), 2u);
    EXPECT_EQ(recorder.network_devices[0].ip_addr, u"10.0.0.9");
    EXPECT_EQ(recorder.network_devices[1].name, u"eth1");
    EXPECT_EQ(recorder.network_functions[u"pelion"], u"Y");
    EXPECT_EQ(recorder.network_functions[u"mirror"], u""); // a missing attribute sets the empty text
    EXPECT_EQ(recorder.ptz_log_interval, u"60");
    // Four children give two servers: the entry with an empty address is skipped, wq:other is
    // ignored, and Ntp_Server is accepted despite its capitals.
    ASSERT_EQ(recorder.ntp_servers.size(), 2u);
    EXPECT_EQ(recorder.ntp_servers[1].address, u"time.example");
    EXPECT_EQ(recorder.selected, u"high");
    // Three level elements give two entries, because the one without an id is dropped. The same
    // rule leaves one of the two prerecording levels.
    ASSERT_EQ(recorder.network_quality.size(), 2u);
    ASSERT_EQ(recorder.prerecording.size(), 1u);
    EXPECT_EQ(recorder.prerecording[0].display_pre_rec, u"5 s");
    ASSERT_EQ(recorder.postrecording.size(), 1u);
    EXPECT_EQ(recorder.address, u"10.0.0.9");

    // A reply without these parts: the lists are emptied, the devices and step 1 stay.
    recorder.UpdatePartialXML(u"<wq:msgbody xmlns:wq='urn:x'><wq:vantor_basic name='B'><wq:address_setting/>"
                              u"</wq:vantor_basic></wq:msgbody>");
    EXPECT_EQ(recorder.network_devices.size(), 2u);
    // The port was 9000. The second reply does contain address_setting but without this attribute,
    // so the number falls to 0 instead of keeping its earlier value.
    EXPECT_EQ(recorder.wqsp2_port, 0);
    EXPECT_TRUE(recorder.ntp_servers.empty() && recorder.network_quality.empty() && recorder.prerecording.empty() &&
                recorder.postrecording.empty());
    recorder.UpdatePartialXML(u"<not xml");
    // Text that does not parse leaves the name from the last good reply in place.
    EXPECT_EQ(recorder.GetName(), u"B");
}

TEST(EleVantor, WritesTheSystemBasicUpdate)
{
    CEleVantor fresh(nullptr);
    // On a new element the ports are written as 0 and unset texts as empty attributes, while the
    // list elements appear with no children. There is no eth_function part as long as no network
    // function has been read. The comparison is byte for byte, so the blank in "wqsp2_port ="
    // belongs to the expected output.
    EXPECT_EQ(U8(fresh.GetXML()),
              "<wq:vantor_basic config_id='' manual_rec_period='' name='' sync_dev_setting=''>"
              "<wq:network_quality selected=''></wq:network_quality>"
              "<wq:prerecording_profile></wq:prerecording_profile><wq:postrecording_profile></wq:postrecording_profile>"
              "<wq:address_setting wqsp2_port ='0' streaming_port='0' msgbroker_port='0' rec_request_port='0' "
              "streaming_data_max_port='' streaming_data_min_port=''/>"
              "<wq:ptz_log enabled='' interval='' /></wq:vantor_basic><wq:ntp_server_list></wq:ntp_server_list>");

    CEleVantor recorder(nullptr);
    recorder.UpdatePartialXML(kReply);
    // The new name holds characters with a meaning in XML, so the golden text below also covers
    // escaping: they must come out as decimal references, such as &#60; for the less-than sign.
    recorder.SetName(u"Lab <1> 'east'");
    // Only part of what was read goes back: the product and the network devices are not written.
    // Entries dropped while reading stay absent, so two levels and two time servers appear. The
    // functions follow a line break and a tab, and mirror is written as empty although the reply
    // never named it.
    EXPECT_EQ(U8(recorder.GetXML()),
              "<wq:vantor_basic config_id='7' manual_rec_period='30' name='Lab &#60;1&#62; &#39;east&#39;' "
              "sync_dev_setting='Y'>"
              "<wq:network_quality selected='high'><wq:level id='low' name='Low'/><wq:level id='high' name='High'/>"
              "</wq:network_quality>"
              "<wq:prerecording_profile><wq:level id='1' pre_rec_ffr='5' pre_rec_lfr='2' display_pre_rec='5 s'/>"
              "</wq:prerecording_profile>"
              "<wq:postrecording_profile><wq:level id='2' post_rec='10' display_post_rec='10 s'/>"
              "</wq:postrecording_profile>"
              "<wq:address_setting wqsp2_port ='9000' streaming_port='8000' msgbroker_port='60003' "
              "rec_request_port='-5' streaming_data_max_port='30000' streaming_data_min_port='20000'/>"
              "\r\n\t<wq:eth_function  pelion='Y' ipcam='N' mirror='' sdk='Y' />"
              "<wq:ptz_log enabled='Y' interval='60' /></wq:vantor_basic>"
              "<wq:ntp_server_list><wq:ntp_server address='pool.example' default='Y'/>"
              "<wq:ntp_server address='time.example' default='N'/></wq:ntp_server_list>");
}

TEST(EleVantor, ResetCloneAndComparison)
{
    CEleVantor recorder(nullptr);
    recorder.UpdatePartialXML(kReply);
    // These three fields are not taken from the reply, so they are set by hand to give the clone,
    // the comparison and the reset something to work on.
    recorder.address = u"10.0.0.9";
    recorder.passwd = u"secret";
    recorder.rc_config_id = u"rc";

    auto copy = CElementBase::CloneAs(recorder);
    ASSERT_NE(copy, nullptr);
    // A clone keeps the GUID of its source, so a GUID alone cannot tell the two objects apart.
    EXPECT_EQ(copy->GetGuid(), recorder.GetGuid());
    EXPECT_EQ(copy->GetXML(), recorder.GetXML());
    EXPECT_EQ(copy->address, u"10.0.0.9");
    EXPECT_EQ(copy->network_devices.size(), 2u);
    EXPECT_TRUE(recorder.IsSameData(copy.get()));

    // Four differences are made at once and the result must still be equal: product version,
    // configuration id and device list do not count, and the name differs only in case.
    copy->product.version = u"9";
    copy->config_id = u"8";
    copy->network_devices.clear();
    copy->SetName(u"LAB & CO");
    EXPECT_TRUE(recorder.IsSameData(copy.get())); // not compared, or compared without case
    // Unlike the name, the selected quality is compared with case, so "HIGH" against "high" is a
    // difference.
    copy->selected = u"HIGH";
    EXPECT_FALSE(recorder.IsSameData(copy.get()));
    // Each field is put back before the next one is changed, so that every failed comparison has a
    // single cause.
    copy->selected = recorder.selected;
    copy->passwd = u"Secret";
    EXPECT_FALSE(recorder.IsSameData(copy.get()));
    copy->passwd = recorder.passwd;
    copy->rc_config_id = u"other";
    EXPECT_FALSE(recorder.IsSameData(copy.get()));
    test::TestChannel notARecorder;
    // An element of another type is accepted as an argument and simply compares as different.
    EXPECT_FALSE(recorder.IsSameData(&notARecorder));

    // A reset is partial: address, both streaming data port limits and name survive, while the
    // wqsp2 port, password, devices and functions are cleared. Code that reuses a reset recorder
    // must not expect the kept fields to be blank.
    recorder.ResetData();
    EXPECT_EQ(recorder.address, u"10.0.0.9");
    EXPECT_EQ(recorder.streaming_data_max_port, u"30000");
    EXPECT_EQ(recorder.streaming_data_min_port, u"20000");
    EXPECT_EQ(recorder.GetName(), u"Lab & Co");
    EXPECT_EQ(recorder.wqsp2_port, 0);
    EXPECT_TRUE(recorder.passwd.IsEmpty());
    EXPECT_TRUE(recorder.network_devices.empty());
    EXPECT_TRUE(recorder.network_functions.IsEmpty());
}

} // namespace
} // namespace wq
