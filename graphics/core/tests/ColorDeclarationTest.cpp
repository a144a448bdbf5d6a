/*
 * Pins down the exact results of colour packing, rectangle tests, vertex type helpers and
 * declaration edits, including out-of-range input. Each test builds its own values, so they share
 * no state and can run in any order.
 */
#include "graphics/core/include/gfxColorValue.h"
#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxVertexDeclaration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wq::graphics {
namespace {

TEST(ColorValueTest, PackingTruncatesAndWraps)
{
    const ColorValue red(1, 0, 0, 1);
    // Opaque red sets the red and alpha bytes, so the four results show where each format places
    // those two.
    EXPECT_EQ(red.getAsARGB(), 0xFFFF0000u);
    EXPECT_EQ(red.getAsRGBA(), 0xFF0000FFu);
    EXPECT_EQ(red.getAsABGR(), 0xFF0000FFu);
    EXPECT_EQ(red.getAsBGRA(), 0x0000FFFFu);
    struct Case {
        float channel;
        uint32_t byte;
    };
    // Channels are scaled by 255, truncated and cut to 8 bits without clamping: 0.999 gives
    // 254.745 and so 254, 2.0 gives 510, which wraps to 254, and -0.5 gives -127, which wraps to
    // 129.
    for (const Case c : {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.999f, 254}, Case{2.0f, 254},
                         Case{-0.5f, 129}}) {
        // The shift binds tighter than the mask, so this isolates bits 16 to 23, the red byte of
        // ARGB.
        EXPECT_EQ(ColorValue(c.channel, 0, 0, 0).getAsARGB() >> 16 & 0xFF, c.byte) << c.channel;
    }
}

TEST(ColorValueTest, UnpackingSaturateAndEquality)
{
    ColorValue c;
    EXPECT_EQ(c, ColorValue::White);
    c.setAsARGB(0x80FF0000u);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    // Written as a multiplication by the reciprocal because the comparison is exact, and 128.0f /
    // 255.0f could round differently.
    EXPECT_EQ(c.a, 128.0f * (1.0f / 255.0f));
    ColorValue s(1.5f, -0.2f, 0.3f, 1.0f);
    s.saturate();
    EXPECT_EQ(s, ColorValue(1.0f, 0.0f, 0.3f, 1.0f));
    EXPECT_NE(ColorValue::ZERO, ColorValue::Black);
    // NaN never equals itself, so a colour holding one differs even from an identical colour.
    EXPECT_NE(ColorValue(NAN, 0, 0, 0), ColorValue(NAN, 0, 0, 0));
}

TEST(RectTest, EdgesAreInsideAndWidthsWrap)
{
    TRect<uint32_t> r(10, 20, 30, 40);
    EXPECT_EQ(r.getWidth(), 20u);
    // Right and bottom edges count as inside, although the width is plain right minus left, 30 -
    // 10 = 20.
    EXPECT_TRUE(r.contains(30, 40));
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(31, 40));
    EXPECT_FALSE(r.contains(9, 20));
    // Swapped edges are not corrected: 10 - 30 wraps in unsigned arithmetic to 2^32 - 20.
    EXPECT_EQ(TRect<uint32_t>(30, 0, 10, 0).getWidth(), 4294967296u - 20u);
    TRect<float> f(0, 0, 1, 1);
    EXPECT_TRUE(f.contains(1.0f, 0.0f));
    EXPECT_FALSE(f.contains(NAN, 0.5f));
    int data = 0;
    PixelRect p(64, 32, 256, &data);
    EXPECT_EQ(p.getPitch(), 256u);
    EXPECT_EQ(p.getData(), &data);
}

TEST(VertexElementTest, SizesCountsAndMultiplication)
{
    // 12 matches no vertex type: the size lookup answers 0, while the count lookup below throws.
    EXPECT_EQ(VertexElement::getTypeSize(VertexElementType(12)), 0u);
    EXPECT_EQ(VertexElement::getTypeSize(TYPE_SHORT3), 6u);
    EXPECT_EQ(VertexElement::getTypeCount(TYPE_UBYTE4), 4);
    try {
        VertexElement::getTypeCount(VertexElementType(12));
        FAIL();
    } catch (const InvalidParametersException& e) {
        EXPECT_EQ(e.getDescription(), "Invalid type");
        EXPECT_EQ(e.getNumber(), 1);
    }
    EXPECT_EQ(VertexElement::multiplyTypeCount(TYPE_SHORT1, 4), TYPE_SHORT4);
    EXPECT_EQ(VertexElement::multiplyTypeCount(TYPE_FLOAT1, 3), TYPE_FLOAT3);
    // Covers a count below range, a base type that already has two components, and a count above
    // range.
    for (auto bad : {std::pair{TYPE_FLOAT1, 0}, std::pair{TYPE_FLOAT2, 2}, std::pair{TYPE_FLOAT1, 5}}) {
        try {
            VertexElement::multiplyTypeCount(bad.first, static_cast<unsigned short>(bad.second));
            FAIL();
        } catch (const InvalidParametersException& e) {
            EXPECT_EQ(e.getDescription(), "Invalid base type");
        }
    }
}

TEST(VertexDeclarationTest, ListOperations)
{
    VertexDeclaration d;
    d.addElement(0, 0, TYPE_FLOAT3, SEMANTIC_POSITION);
    d.addElement(0, 12, TYPE_COLOR, SEMANTIC_DIFFUSE);
    d.insertElement(2, 1, 0, TYPE_FLOAT2, SEMANTIC_TEXTURE_COORDINATES);  // == count: appends
    d.insertElement(0, 0, 0, TYPE_FLOAT1, SEMANTIC_NORMAL);
    ASSERT_EQ(d.getElementCount(), 4u);
    EXPECT_EQ(d.getElement(0)->getSemantic(), SEMANTIC_NORMAL);
    EXPECT_EQ(d.getElement(3)->getSemantic(), SEMANTIC_TEXTURE_COORDINATES);
    // FLOAT1, FLOAT3 and COLOR on source 0 add up to 4 + 12 + 4 = 20.
    EXPECT_EQ(d.getVertexSize(0), 20u);
    EXPECT_EQ(d.getVertexSize(1), 8u);
    EXPECT_EQ(d.getVertexSize(2), 0u);
    d.addElement(0, 12, TYPE_COLOR, SEMANTIC_DIFFUSE);  // duplicates are kept and counted
    EXPECT_EQ(d.getVertexSize(0), 24u);
    EXPECT_EQ(d.findElementsBySource(1).size(), 1u);
    // Two diffuse elements match, and one removal takes just the first, so the size drops by 4 and
    // not by 8.
    d.removeElement(SEMANTIC_DIFFUSE, 0);
    EXPECT_EQ(d.getVertexSize(0), 20u);
    EXPECT_EQ(d.findElementBySemantic(SEMANTIC_TANGENT), nullptr);
    // Overwrites the normal at position 0 and moves it to source 2, whose size becomes the 16
    // bytes of a FLOAT4.
    d.modifyElement(0, 2, 4, TYPE_FLOAT4, SEMANTIC_TANGENT, 3);
    ASSERT_NE(d.findElementBySemantic(SEMANTIC_TANGENT, 3), nullptr);
    EXPECT_EQ(d.getVertexSize(2), 16u);

    const VertexElement diffuse0(0, 0, TYPE_COLOR, SEMANTIC_DIFFUSE, 0);
    // Source outranks semantic: diffuse on source 0 sorts before position on source 1.
    EXPECT_TRUE(VertexDeclaration::vertexElementLess(
        diffuse0, VertexElement(1, 0, TYPE_FLOAT3, SEMANTIC_POSITION, 0)));
    // Semantic outranks index: position 1 sorts before diffuse 0.
    EXPECT_TRUE(VertexDeclaration::vertexElementLess(
        VertexElement(0, 0, TYPE_FLOAT3, SEMANTIC_POSITION, 1), diffuse0));
}

} // namespace
} // namespace wq::graphics
