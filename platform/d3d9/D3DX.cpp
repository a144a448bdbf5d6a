// Helper calls: matrices, program look-up, texture creation and loading, saving surfaces.

#include "platform/d3d9/Objects.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace wq::d3d9::detail;

// ---------------------------------------------------------------------------------------------
// Matrices

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& b) const
{
    // Operands keep their order, so a * b is the transform that applies a first and b second to a
    // row vector.
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &b);
    return r;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX();
    out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
    return out;
}

// Computes a times b, each element being a row of a against a column of b. Vectors are rows here,
// so the result applies a first, then b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // The product is built in a local because out may be the same matrix as a or b; writing in
    // place would overwrite elements still to be read.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    // A local result lets out and m be the same matrix.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

// The offsets go into the fourth row, where a row vector (x, y, z, 1) picks them up.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_41 = x, out->_42 = y, out->_43 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_11 = x, out->_22 = y, out->_33 = z;
    return out;
}

// The angle is in radians. With row vectors a quarter turn takes (1, 0) to (0, 1), since the first
// row becomes (c, s) = (0, 1).
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    D3DXMatrixIdentity(out);
    float c = std::cos(angle), s = std::sin(angle);
    out->_11 = c, out->_12 = s, out->_21 = -s, out->_22 = c;
    return out;
}

// Maps the box l..r, b..t, zn..zf to -1..1 in x and y and 0..1 in z. The two bounds of a pair must
// differ, as their difference is a divisor. With l = 0 and r = 800, _11 is 0.0025 and _41 is -1,
// so x = 0 lands on -1 and x = 800 on 1. Passing b = 600 and t = 0 makes _22 negative, which puts
// y = 0 at the top.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf)
{
    D3DXMatrixIdentity(out);
    out->_11 = 2.0f / (r - l);
    out->_22 = 2.0f / (t - b);
    out->_33 = 1.0f / (zf - zn);
    out->_41 = (l + r) / (l - r);
    out->_42 = (t + b) / (b - t);
    out->_43 = zn / (zn - zf);
    return out;
}

// The same projection centred on the origin: a width of 800 spans -400..400, so the x and y
// offsets come out as zero.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    return D3DXMatrixOrthoOffCenterLH(out, -w / 2, w / 2, -h / 2, h / 2, zn, zf);
}

// ---------------------------------------------------------------------------------------------
// Buffers and programs

namespace {

// Owns a block of bytes behind the reference-counted buffer interface. It carries both error texts
// and program codes; the pointer it gives out stays valid as long as the object, since the vector
// is not resized after construction.
class BufferImpl final : public ID3DXBuffer, public RefCount {
public:
    explicit BufferImpl(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    WQ_D3D9_COUNTED
    void* GetBufferPointer() override { return m_bytes.data(); }
    DWORD GetBufferSize() override { return DWORD(m_bytes.size()); }

private:
    std::vector<uint8_t> m_bytes;
};

ID3DXBuffer* textBuffer(const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The terminating zero lets callers read the buffer as a C string. It counts in GetBufferSize:
    // "abc" gives 4.
    bytes.push_back(0);
    return new BufferImpl(std::move(bytes));
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char above 127
// can have.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/** Whether the text defines (or at least calls) a function of that name: the name as a whole
 *  word, followed by optional blanks and "(". */
bool mentionsFunction(std::string_view text, std::string_view name)
{
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        // Skips a match that is the tail of a longer name, such as "main" inside "domain(". A
        // longer name that merely starts with it, such as "main2(", fails the bracket test below
        // instead.
        if (at > 0 && isIdentifierChar(text[at - 1]))
            continue;
        size_t end = at + name.size();
        while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end < text.size() && text[end] == '(')
            return true;
    }
    return false;
}

} // namespace

// Translates no source code: it looks the entry name up among the native pixel programs and
// returns a small code that identifies the one found. The source text is consulted just to confirm
// that it mentions the entry point. On failure *shader is left untouched.
HRESULT D3DXCompileShader(const char* source, UINT sourceLength, const void* defines, void* include,
                          const char* entryName, const char* profile, DWORD, ID3DXBuffer** shader,
                          ID3DXBuffer** errorMessages, void** constantTable)
{
    // Cleared before the first check, so that a caller who releases the messages after any failure
    // finds null or a real buffer.
    if (errorMessages)
        *errorMessages = nullptr;
    auto fail = [&](const std::string& message) {
        if (errorMessages)
            *errorMessages = textBuffer(message);
        return D3DXERR_INVALIDDATA;
    };
    // Defines, includes and constant tables are refused rather than ignored, because a native
    // program could not honour them. These failures carry no message.
    if (!source || !entryName || !profile || !shader || defines || include || constantTable)
        return D3DERR_INVALIDCALL;
    // The length bounds the text, so the source needs no terminating zero.
    std::string_view text(source, sourceLength);
    if (std::string_view(profile).substr(0, 3) != "ps_")
        return fail(std::string("unsupported profile '") + profile + "'");
    PixelProgram program = programByName(entryName);
    if (program == PixelProgram::None)
        return fail(std::string("no native pixel program named '") + entryName + "'");
    if (!mentionsFunction(text, entryName))
        return fail(std::string("entry point '") + entryName + "' not found in the source");
    // The code is two 32-bit words: the marker that tells it apart from other data, then the
    // program's number. Whatever reads it back must keep to this layout.
    std::vector<uint8_t> code(8);
    DWORD words[2] = {kShaderMarker, DWORD(program)};
    std::memcpy(code.data(), words, 8);
    *shader = new BufferImpl(std::move(code));
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------------
// Textures

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    // Both default values give 256 here; a literal 0 is passed on to CreateTexture as it stands.
    if (width == D3DX_DEFAULT || width == D3DX_DEFAULT_NONPOW2)
        width = 256;
    if (height == D3DX_DEFAULT || height == D3DX_DEFAULT_NONPOW2)
        height = 256;
    // Zero does not ask for a full mip chain here: it gives a single level, like the default.
    if (levels == 0 || levels == D3DX_DEFAULT)
        levels = 1;
    return device->CreateTexture(width, height, levels, usage, format, pool, texture, nullptr);
}

namespace {
// Smallest power of two not below v, capped at 32768: 300 gives 512, 256 stays 256, 0 gives 1, and
// 40000 gives 32768, which is less than v.
UINT nextPowerOfTwo(UINT v)
{
    UINT p = 1;
    while (p < v && p < (1u << 15))
        p <<= 1;
    return p;
}

// Writes 32-bit ARGB pixels into locked memory in the texture's format. The image must already be
// Format_ARGB32 and no larger than the destination. Rows are found through the pitch, which may
// exceed the width in bytes. A format outside the switch leaves the memory as it was.
void storeImage(const QImage& image, const D3DLOCKED_RECT& locked, D3DFORMAT format)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        auto* row = static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch;
        for (int x = 0; x < image.width(); ++x) {
            uint32_t c = src[x];  // 0xAARRGGBB
            switch (format) {
            case D3DFMT_A8R8G8B8:
            case D3DFMT_X8R8G8B8:
                reinterpret_cast<uint32_t*>(row)[x] = c;
                break;
            case D3DFMT_A8B8G8R8:
            case D3DFMT_X8B8G8R8:
                // Swaps red and blue while alpha and green stay put: 0xFF112233 becomes
                // 0xFF332211.
                reinterpret_cast<uint32_t*>(row)[x] = (c & 0xFF00FF00u) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
                break;
            // Integer luma with weights that add up to 256, so the shift by 8 brings white back to
            // exactly 255.
            case D3DFMT_L8: row[x] = uint8_t(((c >> 16 & 0xFF) * 77 + (c >> 8 & 0xFF) * 150 + (c & 0xFF) * 29) >> 8); break;
            case D3DFMT_A8: row[x] = uint8_t(c >> 24); break;
            default: break;
            }
        }
    }
}
} // namespace

// Decodes a picture, applies the colour key, scales to the wanted size and stores it in a new
// one-level texture. The order matters: the key has to match the original colours, which smooth
// scaling would blend. *texture is written after everything has succeeded.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT dataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* sourceInfo, void* palette, IDirect3DTexture9** texture)
{
    if (!device || !data || dataSize == 0 || !texture || palette)
        return D3DERR_INVALIDCALL;
    // The picture's size comes from its header: a small file may describe a picture of
    // gigabytes, so one too large for a texture is refused before anything of its size is made.
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(std::min<UINT>(dataSize, INT32_MAX)));
    // The buffer reads the caller's bytes without copying them, so data must stay valid until
    // decoding ends, which it does within this call.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt takes this limit in megabytes, hence the shift by 20.
    reader.setAllocationLimit(int(wq::d3d9::kMaxLoadedTextureBytes >> 20));
    // Picks a texture side: the default rounds the picture's side up to a power of two, 0 and the
    // non-power-of-two default keep it, and another value is used as given.
    const auto targetSide = [](UINT wanted, UINT picture) {
        return wanted == D3DX_DEFAULT ? nextPowerOfTwo(picture)
               : (wanted == 0 || wanted == D3DX_DEFAULT_NONPOW2) ? picture : wanted;
    };
    // Both the decoded picture and the texture made from it have to fit, at four bytes a pixel: a
    // small picture may be asked to stretch to a huge size.
    const auto fits = [&](uint64_t w, uint64_t h) {
        return w * h * 4 <= wq::d3d9::kMaxLoadedTextureBytes &&
               uint64_t(targetSide(width, UINT(w))) * targetSide(height, UINT(h)) * 4 <= wq::d3d9::kMaxLoadedTextureBytes;
    };
    // Some formats do not announce a size, and then this is invalid. The same test is therefore
    // repeated on the decoded image.
    const QSize announced = reader.size();
    if (announced.isValid() && !fits(uint64_t(announced.width()), uint64_t(announced.height())))
        return D3DXERR_INVALIDDATA;
    QImage image;
    if (!reader.read(&image) || image.isNull() || !fits(uint64_t(image.width()), uint64_t(image.height())))
        return D3DXERR_INVALIDDATA;
    // Must be read before the conversion, after which the image reports an alpha channel whatever
    // the file had.
    bool hasAlpha = image.hasAlphaChannel();
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Describes the picture as stored in the file, hence before any scaling.
    if (sourceInfo)
        *sourceInfo = D3DXIMAGE_INFO{UINT(image.width()), UINT(image.height()), 1, 1,
                                     hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8};
    // A key of 0 means no key. The comparison includes alpha, so for an opaque picture the key
    // must be 0xFF in its top byte: 0xFFFF00FF clears magenta, 0x00FF00FF matches nothing.
    if (colorKey != 0) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] == colorKey)
                    row[x] = 0;
            }
        }
    }
    const UINT w = targetSide(width, UINT(image.width()));
    const UINT h = targetSide(height, UINT(image.height()));
    // The picture is stretched to fill the texture, without keeping its proportions.
    // D3DX_FILTER_NONE also stretches, taking the nearest pixel as D3DX_FILTER_POINT does.
    if (w != UINT(image.width()) || h != UINT(image.height()))
        image = image.scaled(int(w), int(h), Qt::IgnoreAspectRatio,
                             filter == D3DX_FILTER_POINT || filter == D3DX_FILTER_NONE ? Qt::FastTransformation
                                                                                       : Qt::SmoothTransformation);
    // With no format asked for, alpha is kept when the file has it or when the colour key may have
    // made pixels transparent.
    if (format == D3DFMT_UNKNOWN)
        format = hasAlpha || colorKey != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    (void)mipLevels;  // one level only
    // Default-pool textures that are not dynamic cannot be locked: fill a copy and move the bits.
    IDirect3DTexture9* t = nullptr;
    HRESULT hr = device->CreateTexture(w, h, 1, usage, format, pool, &t, nullptr);
    if (FAILED(hr))
        return hr;
    // Writes straight into the memory of level 0 instead of going through LockRect, so the pool
    // and usage do not matter here.
    auto store = levelStore(asTexture(t), 0);
    D3DLOCKED_RECT locked{store->pitch, store->data.get()};
    storeImage(image, locked, format);
    *texture = t;
    return D3D_OK;
}

// Loads with the defaults: managed pool, format chosen from the picture, no colour key, and sides
// rounded up to powers of two, so a 300 by 200 picture fills a 512 by 256 texture.
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* device, const void* data, UINT dataSize,
                                          IDirect3DTexture9** texture)
{
    return D3DXCreateTextureFromFileInMemoryEx(device, data, dataSize, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               nullptr, nullptr, texture);
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace {

// Appends the low 16 bits, low byte first, as BMP requires whatever the processor's byte order.
// put32 builds on it: 1078 becomes 36 04 00 00 in hexadecimal.
void put16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
void put32(std::vector<uint8_t>& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }

/** 24-bit bottom-up rows, each padded to four bytes. */
std::vector<uint8_t> encodeBmp(const std::vector<uint8_t>& rgb, int w, int h)
{
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and are stored in 16.
    uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
    uint32_t imageBytes = rowBytes * uint32_t(h);
    std::vector<uint8_t> b;
    b.reserve(54 + imageBytes);
    b.push_back('B'), b.push_back('M');
    put32(b, 54 + imageBytes);
    put32(b, 0);
    // The pixels start after the 14-byte file header and the 40-byte information header.
    put32(b, 54);
    put32(b, 40);
    put32(b, uint32_t(w));
    // A positive height declares the rows bottom-up, which is why the loop below runs from the
    // last row to the first.
    put32(b, uint32_t(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // no compression
    put32(b, imageBytes);
    put32(b, 2835), put32(b, 2835);  // 72 dots per inch
    put32(b, 0), put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* src = rgb.data() + size_t(y) * w * 3;
        // BMP stores blue, green, red, while the input is red, green, blue.
        for (int x = 0; x < w; ++x)
            b.push_back(src[3 * x + 2]), b.push_back(src[3 * x + 1]), b.push_back(src[3 * x]);
        for (uint32_t p = uint32_t(w) * 3; p < rowBytes; ++p)
            b.push_back(0);
    }
    return b;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and onJpegError
// casts that to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. An error handler may not return
// to the library, so it jumps back into encodeJpeg.
[[noreturn]] void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Compresses tightly packed RGB rows at quality 90. Since an error leaves by longjmp, no C++
// object with a destructor may be created between setjmp and the last libjpeg call.
bool encodeJpeg(const std::vector<uint8_t>& rgb, int w, int h, std::vector<uint8_t>& out)
{
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    // Has to follow jpeg_std_error, which fills in the default handlers.
    error.manager.error_exit = onJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Zero on the first pass; an error in a libjpeg call below returns here with 1.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + size_t(info.next_scanline) * w * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the remaining data and sets the final buffer and size, so the copy into out must
    // come after it. The library allocated the buffer with malloc and leaves freeing it to the
    // caller.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

// Writes to a neighbouring ".part" file and renames it over the target, so a failed write leaves
// an existing file as it was. The temporary file sits in the same directory because a rename does
// not work across file systems.
bool writeAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f)
            return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing before the check brings out errors, such as a full disk, that buffering would
        // hide until the stream closes.
        f.flush();
        if (!f) {
            f.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

// Copies the chosen rectangle into packed RGB, encodes it in memory and writes the file last, so
// an unsupported format or an encoding error leaves the disk untouched. Alpha is dropped for PNG
// too.
HRESULT D3DXSaveSurfaceToFileW(const char16_t* destFile, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const void* palette, const RECT* sourceRect)
{
    auto* s = surface ? asSurface(surface) : nullptr;
    if (!destFile || !*destFile || !s || palette || s->busy())
        return D3DERR_INVALIDCALL;
    auto store = s->store();
    if (!isRgb32(store->format))
        return D3DERR_INVALIDCALL;
    RECT r = sourceRect ? *sourceRect : RECT{0, 0, LONG(store->width), LONG(store->height)};
    // Right and bottom are exclusive. Empty, inverted or overhanging rectangles are refused, not
    // clipped.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > LONG(store->width) ||
        r.bottom > LONG(store->height))
        return D3DERR_INVALIDCALL;
    int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(store->row(UINT(r.top + y))) + r.left;
        for (int x = 0; x < w; ++x) {
            uint8_t* d = rgb.data() + (size_t(y) * w + x) * 3;
            // Takes the channels out by shifting: 0xFF112233 gives 11, 22, 33 in hexadecimal.
            d[0] = uint8_t(src[x] >> 16), d[1] = uint8_t(src[x] >> 8), d[2] = uint8_t(src[x]);
        }
    }
    std::vector<uint8_t> bytes;
    switch (format) {
    case D3DXIFF_BMP: bytes = encodeBmp(rgb, w, h); break;
    case D3DXIFF_JPG:
        if (!encodeJpeg(rgb, w, h, bytes))
            return E_FAIL;
        break;
    case D3DXIFF_PNG: {
        // The row length is passed explicitly because QImage otherwise expects rows aligned to
        // four bytes: 5 pixels take 15 bytes here, not 16. The image borrows the memory of rgb,
        // which must outlive it.
        QImage image(rgb.data(), w, h, w * 3, QImage::Format_RGB888);
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return E_FAIL;
        bytes.assign(png.begin(), png.end());
        break;
    }
    default: return D3DERR_INVALIDCALL;
    }
    QString path = QString::fromUtf16(destFile);
    return writeAtomically(std::filesystem::path(path.toStdString()), bytes) ? D3D_OK : E_FAIL;
}
