/*
 * Keeps each module's resources in one process-wide store and turns their bytes, or files, into
 * bitmap, icon and cursor handles. RegisterResource fills the store; FindResourceW returns an
 * entry as a handle, through which LoadResource, LockResource and SizeofResource reach the bytes.
 * Bitmap resources then pass through DecodeDib, bitmap files through a size check, Qt's reader and
 * a cache of decoded pictures, and icons through IconFromBytes. MakeDibResource and
 * MakeIconResource work the other way and write bytes that these decoders read. The store and the
 * picture cache each have their own mutex.
 */
#include "platform/mfc/Resource.h"

#include "platform/mfc/Cursor.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/impl/GdiImpl.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

// A handle is the address of such an entry, so the entry owns the bytes and callers free nothing.
// Type and name hold keys as KeyOf makes them, with texts already in capitals.
struct HRSRC__ {
    std::variant<std::uint16_t, std::u16string> type;
    std::variant<std::uint16_t, std::u16string> name;
    std::vector<std::uint8_t> bytes;
};

namespace wq::mfc {

namespace {

// Applies to width and height alike. It also keeps size arithmetic small: the largest picture,
// 16384 × 16384 at 32 bits, has rows of 65536 bytes and 1 GiB in all, so stride times height
// cannot overflow.
constexpr int kMaxSide = 16384;

using Key = std::variant<std::uint16_t, std::u16string>;

// Makes the form in which types and names are stored and compared. A number and a text are
// different alternatives of the variant, so the number 5 never equals the text "5". The name must
// not be null here, as null would pass for the number 0; callers check first.
Key KeyOf(const WCHAR* name)
{
    if (IS_INTRESOURCE(name))
        return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(name));
    // Only a to z are folded, so "Logo" and "LOGO" give the same key while an accented letter must
    // match exactly. The text is read up to its terminating zero.
    std::u16string text(name);
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

struct Store {
    std::mutex lock;
    // std::list keeps each entry in place, so a handle stays valid while others are added
    std::map<HINSTANCE, std::list<HRSRC__>> byModule;
};

// The store is made on first use, which lets static initialisers elsewhere register resources
// whatever the order in which they run.
Store& TheStore()
{
    static Store store;
    return store;
}

// Returns the address of the entry inside the list, not a copy. The first match is the only one,
// because RegisterResource replaces an entry with the same keys instead of adding a second.
HRSRC Find(HINSTANCE module, const Key& type, const Key& name)
{
    Store& store = TheStore();
    std::lock_guard guard(store.lock);
    // Looking up with find rather than the index operator keeps a query for an unknown module from
    // adding an empty list.
    const auto found = store.byModule.find(module);
    if (found == store.byModule.end())
        return nullptr;
    for (HRSRC__& entry : found->second) {
        if (entry.type == type && entry.name == name)
            return &entry;
    }
    return nullptr;
}

// Puts the value together byte by byte, lowest first, so neither the pointer's alignment nor the
// machine's byte order matters. Each byte is widened to unsigned before the shift, since the top
// one could otherwise reach the sign bit of an int.
std::uint32_t Read32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16
        | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The counterpart of Read32: 40 is written as the bytes 28 00 00 00 in hexadecimal.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

/** The standard colour a resource uses in place of a system colour, and that colour's index. */
struct SysColourMap {
    COLORREF standard;
    int sysColour;
};
constexpr SysColourMap kSysColours[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

// Only an exact match is replaced: RGB(128, 128, 128) becomes the button shadow, RGB(127, 128,
// 128) stays. Returning at the first match keeps a system colour that equals another standard
// colour from being mapped again.
COLORREF MapSysColour(COLORREF c)
{
    for (const auto& m : kSysColours) {
        if (m.standard == c)
            return ::GetSysColor(m.sysColour);
    }
    return c;
}

/** Decodes a bitmap resource; nothing for a header, colour table or rows that do not fit the
 *  bytes, a depth or compression it does not know, or a side above the limit. */
std::optional<QImage> DecodeDib(const std::uint8_t* data, std::size_t size, bool mapSysColours)
{
    // Everything read below lies within the first 40 bytes, so this check has to come before the
    // reads.
    if (size < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    const std::uint32_t headerSize = Read32(data);
    const auto width = static_cast<std::int32_t>(Read32(data + 4));
    const auto rawHeight = static_cast<std::int32_t>(Read32(data + 8));
    const std::uint16_t planes = Read16(data + 12);
    const std::uint16_t bits = Read16(data + 14);
    const std::uint32_t compression = Read32(data + 16);
    const std::uint32_t used = Read32(data + 32);
    // A header longer than 40 bytes is accepted; its extra fields are skipped because the colour
    // table is looked for at headerSize.
    if (headerSize < 40 || headerSize > size || planes != 1 || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return std::nullopt;
    // Stays 0 for 24 and 32 bits, so their rows are read from right behind the header. For fewer
    // bits a count of 0 means a full table: 16 colours at 4 bits. A count above the full table is
    // cut down, as 300 is to 256 at 8 bits.
    std::size_t colours = 0;
    if (bits <= 8) {
        const std::size_t full = std::size_t{1} << bits;
        colours = used == 0 ? full : std::min<std::size_t>(used, full);
    }
    // Rows are padded to whole groups of 32 bits: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32
    // = 2 groups, so 8 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t tableAt = headerSize;
    const std::size_t rowsAt = tableAt + colours * 4;
    // The first comparison must stay first: it keeps size - rowsAt from wrapping around to a huge
    // number.
    if (rowsAt > size || stride * static_cast<std::size_t>(height) > size - rowsAt)
        return std::nullopt;
    std::vector<COLORREF> palette(colours);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::uint8_t* q = data + tableAt + i * 4; // blue, green, red, unused
        palette[i] = RGB(q[2], q[1], q[0]);
        if (mapSysColours)
            palette[i] = MapSysColour(palette[i]);
    }
    QImage image(width, static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        // The image is filled from the top, so a bottom-up bitmap is read from its last stored
        // row: at height 10, y = 0 takes stored row 9.
        const std::uint8_t* row = data + rowsAt + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts
                // at bit 12, which is byte 1 with shift 8 - 4 - 4 = 0, the low half.
                const unsigned shift = 8 - bits - (bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
                // A table may be shorter than the depth allows; with 10 colours at 4 bits, index
                // 12 has no entry and becomes black.
                c = index < palette.size() ? palette[index] : 0;
            } else {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                c = RGB(p[2], p[1], p[0]);
                if (mapSysColours)
                    c = MapSysColour(c);
            }
            // qRgb sets full opacity, so the fourth byte of a 32-bit pixel has no effect and the
            // premultiplied format needs no further conversion.
            out[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}

// Shared by LoadBitmapW and AfxLoadSysColorBitmap, which differ only in the colour mapping. An
// entry with no bytes is turned down by DecodeDib's size check before its pointer is used.
HBITMAP DecodeResource(HINSTANCE module, HRSRC resource, bool mapSysColours)
{
    if (!resource)
        return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(module, resource)));
    const std::optional<QImage> image = DecodeDib(bytes, ::SizeofResource(module, resource), mapSysColours);
    return image ? BitmapFromImage(*image) : nullptr;
}

QString PathOf(const WCHAR* name) { return QString::fromUtf16(name); }

/** Whether a bitmap file holds the rows its header declares, so that a few bytes cannot make the
 *  reader build a large picture. Run-length rows may leave pixels out and are left to the reader;
 *  a header it cannot read is too. */
bool HoldsItsRows(QFile& file)
{
    // Room for the 14-byte file header and a 40-byte information header. A shorter file fills only
    // part of it, which is why the count read is compared below.
    std::uint8_t h[54] = {};
    const qint64 got = file.read(reinterpret_cast<char*>(h), sizeof h);
    // The same open file goes on to the image reader, which must start at the beginning.
    file.seek(0);
    // 26 bytes are the file header plus the 12-byte core header, the least needed here. True means
    // "no objection", and the reader then decides.
    if (got < 26 || h[0] != 'B' || h[1] != 'M')
        return true;
    const std::uint32_t rowsAt = Read32(h + 10);
    const std::uint32_t headerSize = Read32(h + 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0;
    if (headerSize == 12) { // the old core header: 16-bit sizes, never compressed
        width = Read16(h + 18);
        height = Read16(h + 20);
        bits = Read16(h + 24);
    } else if (headerSize >= 40 && got >= 54) {
        const std::uint32_t compression = Read32(h + 30);
        if (compression != 0 && compression != 3 && compression != 6) // not plain or bit-field rows
            return true;
        width = static_cast<std::int32_t>(Read32(h + 18));
        height = static_cast<std::int32_t>(Read32(h + 22));
        bits = Read16(h + 28);
    } else {
        return true;
    }
    if (std::abs(width) > kMaxSide || std::abs(height) > kMaxSide)
        return true; // refused by the size check
    if (width == 0 || height == 0)
        return true;
    // Some writers leave out the last row's padding; the pixels themselves must be there.
    const std::int64_t rowBits = std::abs(width) * bits;
    const std::int64_t stride = (rowBits + 31) / 32 * 4;
    // Full strides for all rows but the last, which needs only its pixel bytes. Two rows of 3
    // pixels at 24 bits have stride 12 and 9 pixel bytes, so with rows at 54 the file needs 54 +
    // 12 + 9 = 75 bytes, not 78.
    return rowsAt + stride * (std::abs(height) - 1) + (rowBits + 7) / 8 <= file.size();
}

/**
 * The pictures of bitmap files read so far, each kept with what identifies the file's version
 * (its inode, size and change time): a program loads the same button pictures for every panel,
 * page and dialog that shows the button, and reading and decoding them again was most of what
 * making such a window cost. A file changed since is read anew. Bounded by bytes; past the bound
 * a picture is read each time, as before.
 */
class BitmapFileCache {
public:
    /** What identifies a file's version; nullopt when it cannot be looked at. */
    struct Version {
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Version&) const = default;
    };
    // Looks at the file without opening it. Anything but a regular file gives nullopt, so
    // directories and pipes are never opened by BitmapFromFile.
    static std::optional<Version> VersionOf(const QString& path)
    {
        struct stat st{};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        // Uses the status change time, which the system also moves when a program sets the
        // modification time back, so a replaced file with an old date is still noticed.
        return Version{st.st_ino, st.st_size,
                       static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }
    // A miss and an outdated entry both give a null image. The image returned shares its pixels
    // with the cached one until either is changed, so a hit does not copy them.
    QImage Find(const QString& path, const Version& version)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_pictures.find(path);
        return it != m_pictures.end() && it->second.version == version ? it->second.image : QImage();
    }
    // The old picture of the path is taken out and its bytes subtracted first, so a replacement is
    // not counted twice. If the new one does not fit it is simply not kept; other entries are not
    // evicted to make room.
    void Keep(const QString& path, const Version& version, const QImage& image)
    {
        const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
        std::lock_guard lock(m_mutex);
        if (auto it = m_pictures.find(path); it != m_pictures.end()) {
            m_bytes -= static_cast<std::size_t>(it->second.image.sizeInBytes());
            m_pictures.erase(it);
        }
        if (m_bytes + bytes > kMaxBytes)
            return;
        m_pictures.emplace(path, Picture{version, image});
        m_bytes += bytes;
    }
    static BitmapFileCache& Instance()
    {
        static BitmapFileCache cache;
        return cache;
    }

private:
    // 32 MiB of decoded pixels, not file bytes: a 1024 × 1024 picture at 32 bits takes 4 MiB, so
    // eight of them fill the cache exactly.
    static constexpr std::size_t kMaxBytes = 32u << 20;
    struct Picture {
        Version version;
        QImage image;
    };
    std::mutex m_mutex;
    std::map<QString, Picture> m_pictures;
    // The sum of sizeInBytes over m_pictures. It changes together with the map, under m_mutex.
    std::size_t m_bytes = 0;
};

/** The picture of a bitmap file as it is now; null when it cannot be read or is not one. */
QImage ReadBitmapFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !HoldsItsRows(file))
        return QImage();
    QImageReader reader(&file, "bmp");
    // Only the bmp reader is to be used, even if the content looks like another format.
    reader.setDecideFormatFromContent(false);
    // The size is asked for before read, so that an oversized picture is refused without decoding
    // its pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return QImage();
    return reader.read();
}

HBITMAP BitmapFromFile(const WCHAR* name, int cx, int cy, UINT flags)
{
    if (!*name)
        return nullptr;
    const QString path = PathOf(name);
    BitmapFileCache& cache = BitmapFileCache::Instance();
    // Taken before the file is read, so that the comparison after reading can tell whether it
    // changed in between.
    const std::optional<BitmapFileCache::Version> version = BitmapFileCache::VersionOf(path);
    if (!version)
        return nullptr;
    QImage image = cache.Find(path, *version);
    if (image.isNull()) {
        image = ReadBitmapFile(path);
        if (image.isNull())
            return nullptr;
        // Kept only when the file did not change while it was read.
        if (BitmapFileCache::VersionOf(path) == version)
            cache.Keep(path, *version, image);
    }
    // Scaling comes after caching, so one cached picture serves every requested size. If either
    // side is 0 or less, or LR_DEFAULTSIZE is given, the file's own size is kept.
    if (cx > 0 && cy > 0 && !(flags & LR_DEFAULTSIZE))
        image = image.scaled(cx, cy);
    return BitmapFromImage(image);
}

// An icon picture's side is one byte in the directory (0 meaning 256).
constexpr int kMaxIconSide = 256;
constexpr std::size_t kMaxIconBytes = 4 * 1024 * 1024;
// Pictures after the 64th are ignored when reading, and MakeIconResource refuses to write more.
constexpr int kMaxIconPictures = 64;

/** The picture of an icon file's bytes nearest the size asked for (see LoadImageW). */
HICON IconFromBytes(const std::uint8_t* data, std::size_t size, int cx, int cy, UINT flags)
{
    // The directory starts with three 16-bit values: 0, the kind (1 for icons) and the picture
    // count, hence at least 6 bytes.
    if (!data || size < 6 || size > kMaxIconBytes || Read16(data) != 0 || Read16(data + 2) != 1)
        return nullptr;
    // The reader uses the buffer and the buffer uses this array, so they are declared in this
    // order and destroyed in reverse.
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setDecideFormatFromContent(false);
    const int count = std::min(reader.imageCount(), kMaxIconPictures);
    std::vector<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        // The reader already stands at the first picture, so only later ones need a jump.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage picture = reader.read();
        // An unreadable or oversized picture is passed over, and the icon still loads from the
        // others.
        if (picture.isNull() || picture.width() > kMaxIconSide || picture.height() > kMaxIconSide)
            continue;
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty())
        return nullptr;
    QSize wanted(cx, cy);
    // One missing side is enough to ignore both. The fallback without LR_DEFAULTSIZE is the first
    // picture that could be used, which need not be the first in the directory.
    if (cx <= 0 || cy <= 0) {
        const int side = ::GetSystemMetrics(SM_CXICON);
        wanted = (flags & LR_DEFAULTSIZE) ? QSize(side, side) : pictures.front().size();
    }
    const QImage* best = nullptr;
    for (const QImage& p : pictures) {
        if (p.size() == wanted) {
            best = &p;
            break;
        }
        const bool larger = p.width() >= wanted.width() && p.height() >= wanted.height();
        const bool bestLarger = best && best->width() >= wanted.width() && best->height() >= wanted.height();
        // The first picture is taken provisionally. One that covers the wanted size beats one that
        // does not; among covering ones the narrowest wins, among the rest the widest. For 32 × 32
        // with 16, 64 and 48 on offer, the choice goes from 16 to 64 to 48.
        if (!best || (larger && (!bestLarger || p.width() < best->width()))
            || (!larger && !bestLarger && p.width() > best->width()))
            best = &p;
    }
    QImage chosen = best->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Smooth scaling mixes neighbouring pixels; with premultiplied colours, fully transparent ones
    // add no colour to the edges.
    if (chosen.size() != wanted)
        chosen = chosen.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return detail::NewIcon(std::move(chosen));
}

} // namespace

// The picture blocks are built first because the directory, which precedes them in the result,
// needs their lengths and offsets. One unsuitable picture makes the whole result empty.
std::vector<std::uint8_t> MakeIconResource(const std::vector<IconPicture>& pictures)
{
    if (pictures.empty() || pictures.size() > static_cast<std::size_t>(kMaxIconPictures))
        return {};
    std::vector<std::vector<std::uint8_t>> images;
    for (const IconPicture& p : pictures) {
        if (p.width <= 0 || p.height <= 0 || p.width > kMaxIconSide || p.height > kMaxIconSide
            || p.argb.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
            return {};
        // The picture is stored as a bitmap of twice its height: the colours bottom-up, then the
        // mask (1 bit per pixel, set where the picture is transparent), also bottom-up.
        const std::size_t maskStride = ((static_cast<std::size_t>(p.width) + 31) / 32) * 4;
        std::vector<std::uint8_t> image;
        Put32(image, 40);
        Put32(image, static_cast<std::uint32_t>(p.width));
        Put32(image, static_cast<std::uint32_t>(2 * p.height));
        Put16(image, 1);
        Put16(image, 32);
        Put32(image, 0);
        // Colour rows and mask rows together, without the header. For 16 × 16 that is (64 + 4) ×
        // 16 = 1088 bytes, which makes the block 1128 bytes long.
        Put32(image, static_cast<std::uint32_t>((4 * static_cast<std::size_t>(p.width) + maskStride) * static_cast<std::size_t>(p.height)));
        for (int i = 0; i < 4; ++i)
            Put32(image, 0);
        for (int y = p.height - 1; y >= 0; --y) {
            for (int x = 0; x < p.width; ++x) {
                const std::uint32_t v = p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
                Put32(image, v); // little-endian 0xAARRGGBB is blue, green, red, alpha
            }
        }
        for (int y = p.height - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(maskStride, 0);
            for (int x = 0; x < p.width; ++x) {
                // Only an alpha of exactly 0 sets the mask bit; partly transparent pixels rely on
                // their alpha value. Pixel 10 is bit 0x20 of byte 1.
                if ((p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] >> 24) == 0)
                    row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            image.insert(image.end(), row.begin(), row.end());
        }
        images.push_back(std::move(image));
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // an icon, not a cursor
    Put16(out, static_cast<std::uint16_t>(images.size()));
    // The first picture follows the 6-byte start and the 16-byte entries. With two pictures it
    // begins at 38, and if it is 1128 bytes long the second begins at 1166.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].width & 0xFF)); // 256 is written 0
        out.push_back(static_cast<std::uint8_t>(pictures[i].height & 0xFF));
        out.push_back(0); // no colour table
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    // The blocks must follow in the order of the directory entries, or the offsets written above
    // would point to the wrong pictures.
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A null module is ignored here, whereas FindResourceW takes it for the program. The byte content
// is not checked; malformed data shows up only when it is decoded.
void RegisterResource(HINSTANCE module, const WCHAR* type, const WCHAR* name, std::vector<std::uint8_t> bytes)
{
    if (!module || !type || !name)
        return;
    const Key typeKey = KeyOf(type);
    const Key nameKey = KeyOf(name);
    Store& store = TheStore();
    std::lock_guard guard(store.lock);
    auto& list = store.byModule[module];
    for (HRSRC__& entry : list) {
        if (entry.type == typeKey && entry.name == nameKey) {
            // The entry stays and only its bytes are exchanged, so handles found earlier remain
            // valid and lead to the new content. A pointer obtained from LoadResource before this
            // has to be fetched again.
            entry.bytes = std::move(bytes);
            return;
        }
    }
    list.push_back(HRSRC__{typeKey, nameKey, std::move(bytes)});
}

std::vector<std::uint8_t> MakeDibResource(int width, int height, int bitsPerPixel,
    const std::vector<COLORREF>& palette, const std::vector<std::uint32_t>& pixels)
{
    const bool indexed = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    // An indexed bitmap needs at least one colour and at most what its depth can number, such as
    // 16 at 4 bits. For 24 and 32 bits the palette is ignored.
    if ((!indexed && bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || height <= 0 || width > kMaxSide
        || height > kMaxSide || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
        || (indexed && (palette.empty() || palette.size() > (std::size_t{1} << bitsPerPixel))))
        return {};
    const std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
    std::vector<std::uint8_t> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(out, 0); // uncompressed
    Put32(out, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    // Pixels per metre, across and down; DecodeDib does not use them.
    Put32(out, 2835);
    Put32(out, 2835);
    // The real number of colours has to be stored for a short palette. With 3 colours at 4 bits
    // the table is 12 bytes; a 0 here would make DecodeDib expect 64 and start the rows too late.
    Put32(out, indexed ? static_cast<std::uint32_t>(palette.size()) : 0);
    Put32(out, 0);
    if (indexed) {
        // Table entries are stored blue first, the reverse of the order in a COLORREF.
        for (COLORREF c : palette) {
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
            out.push_back(0);
        }
    }
    // The height was written as a positive number, which promises readers the bottom row first.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            if (indexed) {
                // One index outside the palette discards the whole result. The check also
                // guarantees that the value fits in its bits and cannot spill into neighbouring
                // pixels.
                if (v >= palette.size())
                    return {};
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
                // The mirror of the shift in DecodeDib: at 4 bits, x = 1 with value 5 is shifted
                // by 8 - 4 - 4 = 0 and fills the low half of byte 0.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bitsPerPixel - bit % 8));
            } else {
                // At 32 bits the fourth byte keeps the 0 the row was filled with.
                std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel / 8);
                p[0] = GetBValue(v);
                p[1] = GetGValue(v);
                p[2] = GetRValue(v);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace wq::mfc

// Takes the name before the type, while Find takes the type first. Null stands for the number 0
// and is refused for both.
HRSRC FindResourceW(HMODULE module, const WCHAR* name, const WCHAR* type)
{
    if (!name || !type)
        return nullptr;
    return wq::mfc::Find(module ? module : wq::mfc::ProgramModule(), wq::mfc::KeyOf(type), wq::mfc::KeyOf(name));
}

// Gives the address of the stored bytes themselves, without a copy, so there is nothing to
// release. The handle alone identifies the entry and the module is not used.
HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    return resource ? static_cast<HGLOBAL>(resource->bytes.data()) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? static_cast<DWORD>(resource->bytes.size()) : 0;
}

// LoadResource has already produced the address, so this passes it on, null included.
const void* LockResource(HGLOBAL data) { return data; }

HINSTANCE AfxFindResourceHandle(const WCHAR* name, const WCHAR* type)
{
    const HINSTANCE current = AfxGetResourceHandle();
    if (FindResourceW(current, name, type))
        return current;
    const HINSTANCE program = wq::mfc::ProgramModule();
    if (FindResourceW(program, name, type))
        return program;
    // A handle comes back even when neither module has the resource, so the caller still has to
    // check what FindResourceW returns.
    return current;
}

HBITMAP LoadBitmapW(HINSTANCE module, const WCHAR* name)
{
    if (!module)
        module = wq::mfc::ProgramModule();
    return wq::mfc::DecodeResource(module, FindResourceW(module, name, RT_BITMAP), false);
}

// The caller has already looked up the resource, and a null one gives a null bitmap. The last
// argument has no effect.
HBITMAP AfxLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL)
{
    return wq::mfc::DecodeResource(module, resource, true);
}

HANDLE LoadImageW(HINSTANCE module, const WCHAR* name, UINT type, int cx, int cy, UINT flags)
{
    if (!name)
        return nullptr;
    const bool fromFile = (flags & LR_LOADFROMFILE) != 0;
    // A number in place of a name is not an address, so it must be stopped before it is read as
    // the text of a path.
    if (fromFile && IS_INTRESOURCE(name))
        return nullptr;
    if (type == IMAGE_BITMAP) {
        if (fromFile)
            return wq::mfc::BitmapFromFile(name, cx, cy, flags);
        HBITMAP bitmap = LoadBitmapW(module, name);
        if (bitmap && cx > 0 && cy > 0 && !(flags & LR_DEFAULTSIZE)) {
            // The scaled picture is made before the first bitmap is deleted, and its handle
            // replaces the old one, so the caller has a single bitmap to delete.
            const QImage scaled = wq::mfc::BitmapImage(bitmap).scaled(cx, cy);
            ::DeleteObject(bitmap);
            bitmap = wq::mfc::BitmapFromImage(scaled);
        }
        return bitmap;
    }
    if (type == IMAGE_ICON) {
        if (!fromFile) {
            HMODULE owner = module ? module : wq::mfc::ProgramModule();
            HRSRC resource = FindResourceW(owner, name, RT_GROUP_ICON);
            return resource ? wq::mfc::IconFromBytes(static_cast<const std::uint8_t*>(::LockResource(::LoadResource(owner, resource))),
                                                     ::SizeofResource(owner, resource), cx, cy, flags)
                            : nullptr;
        }
        QFile file(wq::mfc::PathOf(name));
        // The size is checked before readAll, so an oversized file is never brought into memory.
        if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(wq::mfc::kMaxIconBytes))
            return nullptr;
        const QByteArray bytes = file.readAll();
        return wq::mfc::IconFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size()), cx, cy, flags);
    }
    // The requested size and the remaining flags play no part for cursors.
    if (type == IMAGE_CURSOR) {
        if (!fromFile)
            return LoadCursorW(module ? module : wq::mfc::ProgramModule(), name);
        QFile file(wq::mfc::PathOf(name));
        constexpr qint64 kMaxCursorFile = 4 * 1024 * 1024;
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCursorFile)
            return nullptr;
        const QByteArray bytes = file.readAll();
        return wq::mfc::CursorFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size()));
    }
    return nullptr;
}

// The zero sizes together with LR_DEFAULTSIZE lead IconFromBytes to the system's icon size;
// without the flag the icon would keep its first picture's size.
HICON LoadIconW(HINSTANCE module, const WCHAR* name)
{
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}
