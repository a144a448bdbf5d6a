/*
 * Expands compact constant rows into nested maps of what a camera model can stream, and answers
 * lookups on them. The model text picks a kind, the kind picks the rows and the GOV rule, and the
 * builder stores one bit-rate list per size and frame rate. The lookups return references into the
 * caller's table, or to a static empty map, so the table must outlive them. Stream numbers count
 * from 1 in the rows and the dump, but from 0 in the lookups.
 */
#include "Pelion/settings/camera/video/PelcoCapabilities.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"

#include <charconv>
#include <span>
#include <string>

namespace pelion::settings::video {

namespace {

/** One row of a built-in table: the sizes (one or several with identical entries), a group of
 *  their frame rates and the bit-rate list stored under each of them. */
struct PelcoCapabilityRow {
    const char16_t* format;
    // The builder stores the row at index stream - 1, so 0 must not appear here.
    int stream; //< 1 or 2
    const char16_t* codec;
    const char16_t* sizes;
    const char16_t* rates;
    const char16_t* bitRates;
};

// Rows that differ only in rates fill the same size. JPEG at 1600x1200 needs two, since 1 fps has
// a list from 3072 down and the faster rates start at 8192. A rate repeated for one size would
// keep the list of the later row.
constexpr PelcoCapabilityRow kPelcoIxe30Rows[] = {
    {u"h264", 1, u"h264", u"1600x1200", u"1,2,2.5,3,4,5,6", u"2048,1536,1024,768,512"},
    {u"h264", 1, u"h264", u"1920x1080", u"1,2,2.5,3,4,5", u"2048,1536,1024,768,512"},
    {u"h264", 1, u"h264", u"2048x1536", u"1,2,2.5,3", u"2048,1536,1024,768,512"},
    {u"jpeg", 1, u"jpeg", u"1600x1200", u"1", u"3072,2048,1536,1024"},
    {u"jpeg", 1, u"jpeg", u"1600x1200", u"2,2.5,3,4,5,7.5,8,10,12,12.5,15", u"8192,6144,4096,3072,2048,1536"},
    {u"jpeg", 1, u"jpeg", u"1920x1080", u"1", u"4096,3072,2048,1536,1024"},
    {u"jpeg", 1, u"jpeg", u"1920x1080", u"2,2.5,3,4,5,7.5,8,10,12,12.5,15", u"8192,6144,4096,3072,2048,1536"},
    {u"jpeg", 1, u"jpeg", u"2048x1536", u"1", u"6144,4096,3072,2048,1536,1024"},
    {u"jpeg", 1, u"jpeg", u"2048x1536", u"2,2.5,3,4,5,6,7.5,8,10,12", u"8192,6144,4096,3072,2048,1536"},
    {u"jpeg-h264", 1, u"h264", u"1920x1080", u"1,2,2.5,3,4,5", u"2048,1536,1024,768,512"},
    {u"jpeg-h264", 1, u"h264", u"2048x1536", u"3", u"2048,1536,1024,768,512"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x720", u"1", u"1536,1024,768,512,256"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x720", u"2", u"3072,2048,1536,1024"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x720", u"2.5,3", u"4096,3072,2048,1536,1024"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x720", u"4", u"6144,4096,3072,2048,1536,1024"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x960", u"1", u"2048,1536,1024,768,256"},
    {u"jpeg-h264", 2, u"jpeg", u"1280x960", u"3", u"1536,1024,768,256"},
    {u"jpeg-h264", 2, u"jpeg", u"1920x1080", u"1", u"4096,3072,2048,1536,1024"},
    {u"jpeg-h264", 2, u"jpeg", u"1920x1080", u"2,2.5,3,4", u"8192,6144,4096,3072,2048,1536,1024"},
    // Only 1 fps at this size: the camera's list names no other.
    {u"jpeg-h264", 2, u"jpeg", u"800x608", u"1", u"2048,1536,1024,768,256"},
};

constexpr PelcoCapabilityRow kPelcoIxe20Rows[] = {
    {u"h264", 1, u"h264", u"1600x1200", u"1,2,2.5,3,4,5,6,7.5,8,10,12,12.5,15,20", u"5120,4096,3072,2048,1536"},
    {u"h264", 1, u"h264", u"1920x1080", u"1,2,2.5,3,4,5,6,7.5,8,10,12,12.5,15", u"4096,3072,2048,1536"},
    {u"jpeg", 1, u"jpeg", u"1600x1200,1920x1080", u"1,2,2.5,3,4,5,7.5,8,10,12,12.5,15,20",
     u"8192,6144,4096,3072,2048,1536"},
    {u"jpeg-h264", 1, u"h264", u"1600x1200", u"15", u"5120,4096,3072,2048,1536"},
    {u"jpeg-h264", 1, u"h264", u"1920x1080", u"12.5,15", u"4096,3072,2048,1536"},
    {u"jpeg-h264", 2, u"jpeg", u"1600x1200", u"1", u"6144,4096,3072,2048,1536,256"},
    {u"jpeg-h264", 2, u"jpeg", u"1920x1080", u"1,2,2.5,3,5,7.5", u"6144,4096,3072,2048,1536,256"},
};

constexpr PelcoCapabilityRow kPelcoDefaultRows[] = {
    {u"h264", 1, u"h264", u"704x480,704x576", u"1,2,2.5,3,4,5,6,7.5,8,10,12,12.5,15,20,24,25",
     u"2048,1536,1024,768,512,384,256"},
    {u"h264", 1, u"h264", u"800x608", u"1,2,2.5,3,4,5,6,7.5,8,10,12,12.5,15,20", u"2048,1536,1024,768,512,384,256"},
    {u"jpeg", 1, u"jpeg", u"640x352,640x480,640x512,704x480,704x576,800x608",
     u"1,2,2.5,3,4,5,7.5,8,10,12,12.5,15,20,24,25,30", u"8192,6144,4096,3072,2048,1536"},
    {u"mpeg4", 1, u"mpeg4", u"704x480,704x576", u"1,2,2.5,3,3.5,4,5,6,7.5,10,12,12.5,15,20,24,25",
     u"2048,1536,1024,768,512,384,256"},
    {u"jpeg-h264", 1, u"h264", u"800x608", u"10,12,12.5,15,20", u"2048,1536,1024,768,512,384,256"},
    {u"jpeg-h264", 2, u"jpeg", u"640x480,800x608", u"1,2,2.5,3,4,5,6,10,12.5,15", u"6144,4096,3072,2048,1536,256"},
    {u"mpeg4-h264", 1, u"h264", u"704x576", u"25", u"2048,1536,1024,768,512,384,256"},
    {u"mpeg4-h264", 2, u"mpeg4", u"640x512", u"1,2.5,5", u"1024,768,512,256"},
    {u"mpeg4-h264", 2, u"mpeg4", u"704x576", u"1,2.5", u"1024,768,512,256"},
    {u"jpeg-mpeg4", 1, u"jpeg", u"640x512,704x576", u"5,12.5", u"8192,6144,4096,3072,2048,1536"},
    {u"jpeg-mpeg4", 2, u"mpeg4", u"704x576", u"25", u"2048,1536,1024,768,512,384,256"},
};

/** The GOV range of an entry: JPEG has none; per model by the frame rate. */
CString PelcoGovRange(PelcoTableKind kind, const CString& codec, double fps)
{
    // Tested before the model, so JPEG entries of all kinds carry an empty range, which the dump
    // leaves out.
    if (codec == u"jpeg")
        return {};
    switch (kind) {
    case PelcoTableKind::IXE30DN:
        // The limits must stay ascending because the first match wins: 3 fps fails the 2.5 test
        // and gets 4~12, while 6 fps meets no limit and gets 4~28. Halves such as 2.5 are exact in
        // binary, so the comparison needs no tolerance.
        if (fps <= 2.5)
            return u"4~8";
        if (fps <= 3)
            return u"4~12";
        if (fps <= 4)
            return u"4~16";
        if (fps <= 5)
            return u"4~24";
        return u"4~28";
    case PelcoTableKind::IXE20DN:
        // The same ladder with other limits: 7.5 fps gives 4~36, 12.5 gives 4~60 and 20 falls
        // through to 4~96.
        if (fps <= 8)
            return u"4~36";
        if (fps <= 10)
            return u"4~48";
        if (fps <= 12)
            return u"4~56";
        if (fps <= 12.5)
            return u"4~60";
        if (fps <= 15)
            return u"4~72";
        return u"4~96";
    case PelcoTableKind::Default:
        break;
    }
    return u"4~72";
}

// The span points at arrays with static storage, so it stays valid after the return and copies no
// rows.
std::span<const PelcoCapabilityRow> PelcoRowsOf(PelcoTableKind kind)
{
    switch (kind) {
    case PelcoTableKind::IXE30DN:
        return kPelcoIxe30Rows;
    case PelcoTableKind::IXE20DN:
        return kPelcoIxe20Rows;
    case PelcoTableKind::Default:
        break;
    }
    return kPelcoDefaultRows;
}

// Null for an absent format or stream. It uses find because operator[] would insert a missing
// format and does not work on a const map.
const PelcoCodecMap* PelcoStream(const PelcoCapabilityTable& table, const CString& format, size_t stream)
{
    const auto streams = table.find(format);
    if (streams == table.end() || stream >= streams->second.size())
        return nullptr;
    return &streams->second[stream];
}

} // namespace

double PelcoNumber(const CString& text)
{
    // Not the C library's conversion: the program's locale may write its decimals otherwise.
    const std::string utf8 = text.ToUtf8();
    // from_chars does not skip blanks itself, so leading spaces are passed over here; the
    // terminating zero ends the loop on a blank text.
    const char* first = utf8.c_str();
    while (*first == ' ')
        ++first;
    double value = 0;
    // Text after the number is ignored, as only the error code is looked at. No number, a leading
    // plus sign or a value out of range ends in 0.
    if (std::from_chars(first, utf8.c_str() + utf8.size(), value).ec != std::errc())
        return 0;
    return value;
}

PelcoTableKind PelcoTableKindOf(const CString& model)
{
    if (model.CompareNoCase(u"Pelco:IXE30DN") == 0)
        return PelcoTableKind::IXE30DN;
    if (model.CompareNoCase(u"Pelco:IXE20DN") == 0)
        return PelcoTableKind::IXE20DN;
    return PelcoTableKind::Default;
}

PelcoCapabilityTable BuildPelcoCapabilityTable(PelcoTableKind kind)
{
    PelcoCapabilityTable table;
    for (const PelcoCapabilityRow& row : PelcoRowsOf(kind)) {
        std::vector<PelcoCodecMap>& streams = table[row.format];
        // Only grows, so a later row for stream 1 keeps stream 2. This must run before the
        // reference to the stream's map is taken, as resizing may move the elements.
        if (streams.size() < static_cast<size_t>(row.stream))
            streams.resize(static_cast<size_t>(row.stream));
        PelcoResolutionMap& sizes = streams[static_cast<size_t>(row.stream - 1)][row.codec];
        const std::vector<CString> bitRates = SplitList(row.bitRates);
        for (const CString& rateText : SplitList(row.rates)) {
            const double fps = PelcoNumber(rateText);
            PelcoBitRateList entries;
            // The range depends on the frame rate, so the list is made anew for each rate, though
            // the bit rates are split once per row.
            const CString gov = PelcoGovRange(kind, row.codec, fps);
            for (const CString& bitRate : bitRates)
                entries.emplace_back(bitRate, gov);
            // Each size gets its own copy: the first default row, with 2 sizes and 16 rates,
            // leaves 32 lists.
            for (const CString& size : SplitList(row.sizes))
                sizes[size][fps] = entries;
        }
    }
    return table;
}

const PelcoResolutionMap& PelcoSizes(const PelcoCapabilityTable& table, const CString& format, size_t stream,
                                     const CString& codec)
{
    // Static, so the reference returned on a miss stays valid; const, so no caller can fill it.
    static const PelcoResolutionMap none;
    const PelcoCodecMap* codecs = PelcoStream(table, format, stream);
    if (codecs == nullptr)
        return none;
    const auto sizes = codecs->find(codec);
    return sizes != codecs->end() ? sizes->second : none;
}

const PelcoFrameRateMap& PelcoFrameRates(const PelcoCapabilityTable& table, const CString& format, size_t stream,
                                         const CString& codec, const CString& size)
{
    static const PelcoFrameRateMap none;
    // A missing format, stream or codec arrives here as an empty map, so the one find below covers
    // every miss.
    const PelcoResolutionMap& sizes = PelcoSizes(table, format, stream, codec);
    const auto rates = sizes.find(size);
    return rates != sizes.end() ? rates->second : none;
}

// In a built table this is the highest stream number among the format's rows: 2 for jpeg-h264, 1
// for h264.
size_t PelcoStreamCount(const PelcoCapabilityTable& table, const CString& format)
{
    const auto streams = table.find(format);
    return streams != table.end() ? streams->second.size() : 0;
}

CString PelcoRateText(double fps)
{
    CString text;
    text.Format(u"%.1f", fps);
    return text;
}

CString DumpPelcoCapabilityTable(const PelcoCapabilityTable& table)
{
    CString dump;
    for (const auto& [format, streams] : table)
        for (size_t stream = 0; stream < streams.size(); ++stream)
            for (const auto& [codec, sizes] : streams[stream])
                for (const auto& [size, rates] : sizes) {
                    // Runs of frame rates with the same list, as the camera's documents give them.
                    for (auto run = rates.begin(); run != rates.end();) {
                        auto end = run;
                        CString rateTexts;
                        // The run's first rate equals itself, so each pass moves on by at least
                        // one and the outer loop ends. The comparison covers bit rates and GOV
                        // range together: H.264 at 1600x1200 on the IXE30DN has one bit-rate list
                        // yet gives five lines, the first with 1.0,2.0,2.5 and [4~8], because the
                        // range changes at 3, 4, 5 and 6 fps.
                        while (end != rates.end() && end->second == run->second) {
                            if (!rateTexts.IsEmpty())
                                rateTexts += u",";
                            rateTexts += PelcoRateText(end->first);
                            ++end;
                        }
                        CString bitRates;
                        for (const PelcoBitRateEntry& entry : run->second) {
                            if (!bitRates.IsEmpty())
                                bitRates += u",";
                            bitRates += entry.first;
                        }
                        CString line;
                        line.Format(u"%s %d %s %s %s : %s", format.GetString(), static_cast<int>(stream + 1),
                                    codec.GetString(), size.GetString(), rateTexts.GetString(), bitRates.GetString());
                        // The first entry speaks for the whole list, as the builder gives all bit
                        // rates of one frame rate the same range. The empty test comes first
                        // because front() needs an element.
                        if (!run->second.empty() && !run->second.front().second.IsEmpty())
                            line += u" [" + run->second.front().second + u"]";
                        dump += line + u"\n";
                        run = end;
                    }
                }
    return dump;
}

} // namespace pelion::settings::video
