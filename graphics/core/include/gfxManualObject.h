/*
 * Records simple geometry through immediate-style calls and turns it into renderable sections. A
 * section starts with begin, or with beginUpdate for one that exists, takes positions, colours and
 * indexes, and is closed by end. The recording sits in temporary lists in system memory until end
 * copies it to vertex and index buffers. World matrix, queue group and priority belong to the
 * whole object, while material, render operation and index width belong to a section.
 */
#pragma once

#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxRenderQueue.h"

#include <string>
#include <vector>

namespace wq::graphics {

/** Geometry recorded vertex by vertex in sections, copied into hardware buffers at end(). */
class WQGRAPHICS_API ManualObject {
public:
    class WQGRAPHICS_API ManualObjectSection : public Renderable {
    public:
        ManualObjectSection(ManualObject* parent, RenderOperation::OperationType type);
        ~ManualObjectSection() override;
        ManualObjectSection(const ManualObjectSection&) = delete;
        ManualObjectSection& operator=(const ManualObjectSection&) = delete;

        const boost::shared_ptr<Material>& getMaterial() const override;
        void getRenderOperation(RenderOperation& op) override;
        // A section stores no matrix of its own; the world transform is kept in the parent object.
        const Matrix4x4& getWorldTransforms() const override;
        void getWorldTransforms(Matrix4x4& out) const override;

        RenderOperation* getRenderOperation() { return &m_renderOperation; }
        // 16-bit indexes reach vertex 65535 at most, so a section that refers to vertex 70000
        // needs 32-bit indexes.
        void set32BitIndices(bool value) { m_use32BitIndices = value; }
        bool get32BitIndices() const { return m_use32BitIndices; }

    private:
        // A plain back pointer, so a section must not be used after its parent is destroyed. The
        // parent cannot be copied, and its address stays the same for its lifetime.
        ManualObject* m_parent;
        RenderOperation m_renderOperation;
        bool m_use32BitIndices;
        boost::shared_ptr<Material> m_material;
    };

    explicit ManualObject(const std::string& name);
    virtual ~ManualObject();
    // A copy would duplicate the raw section pointers, whose m_parent would still name the first
    // object.
    ManualObject(const ManualObject&) = delete;
    ManualObject& operator=(const ManualObject&) = delete;

    virtual void clear();
    virtual void setDynamic(bool dynamic) { m_dynamic = dynamic; }
    virtual bool getDynamic() const { return m_dynamic; }
    virtual void begin(RenderOperation::OperationType type);
    // The index counts sections in the order of m_sections, from 0, and must name an existing one.
    virtual void beginUpdate(size_t sectionIndex);
    virtual ManualObjectSection* end();
    virtual void position(float x, float y, float z);
    virtual void position(const Vector3& pos);
    virtual void color(float r, float g, float b, float a);
    virtual void color(const ColorValue& colour);
    virtual void index(uint32_t idx);
    virtual void triangle(uint32_t i1, uint32_t i2, uint32_t i3);
    // Direct3D 9 has no quad primitive. Four corners have to be drawn as two triangles, which
    // takes six indexes in a triangle list.
    virtual void quad(uint32_t i1, uint32_t i2, uint32_t i3, uint32_t i4);
    virtual void _updateRenderQueue(RenderQueue* queue);

    void setUseIdentityProjection(bool value) { m_useIdentityProjection = value; }
    bool getUseIdentityProjection() const { return m_useIdentityProjection; }
    void setUseIdentityView(bool value) { m_useIdentityView = value; }
    bool getUseIdentityView() const { return m_useIdentityView; }
    // Callable on a const object although it changes the transform, which is why m_worldTransform
    // is mutable.
    void setWorldTransforms(const Matrix4x4& matrix) const { m_worldTransform = matrix; }
    void getWorldTransforms(Matrix4x4& out) const { out = m_worldTransform; }
    const Matrix4x4& getWorldTransforms() const { return m_worldTransform; }
    void setRenderQueueGroup(unsigned char group) { m_renderQueueGroup = group; }
    unsigned char getRenderQueueGroup() const { return m_renderQueueGroup; }
    void setRenderGroupPriority(unsigned short priority) { m_renderGroupPriority = priority; }
    unsigned short getRenderGroupPriority() const { return m_renderGroupPriority; }
    size_t getNumSections() const { return m_sections.size(); }
    // The at() call throws std::out_of_range for a bad index: with two sections, 0 and 1 are valid
    // and 2 throws. The object keeps ownership, so the pointer should not be held across clear().
    ManualObjectSection* getSection(size_t index) const { return m_sections.at(index); }

protected:
    // Takes 16 bytes: 12 for the position and 4 for a colour packed into one integer. The vertex
    // size of the recording is tracked apart in m_declSize, so do not assume that
    // sizeof(TempVertex) is the buffer's stride.
    struct TempVertex {
        float x, y, z;
        uint32_t colour;
    };

    void copyTempVertexToTempVertexBuffer();
    void copyTempVertexBufferToVertexBuffer();
    void copyTempIndexBufferToVertexIndexBuffer();

private:
    void resetRecording();

    std::string m_name;
    bool m_dynamic;
    std::vector<ManualObjectSection*> m_sections;
    ManualObjectSection* m_currentSection;
    bool m_updating;
    // The vertex under construction. It stays outside the list while m_tempVertexPending is set,
    // so that a colour given after the position can still go into it; the last one has to be
    // flushed before the copy to the buffers.
    TempVertex m_tempVertex;
    std::vector<TempVertex> m_tempVertexList;
    // Indexes are recorded with 32 bits whatever the section uses. Narrowing to 16 bits keeps the
    // low half, so 70000 would turn into 4464 and point at a wrong vertex.
    std::vector<uint32_t> m_tempIndexList;
    bool m_tempVertexPending;
    uint32_t m_declSize;
    bool m_anyColour;
    bool m_anyIndex;
    bool m_useIdentityProjection;
    bool m_useIdentityView;
    mutable Matrix4x4 m_worldTransform;
    unsigned char m_renderQueueGroup;
    unsigned short m_renderGroupPriority;
};

} // namespace wq::graphics
