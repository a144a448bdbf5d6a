/*
 * Paints small pictures in memory and writes one bitmap file for each name that TreeIconFiles
 * gives. Picture is the canvas: it starts filled with the mask colour, Box and Disc paint over
 * what is there, and Write turns the pixels into a file. The helpers below it draw one kind of
 * icon each, and WriteTreeIconPictures chooses among them by the file's position in the list. The
 * index ranges there therefore depend on the order of that list and have to change with it.
 */
#include "Pelion/shell/tests/TreeIconPictures.h"

#include "Pelion/shell/trees/TreeIcons.h"
#include "platform/afx/CString.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pelion::shell::test {

namespace {

constexpr int kSide = 24;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kMask{255, 0, 255};

class Picture {
public:
    Picture() : m_pixels(size_t(kSide) * kSide, kMask) {}

    // The right and bottom edges are left out: Box(2, 7, 22, 18) paints 20 columns and 11 rows.
    void Box(int left, int top, int right, int bottom, Rgb colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, colour);
    }
    // The radius counts on both sides of the centre, so radius 3 at (20, 4) covers at most x 17 to
    // 23 and y 1 to 7.
    void Disc(int cx, int cy, int radius, Rgb colour)
    {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    Set(x, y, colour);
    }

    /** A bottom-up 24-bit bitmap file (rows of 72 bytes need no padding). */
    bool Write(const std::filesystem::path& file) const
    {
        // The file header and the info header take 54 bytes, and the pixels 24 * 24 * 3 = 1728, so
        // each file has 1782 bytes.
        constexpr uint32_t kHeader = 14 + 40;
        constexpr uint32_t kBits = kSide * kSide * 3;
        std::vector<uint8_t> out;
        // Writes the lowest byte first, as the bitmap format wants it: 1782 in four bytes becomes
        // F6 06 00 00.
        auto put = [&out](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        out.push_back('B');
        out.push_back('M');
        put(kHeader + kBits, 4);
        put(0, 4);
        put(kHeader, 4);
        put(40, 4);
        put(kSide, 4);
        put(kSide, 4);
        put(1, 2);
        put(24, 2);
        put(0, 4);
        put(kBits, 4);
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        // A positive height in the header means that the last row is stored first, so the rows run
        // backwards here. The colours go out as blue, green, red.
        for (int y = kSide - 1; y >= 0; --y)
            for (int x = 0; x < kSide; ++x) {
                const Rgb& p = m_pixels[size_t(y) * kSide + size_t(x)];
                out.insert(out.end(), {p.b, p.g, p.r});
            }
        std::ofstream stream(file, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return static_cast<bool>(stream);
    }

private:
    // Drops points outside the canvas, so a shape may reach over the edge without writing past the
    // pixels.
    void Set(int x, int y, Rgb colour)
    {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide)
            m_pixels[size_t(y) * kSide + size_t(x)] = colour;
    }
    std::vector<Rgb> m_pixels;
};

constexpr Rgb kGreen{40, 160, 60};
constexpr Rgb kRed{210, 40, 40};
constexpr Rgb kGrey{140, 140, 140};
constexpr Rgb kBlue{40, 80, 170};
constexpr Rgb kYellow{235, 190, 60};
constexpr Rgb kDark{50, 50, 60};

Picture Recorder(Rgb light)
{
    Picture p;
    p.Box(2, 7, 22, 18, kDark);
    p.Box(4, 12, 12, 14, kGrey);
    p.Disc(18, 12, 2, light);
    return p;
}

Picture Folder(Rgb colour)
{
    Picture p;
    p.Box(2, 5, 10, 8, colour);
    p.Box(2, 7, 22, 20, colour);
    return p;
}

Picture Volume(bool enabled, Rgb state)
{
    Picture p;
    p.Box(4, 4, 20, 20, enabled ? kBlue : kGrey);
    p.Box(6, 15, 18, 18, state);
    return p;
}

/** A camera of a family: body, lens and the state's colour; a red corner when in alarm. */
Picture Camera(int family, int state)
{
    Picture p;
    // States come in pairs: 0 and 1 are green, 2 and 3 orange, and the rest grey. The even one of
    // a pair gets the red mark below, so state 3 is an orange body without a mark.
    const Rgb body = state / 2 == 0 ? kGreen : state / 2 == 1 ? Rgb{200, 90, 40} : kGrey;
    if (family == 1 || family == 2) { // pan-tilt-zoom: a dome
        p.Disc(12, 12, 8, body);
        p.Disc(12, 13, 3, kDark);
    } else {
        p.Box(3, 8, 17, 17, body);
        p.Box(17, 10, 21, 15, kDark);
        if (family >= 5)
            p.Box(3, 18, 21, 20, kBlue); // panoramic
    }
    if (state % 2 == 0)
        p.Disc(20, 4, 3, kRed);
    return p;
}

} // namespace

// Returns true when each file was written. Existing files of the same names are replaced.
bool WriteTreeIconPictures(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error code form does not throw. A folder that could not be made shows up as failing
    // writes, and so as a false result.
    std::filesystem::create_directories(folder, error);
    const std::vector<std::u16string> files = TreeIconFiles();
    bool ok = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const int index = static_cast<int>(i);
        Picture picture;
        if (index <= 2) {
            picture = Recorder(index == 0 ? kGreen : index == 1 ? kGrey : kRed);
        } else if (index == 3 || index == 4 || index == 11 || index == 13 || index == 18 || index == 19 || index == 20) {
            picture = Folder(index == 18 ? Rgb{230, 120, 60} : kYellow);
        } else if (index >= 5 && index <= 10) {
            const Rgb states[] = {kGreen, kYellow, kRed};
            // Two runs of three share the state colours. Index 6 is an enabled volume with yellow,
            // and index 9 gives (9 - 5) % 3 = 1, yellow again, but on the grey body of a disabled
            // one.
            picture = Volume(index <= 7, states[(index - 5) % 3]);
        } else if (index == 12) {
            picture.Box(3, 4, 21, 20, Rgb{120, 190, 120});
            picture.Box(3, 11, 21, 13, kBlue);
        } else if (index == 14 || index == 15) {
            picture.Disc(12, 12, 9, index == 14 ? kBlue : Rgb{120, 80, 170});
            picture.Box(11, 6, 13, 13, Rgb{255, 255, 255});
        } else if (index == 16 || index == 17) {
            picture.Disc(12, 11, 7, index == 16 ? kRed : kGrey);
            picture.Box(5, 15, 19, 18, index == 16 ? kRed : kGrey);
        } else if (index == 21 || index == 22) {
            picture.Disc(12, 7, 4, kBlue);
            picture.Box(5, 13, 19, 21, kBlue);
            if (index == 21)
                picture.Disc(18, 8, 3, kGreen);
        } else if (index >= 23 && index <= 74 && !(index >= 55 && index <= 62)) {
            // families in image-list order; the two locked pan-tilt-zoom pictures count as
            // pan-tilt-zoom recording
            constexpr std::array<int, 7> kFirst{23, 29, 37, 43, 49, 63, 69};
            // The last family whose first index is not above this one wins. Index 45 passes 23,
            // 29, 37 and 43, so it is family 3 with state 45 - 43 = 2.
            int family = 0;
            for (size_t f = 0; f < kFirst.size(); ++f)
                if (index >= kFirst[f])
                    family = static_cast<int>(f);
            // Indexes 35 and 36 become states 2 and 3, the same pictures as 31 and 32. Counted
            // from 29 they would be 6 and 7 and come out grey.
            const int state = index == 35 || index == 36 ? index - 33 : index - kFirst[size_t(family)];
            picture = Camera(family, state);
        } else if (index >= 55 && index <= 62) {
            // 55 to 59 are inputs on a dark body, 60 to 62 outputs on a blue one. Index 57, for
            // example, is an active input: a green disc with the red mark.
            const bool input = index <= 59;
            const bool disconnected = index == 59 || index == 62;
            const bool active = index == 55 || index == 57 || index == 60;
            picture.Box(4, 4, 20, 20, input ? kDark : kBlue);
            picture.Disc(12, 12, 5, disconnected ? kGrey : active ? kGreen : Rgb{230, 230, 230});
            if (index == 57 || index == 58)
                picture.Disc(20, 4, 3, kRed);
        } else {
            picture.Box(5, 5, 19, 19, kDark);
            picture.Box(8, 8, 16, 16, Rgb{60, 170, 200});
        }
        // Write stands before ok, so one failing file does not keep the remaining ones from being
        // written.
        ok = picture.Write(folder / CString(files[i].c_str()).ToUtf8()) && ok;
    }
    return ok;
}

} // namespace pelion::shell::test
