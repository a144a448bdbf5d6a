// The volume page's texts and usage bar without a window: sizes, shares, recorded spans, the
// summary, the segments of a volume with and without disks and their widths in the bar.

#include "Pelion/settings/pages/VolumeRules.h"
#include "TarselKernel/elements/CEleVolume.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace pelion::settings::volumes {
namespace {

// Each size goes in as the decimal string the recorder would hold. The divisor is 1024 per step:
// 1536 / 1024 gives 1.50 KB and 1572864 / 1048576 gives 1.50 MB. Text that is no number counts as
// zero.
TEST(VolumeRulesTest, SizesSharesAndDiskNames)
{
    for (const auto& [bytes, text] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"0", u"0.00 Bytes"},
             {u"1024", u"1024.00 Bytes"}, //< exactly 1024 stays in bytes
             {u"1536", u"1.50 KB"},
             {u"1572864", u"1.50 MB"},
             {u"3221225472", u"3.00 GB"},
             {u"5497558138880", u"5120.00 GB"}, //< larger sizes stay in GB
             {u"junk", u"0.00 Bytes"},
         })
        EXPECT_EQ(UsedSizeText(bytes), CString(text)) << CString(bytes).ToUtf8();
    // 512 of 2048 is a quarter. A total of 0 gives a zero share, so the caller need not guard the
    // division.
    EXPECT_EQ(ShareText(u"512", 2048), CString(u"25.00 %"));
    EXPECT_EQ(ShareText(u"512", 0), CString(u"0.00 %"));
    // The name is what follows the last backslash: the whole path when there is none, nothing when
    // the path ends in one.
    EXPECT_EQ(DiskName(u"D:\\store\\hd1"), CString(u"hd1"));
    EXPECT_EQ(DiskName(u"hd2"), CString(u"hd2"));
    EXPECT_EQ(DiskName(u"D:\\store\\"), CString(u""));
}

TEST(VolumeRulesTest, RecordedSpansAreLocalAndUnreadableOrOldTimesShowNA)
{
    // The value is copied into a string at once, since setenv may invalidate the pointer that
    // getenv returned.
    const char* saved = std::getenv("TZ");
    const std::string zone = saved != nullptr ? saved : "";
    // In a POSIX zone string the sign is reversed: CST-8 lies eight hours east of UTC. So 16:30:05
    // on the 4th becomes 00:30:05 on the 5th. The C library takes up the new zone with tzset.
    setenv("TZ", "CST-8", 1);
    tzset();
    EXPECT_EQ(RecordedSpanText(u"2027-03-04 16:30:05", u"2027-03-05 01:00:00"),
              CString(u"2027/03/05 00:30:05 - 2027/03/05 09:00:00"));
    // The two ends are judged separately: a start too old to show does not hide a good end.
    EXPECT_EQ(RecordedSpanText(u"1990-06-01 00:00:00", u"2027-03-05 01:00:00"), CString(u"N/A - 2027/03/05 09:00:00"));
    EXPECT_EQ(RecordedSpanText(u"", u"later"), CString(u"N/A - N/A"));
    // The zone belongs to the whole process, so it is put back for the tests that run after this
    // one.
    if (zone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", zone.c_str(), 1);
    tzset();
}

TEST(VolumeRulesTest, SegmentsSummaryAndTheirPlacesInTheBar)
{
    // No disks: all of the bar is "Other", the total 0.00.
    const std::vector<UsageSegment> none = UsageSegments(0, VolumeTotals{});
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[0].percentage, 0.0f);
    EXPECT_EQ(none[1].percentage, 0.0f);
    EXPECT_EQ(none[2].percentage, 100.0f);
    EXPECT_EQ(LegendText(none[2]), CString(u"Other ( 0.00 GB - 100.00% )"));
    EXPECT_EQ(SummaryText(true, u"normal", 0), CString(u"(normal / 0.00 GB)"));
    // 3 << 29 is three halves of 1 << 30, hence 1.50 GB.
    EXPECT_EQ(SummaryText(false, u"normal", 3LL << 29), CString(u"disable(-normal / 1.50 GB)"));

    // 10 GB, 8 recordable, 6 free, 1 used by channels.
    constexpr long long kGB = 1LL << 30;
    // Shares are of the total: 1 of 10 used, 6 of 10 free, and "Other" is the 10 - 8 that cannot
    // be recorded on. They add up to 90 %, so segments need not fill the bar.
    const std::vector<UsageSegment> some = UsageSegments(kGB, VolumeTotals{10 * kGB, 8 * kGB, 6 * kGB});
    EXPECT_EQ(some[0].size, CString(u"1.00 GB"));
    EXPECT_FLOAT_EQ(some[0].percentage, 10.0f);
    EXPECT_FLOAT_EQ(some[1].percentage, 60.0f);
    EXPECT_FLOAT_EQ(some[2].percentage, 20.0f);
    EXPECT_EQ(some[0].colour, RGB(0, 0, 255));
    EXPECT_EQ(some[1].colour, RGB(255, 0, 255));
    // The bar is inset by 6 at the left and right and 4 at the top, and is 30 high whatever the
    // height of the area.
    const CRect bar = UsageBar(CRect(10, 100, 516, 200));
    EXPECT_EQ(bar, CRect(16, 104, 510, 134));
    // The bar is 494 wide: 10 % is 49.4, cut to 49, so the first part ends at 16 + 49 = 65. 60 %
    // is 296.4, cut to 296. Each part starts where the one before ends, without a gap.
    const std::vector<CRect> parts = SegmentRects(bar, some);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], CRect(16, 104, 65, 134)); //< 10 % of 494, truncated
    EXPECT_EQ(parts[1].left, 65);
    EXPECT_EQ(parts[1].Width(), 296);
    EXPECT_EQ(parts[2].left, parts[1].right);

    // The sums of a volume's disks; a bad figure counts nothing.
    wq::CEleVolume volume(nullptr);
    // The second disk has a good total but an unreadable recordable size and a negative free size.
    // Each figure is judged by itself, so its total still counts (2 GB in all) while the other two
    // sums stay those of the first disk.
    for (const auto& [total, recordable, free] : {std::tuple{u"1073741824", u"858993459", u"429496729"},
                                                  std::tuple{u"1073741824", u"x", u"-5"}}) {
        auto disk = std::make_shared<wq::CEleVolmeRepository>(nullptr);
        disk->total_space = total;
        disk->rec_total_space = recordable;
        disk->rec_free_space = free;
        volume.repositories.push_back(disk);
    }
    const VolumeTotals totals = TotalsOf(volume);
    EXPECT_EQ(totals.total, 2 * kGB);
    EXPECT_EQ(totals.recordable, 858993459);
    EXPECT_EQ(totals.free, 429496729);
}

} // namespace
} // namespace pelion::settings::volumes
