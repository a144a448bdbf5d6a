/*
 * Describes how the bytes of a vertex are laid out, as a list of elements that each name a stream,
 * an offset, a type and a meaning. Elements can be reached by position, by semantic with usage
 * index, or by stream. Offsets come from the caller and are stored as given, so the caller is
 * responsible for a layout that fits together.
 */
#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <cstddef>
#include <list>

namespace wq::graphics {

// Variants of one base type are consecutive: TYPE_FLOAT1 plus 2 is TYPE_FLOAT3, and TYPE_SHORT1
// plus 3 is TYPE_SHORT4. The numbers are the engine's own: 5 is TYPE_SHORT1 here but UBYTE4 in
// Direct3D 9, so a cast cannot replace a mapping.
enum VertexElementType : int32_t {
    TYPE_FLOAT1 = 0,
    TYPE_FLOAT2 = 1,
    TYPE_FLOAT3 = 2,
    TYPE_FLOAT4 = 3,
    TYPE_COLOR = 4,
    TYPE_SHORT1 = 5,
    TYPE_SHORT2 = 6,
    TYPE_SHORT3 = 7,
    TYPE_SHORT4 = 8,
    TYPE_UBYTE4 = 9,
    TYPE_PACKED_COLOR_A = 10,
    TYPE_PACKED_COLOR_B = 11,
};

// Numbering starts at 1, so a zero value matches no semantic.
enum VertexElementSemantic : int32_t {
    SEMANTIC_POSITION = 1,
    SEMANTIC_BLEND_WEIGHTS = 2,
    SEMANTIC_BLEND_INDICES = 3,
    SEMANTIC_NORMAL = 4,
    SEMANTIC_DIFFUSE = 5,
    SEMANTIC_SPECULAR = 6,
    SEMANTIC_TEXTURE_COORDINATES = 7,
    SEMANTIC_BINORMAL = 8,
    SEMANTIC_TANGENT = 9,
};

/** One element of a vertex: stream, byte offset, type, meaning and usage index. */
class WQGRAPHICS_API VertexElement {
public:
    // The index tells apart elements with the same meaning, such as texture coordinate sets 0 and
    // 1.
    VertexElement(unsigned short source, uint32_t offset, VertexElementType type,
                  VertexElementSemantic semantic, unsigned short index = 0)
        : m_source(source), m_offset(offset), m_type(type), m_semantic(semantic), m_index(index) {}

    unsigned short getSource() const { return m_source; }
    // In bytes from the start of the vertex in its own stream. A FLOAT3 position at 0 ends at 12,
    // a packed colour there ends at 16, and a FLOAT2 at 16 brings the vertex to 24 bytes.
    uint32_t getOffset() const { return m_offset; }
    VertexElementType getType() const { return m_type; }
    VertexElementSemantic getSemantic() const { return m_semantic; }
    unsigned short getIndex() const { return m_index; }
    uint32_t getSize() const { return getTypeSize(m_type); }

    static uint32_t getTypeSize(VertexElementType type);
    static unsigned short getTypeCount(VertexElementType type);
    static VertexElementType multiplyTypeCount(VertexElementType baseType, unsigned short count);

    // Compares all five fields, so the same element at another offset counts as different.
    bool operator==(const VertexElement& o) const
    {
        return m_source == o.m_source && m_offset == o.m_offset && m_type == o.m_type &&
               m_semantic == o.m_semantic && m_index == o.m_index;
    }

private:
    unsigned short m_source;
    uint32_t m_offset;
    VertexElementType m_type;
    VertexElementSemantic m_semantic;
    unsigned short m_index;
};

/** The ordered element list of a vertex layout; no sorting and no overlap check. */
class WQGRAPHICS_API VertexDeclaration {
public:
    using VertexElementList = std::list<VertexElement>;

    VertexDeclaration();
    virtual ~VertexDeclaration();

    virtual const VertexElement& addElement(unsigned short source, uint32_t offset,
                                            VertexElementType type,
                                            VertexElementSemantic semantic,
                                            unsigned short index = 0);
    virtual const VertexElement& insertElement(unsigned short position, unsigned short source,
                                               uint32_t offset, VertexElementType type,
                                               VertexElementSemantic semantic,
                                               unsigned short index = 0);
    virtual void removeElement(VertexElementSemantic semantic, unsigned short index = 0);
    // A plain integer selects this overload, because it does not convert to an enum:
    // removeElement(2) means position 2, while SEMANTIC_BLEND_WEIGHTS, also 2, selects the
    // overload above.
    virtual void removeElement(unsigned short position);
    virtual void removeAllElements();
    virtual void modifyElement(unsigned short position, unsigned short source, uint32_t offset,
                               VertexElementType type, VertexElementSemantic semantic,
                               unsigned short index = 0);
    virtual const VertexElement* findElementBySemantic(VertexElementSemantic semantic,
                                                       unsigned short index = 0);
    // Returns copies, so changing the result does not touch the declaration.
    virtual VertexElementList findElementsBySource(unsigned short source);
    virtual uint32_t getVertexSize(unsigned short source);

    const VertexElement* getElement(unsigned short position);
    const VertexElementList& getElements() const { return m_elements; }
    size_t getElementCount() const { return m_elements.size(); }

    static bool vertexElementLess(const VertexElement& a, const VertexElement& b);

protected:
    // In a list, references and pointers to an element survive the insertion and removal of
    // others; with a vector, those handed out earlier could dangle.
    VertexElementList m_elements;
};

} // namespace wq::graphics
