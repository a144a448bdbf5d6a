#include "sdrv/renderer/PictureReducer.h"

#include "platform/codec/VideoDecoder.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace wq {

namespace {

constexpr int32_t kAlignment = 64;
/** Pictures a decoder may have begun and not given out yet: H.264 holds up to 16 back. */
constexpr size_t kBandedPictures = 18;

/** Output columns [j, columns) of one row, one block at a time; the vector forms give the same. */
void reduceRowScalar(const uint8_t* const* rows, int factor, uint8_t* out, int j, int columns)
{
    const int area = factor * factor;
    for (; j < columns; ++j) {
        int sum = area / 2;
        for (int r = 0; r < factor; ++r)
            for (int c = 0; c < factor; ++c)
                sum += rows[r][j * factor + c];
        out[j] = uint8_t(sum / area);
    }
}

#if defined(__x86_64__) || defined(__i386__)
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");

/** Pairs of adjacent bytes summed into 16-bit lanes. */
__attribute__((target("avx2"))) inline __m256i pairSums(const uint8_t* at)
{
    return _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8(1));
}

/** 2 x 2 blocks: 64 input columns give 32 output bytes. Returns the first column not done. */
__attribute__((target("avx2"))) int reduceRow2Avx2(const uint8_t* const* rows, uint8_t* out, int columns)
{
    const __m256i two = _mm256_set1_epi16(2);
    int j = 0;
    for (; j + 32 <= columns; j += 32) {
        const int x = 2 * j;
        __m256i low = _mm256_add_epi16(pairSums(rows[0] + x), pairSums(rows[1] + x));
        __m256i high = _mm256_add_epi16(pairSums(rows[0] + x + 32), pairSums(rows[1] + x + 32));
        low = _mm256_srli_epi16(_mm256_add_epi16(low, two), 2);
        high = _mm256_srli_epi16(_mm256_add_epi16(high, two), 2);
        // Packing works per 128-bit lane; the permutation puts the quarters back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), packed);
    }
    return j;
}

/** 4 x 4 blocks: 64 input columns give 16 output bytes. Returns the first column not done. */
__attribute__((target("avx2"))) int reduceRow4Avx2(const uint8_t* const* rows, uint8_t* out, int columns)
{
    const __m256i ones = _mm256_set1_epi16(1), eight = _mm256_set1_epi32(8);
    int j = 0;
    for (; j + 16 <= columns; j += 16) {
        const int x = 4 * j;
        __m256i quads[2];
        for (int half = 0; half < 2; ++half) {
            const int at = x + 32 * half;
            __m256i pairs = _mm256_add_epi16(_mm256_add_epi16(pairSums(rows[0] + at), pairSums(rows[1] + at)),
                                             _mm256_add_epi16(pairSums(rows[2] + at), pairSums(rows[3] + at)));
            quads[half] = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(pairs, ones), eight), 4);
        }
        const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(quads[0], quads[1]), 0xD8);
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm256_castsi256_si128(bytes));
    }
    return j;
}

const bool kHaveAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                         __builtin_cpu_supports("avx512vnni");

/** 2 x 2 blocks, 512 bits: 64 input columns give 32 output bytes. Returns the first column not
 *  done. */
__attribute__((target("avx512f,avx512bw"))) int reduceRow2Avx512(const uint8_t* const* rows, uint8_t* out,
                                                                  int columns)
{
    const __m512i ones = _mm512_set1_epi8(1), two = _mm512_set1_epi16(2);
    int j = 0;
    for (; j + 32 <= columns; j += 32) {
        const int x = 2 * j;
        const __m512i sums = _mm512_add_epi16(_mm512_maddubs_epi16(_mm512_loadu_si512(rows[0] + x), ones),
                                              _mm512_maddubs_epi16(_mm512_loadu_si512(rows[1] + x), ones));
        // The zero-masking forms with every lane selected: the plain ones start from an undefined
        // vector, which this compiler takes for an uninitialised value.
        const __m512i averages = _mm512_maskz_srli_epi16(~__mmask32(0), _mm512_add_epi16(sums, two), 2);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm512_maskz_cvtepi16_epi8(~__mmask32(0), averages));
    }
    return j;
}

/** 4 x 4 blocks: each row's runs of four bytes summed straight into 32-bit lanes (the dot product
 *  with ones), four rows into the same lanes, about a third of the steps of the 256-bit form.
 *  64 input columns give 16 output bytes. Returns the first column not done. */
__attribute__((target("avx512f,avx512bw,avx512vnni"))) int reduceRow4Avx512(const uint8_t* const* rows, uint8_t* out,
                                                                             int columns)
{
    const __m512i ones = _mm512_set1_epi8(1), eight = _mm512_set1_epi32(8);
    int j = 0;
    for (; j + 16 <= columns; j += 16) {
        const int x = 4 * j;
        __m512i sums = _mm512_dpbusd_epi32(eight, _mm512_loadu_si512(rows[0] + x), ones);
        sums = _mm512_dpbusd_epi32(sums, _mm512_loadu_si512(rows[1] + x), ones);
        sums = _mm512_dpbusd_epi32(sums, _mm512_loadu_si512(rows[2] + x), ones);
        sums = _mm512_dpbusd_epi32(sums, _mm512_loadu_si512(rows[3] + x), ones);
        const __m512i averages = _mm512_maskz_srli_epi32(~__mmask16(0), sums, 4); // as in the 2 x 2 form
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm512_maskz_cvtepi32_epi8(~__mmask16(0), averages));
    }
    return j;
}
#endif

/** The widest vectors the processor has, or fewer where a test or the bench asked for them. */
PictureReducer::Vectors bestVectors()
{
#if defined(__x86_64__) || defined(__i386__)
    if (kHaveAvx512)
        return PictureReducer::Vectors::Avx512;
    if (kHaveAvx2)
        return PictureReducer::Vectors::Avx2;
#endif
    return PictureReducer::Vectors::Plain;
}
std::atomic<PictureReducer::Vectors> g_reducerVectors{bestVectors()};

} // namespace

PictureReducer::Vectors PictureReducer::setVectors(Vectors vectors)
{
    const Vectors best = bestVectors();
    return g_reducerVectors.exchange(vectors > best ? best : vectors);
}

PictureReducer::Vectors PictureReducer::vectors() { return g_reducerVectors.load(std::memory_order_relaxed); }

PictureReducer::PictureReducer(size_t slots) : m_ring(slots) {}

PictureReducer::~PictureReducer() = default;

int PictureReducer::factorFor(int cropWidth, int cropHeight, int shownWidth, int shownHeight)
{
    if (cropWidth <= 0 || cropHeight <= 0 || shownWidth <= 0 || shownHeight <= 0)
        return 1;
    const int ratio = std::min(cropWidth / shownWidth, cropHeight / shownHeight);
    return ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
}

void PictureReducer::reducePlane(const uint8_t* source, size_t sourcePitch, uint8_t* target, size_t targetPitch,
                                 int columns, int rows, int factor)
{
    const Vectors vectors = PictureReducer::vectors();
    for (int r = 0; r < rows; ++r) {
        const uint8_t* in[4] = {};
        for (int k = 0; k < factor; ++k)
            in[k] = source + (size_t(r) * size_t(factor) + size_t(k)) * sourcePitch;
        uint8_t* out = target + size_t(r) * targetPitch;
        int j = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (vectors == Vectors::Avx512)
            j = factor == 4 ? reduceRow4Avx512(in, out, columns) : reduceRow2Avx512(in, out, columns);
        else if (vectors == Vectors::Avx2)
            j = factor == 4 ? reduceRow4Avx2(in, out, columns) : reduceRow2Avx2(in, out, columns);
#endif
        reduceRowScalar(in, factor, out, j, columns);
    }
}

std::shared_ptr<UMC::VideoData> PictureReducer::acquire(int width, int height, int factor)
{
    // Even sizes keep each chroma sample on its own 2 x 2 luma pixels, as in the source.
    const int outWidth = (width / factor) & ~1;
    const int outHeight = (height / factor) & ~1;
    if (outWidth < 2 || outHeight < 2)
        return nullptr;
    std::shared_ptr<UMC::VideoData> out = m_ring.Acquire(outWidth, outHeight, UMC::YV12, kAlignment);
    if (!out || out->Alloc() != UMC::UMC_OK)
        return nullptr;
    return out;
}

std::shared_ptr<const UMC::VideoData> PictureReducer::reduce(const UMC::VideoData& picture, int factor)
{
    if ((factor != 2 && factor != 4) || picture.GetColorFormat() != UMC::YV12 || !picture.HasPlanes())
        return nullptr;
    std::shared_ptr<UMC::VideoData> out = acquire(picture.GetWidth(), picture.GetHeight(), factor);
    if (!out)
        return nullptr;
    for (int i = 0; i < 3; ++i) {
        const int columns = i == 0 ? out->GetWidth() : out->GetWidth() / 2;
        const int rows = i == 0 ? out->GetHeight() : out->GetHeight() / 2;
        reducePlane(picture.GetPlanePointer(i), picture.GetPlanePitch(i), out->GetPlanePointer(i),
                    out->GetPlanePitch(i), columns, rows, factor);
    }
    return out;
}

void PictureReducer::reduceBand(const UMC::DecodedBand& band, int factor)
{
    auto it = std::find_if(m_banded.begin(), m_banded.end(), [&](const Banded& b) { return b.key == band.y; });
    if (band.top == 0) {
        // The picture starts (or starts over): its memory may have held an older picture.
        if (it == m_banded.end()) {
            if (m_banded.size() >= kBandedPictures)
                m_banded.erase(std::min_element(m_banded.begin(), m_banded.end(),
                                                [](const Banded& a, const Banded& b) { return a.started < b.started; }));
            it = m_banded.emplace(m_banded.end());
        }
        *it = Banded{band.y, factor, band.width, band.height, 0, 0, 0, nullptr, ++m_bandStarts};
        if ((factor == 2 || factor == 4) && band.rows > 0)
            it->out = acquire(band.width, band.height, factor);
    }
    if (it == m_banded.end() || !it->out)
        return;
    Banded& b = *it;
    if (band.top > b.finishedRows || b.factor != factor || b.sourceWidth != band.width ||
        b.sourceHeight != band.height) {
        b.out.reset(); // a gap or a change of size: reduce takes it whole
        return;
    }
    b.finishedRows = std::max(b.finishedRows, std::min(band.top + band.rows, band.height));
    UMC::VideoData& out = *b.out;
    // Output row r of luma needs source rows [r f, r f + f), of chroma [2 r f, 2 r f + 2 f).
    const int lumaRows = std::min(out.GetHeight(), b.finishedRows / factor);
    const int chromaRows = std::min(out.GetHeight() / 2, b.finishedRows / (2 * factor));
    if (lumaRows > b.lumaRows) {
        const size_t first = size_t(b.lumaRows);
        reducePlane(band.y + first * size_t(factor) * band.pitchY, band.pitchY,
                    out.GetPlanePointer(0) + first * out.GetPlanePitch(0), out.GetPlanePitch(0), out.GetWidth(),
                    lumaRows - b.lumaRows, factor);
        b.lumaRows = lumaRows;
    }
    if (chromaRows > b.chromaRows) {
        const size_t first = size_t(b.chromaRows);
        // The reduced picture is YV12: V before U.
        const uint8_t* planes[2] = {band.v, band.u};
        for (int i = 1; i <= 2; ++i)
            reducePlane(planes[i - 1] + first * size_t(factor) * band.pitchUV, band.pitchUV,
                        out.GetPlanePointer(i) + first * out.GetPlanePitch(i), out.GetPlanePitch(i),
                        out.GetWidth() / 2, chromaRows - b.chromaRows, factor);
        b.chromaRows = chromaRows;
    }
}

std::shared_ptr<const UMC::VideoData> PictureReducer::takeBands(const UMC::VideoData& picture, int factor)
{
    const uint8_t* key = picture.HasPlanes() ? picture.GetPlanePointer(0) : nullptr;
    auto it = std::find_if(m_banded.begin(), m_banded.end(), [&](const Banded& b) { return b.key == key; });
    if (!key || it == m_banded.end())
        return nullptr;
    std::shared_ptr<UMC::VideoData> out = std::move(it->out);
    const bool whole = out && it->factor == factor && it->sourceWidth == picture.GetWidth() &&
                       it->sourceHeight == picture.GetHeight() && it->lumaRows == out->GetHeight() &&
                       it->chromaRows == out->GetHeight() / 2;
    m_banded.erase(it);
    return whole ? out : nullptr;
}

} // namespace wq
