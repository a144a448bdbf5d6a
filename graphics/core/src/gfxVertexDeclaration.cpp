/*
 * Describes vertex layouts as an ordered list of elements, each tied to a source, offset, type,
 * semantic and index. The static helpers map a type to its byte size and component count, or widen
 * a one-component type. The declaration edits its list by position or by semantic and index, and
 * its queries scan that list in order. Duplicates and offsets are not checked.
 */
#include "graphics/core/include/gfxVertexDeclaration.h"

#include "graphics/core/src/gfxSourceFile.h"

#include <iterator>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxVertexElement.cpp";
}

// A value outside the enum falls through the switch and yields 0, whereas getTypeCount throws for
// it. The switch has no default, so compilers can warn when a new type is not handled.
uint32_t VertexElement::getTypeSize(VertexElementType type)
{
    switch (type) {
    case TYPE_FLOAT1: return 4;
    case TYPE_FLOAT2: return 8;
    case TYPE_FLOAT3: return 12;
    case TYPE_FLOAT4: return 16;
    case TYPE_COLOR: return 4;
    case TYPE_SHORT1: return 2;
    case TYPE_SHORT2: return 4;
    case TYPE_SHORT3: return 6;
    case TYPE_SHORT4: return 8;
    case TYPE_UBYTE4: return 4;
    case TYPE_PACKED_COLOR_A: return 4;
    case TYPE_PACKED_COLOR_B: return 4;
    }
    return 0;
}

// Counts components, not bytes: the packed colour types are one component of 4 bytes, while
// TYPE_UBYTE4 is four components in the same space.
unsigned short VertexElement::getTypeCount(VertexElementType type)
{
    switch (type) {
    case TYPE_FLOAT1: return 1;
    case TYPE_FLOAT2: return 2;
    case TYPE_FLOAT3: return 3;
    case TYPE_FLOAT4: return 4;
    case TYPE_COLOR: return 1;
    case TYPE_SHORT1: return 1;
    case TYPE_SHORT2: return 2;
    case TYPE_SHORT3: return 3;
    case TYPE_SHORT4: return 4;
    case TYPE_UBYTE4: return 4;
    case TYPE_PACKED_COLOR_A: return 1;
    case TYPE_PACKED_COLOR_B: return 1;
    }
    WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS, "Invalid type",
               "wq::graphics::VertexElement::getTypeCount", 101);
}

// Relies on the one- to four-component enumerators being consecutive for floats and for shorts:
// TYPE_FLOAT1 with count 3 steps two places to TYPE_FLOAT3. Reordering the enum would break this.
// A bad count throws the same error as a bad base type.
VertexElementType VertexElement::multiplyTypeCount(VertexElementType baseType,
                                                   unsigned short count)
{
    if (count >= 1 && count <= 4) {
        if (baseType == TYPE_FLOAT1)
            return VertexElementType(TYPE_FLOAT1 + count - 1);
        if (baseType == TYPE_SHORT1)
            return VertexElementType(TYPE_SHORT1 + count - 1);
    }
    WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS, "Invalid base type",
               "wq::graphics::VertexElement::multiplyTypeCount", 143);
}

VertexDeclaration::VertexDeclaration() = default;
VertexDeclaration::~VertexDeclaration() = default;

// The returned reference points into the list, so it must not be used once that element has been
// removed.
const VertexElement& VertexDeclaration::addElement(unsigned short source, uint32_t offset,
                                                   VertexElementType type,
                                                   VertexElementSemantic semantic,
                                                   unsigned short index)
{
    m_elements.emplace_back(source, offset, type, semantic, index);
    return m_elements.back();
}

const VertexElement& VertexDeclaration::insertElement(unsigned short position,
                                                      unsigned short source, uint32_t offset,
                                                      VertexElementType type,
                                                      VertexElementSemantic semantic,
                                                      unsigned short index)
{
    // A position at or past the end appends instead of failing; with 2 elements, position 2 and
    // position 9 both add a third.
    if (position >= m_elements.size())
        return addElement(source, offset, type, semantic, index);
    auto it = std::next(m_elements.begin(), position);
    return *m_elements.emplace(it, source, offset, type, semantic, index);
}

void VertexDeclaration::removeElement(VertexElementSemantic semantic, unsigned short index)
{
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
        if (it->getSemantic() == semantic && it->getIndex() == index) {
            // The erase invalidates the iterator, so the loop must end here. As a result just the
            // first match goes, and a duplicate further on stays.
            m_elements.erase(it);
            return;
        }
    }
}

// A position past the end is ignored without an error.
void VertexDeclaration::removeElement(unsigned short position)
{
    if (position < m_elements.size())
        m_elements.erase(std::next(m_elements.begin(), position));
}

void VertexDeclaration::removeAllElements() { m_elements.clear(); }

void VertexDeclaration::modifyElement(unsigned short position, unsigned short source,
                                      uint32_t offset, VertexElementType type,
                                      VertexElementSemantic semantic, unsigned short index)
{
    // Replaces the whole element in place, so its neighbours keep their positions; an out-of-range
    // position changes nothing.
    if (position < m_elements.size())
        *std::next(m_elements.begin(), position) =
            VertexElement(source, offset, type, semantic, index);
}

// With duplicates, the earliest in the list wins. The pointer refers to the stored element, and
// null means no match.
const VertexElement* VertexDeclaration::findElementBySemantic(VertexElementSemantic semantic,
                                                              unsigned short index)
{
    for (const auto& element : m_elements)
        if (element.getSemantic() == semantic && element.getIndex() == index)
            return &element;
    return nullptr;
}

// Returns copies in list order, so changing the result does not touch the declaration.
VertexDeclaration::VertexElementList VertexDeclaration::findElementsBySource(
    unsigned short source)
{
    VertexElementList result;
    for (const auto& element : m_elements)
        if (element.getSource() == source)
            result.push_back(element);
    return result;
}

// Sums element sizes and ignores offsets: padding between elements is not counted, and two
// elements sharing an offset both are. An unused source gives 0.
uint32_t VertexDeclaration::getVertexSize(unsigned short source)
{
    uint32_t size = 0;
    for (const auto& element : m_elements)
        if (element.getSource() == source)
            size += element.getSize();
    return size;
}

const VertexElement* VertexDeclaration::getElement(unsigned short position)
{
    if (position >= m_elements.size())
        return nullptr;
    return &*std::next(m_elements.begin(), position);
}

// Orders by source, then semantic, then index. Offset and type play no part, so elements that
// differ just in those compare as equivalent.
bool VertexDeclaration::vertexElementLess(const VertexElement& a, const VertexElement& b)
{
    if (a.getSource() != b.getSource())
        return a.getSource() < b.getSource();
    if (a.getSemantic() != b.getSemantic())
        return a.getSemantic() < b.getSemantic();
    return a.getIndex() < b.getIndex();
}

} // namespace wq::graphics
