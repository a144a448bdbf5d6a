#pragma once

// Export macro, forward declarations and the iterator wrappers through which the engine's
// registries hand out their contents. Kept light: every engine header includes it.

#include <cstdint>

// The library is built with hidden visibility; what carries this mark is its interface.
#define WQGRAPHICS_API __attribute__((visibility("default")))

namespace boost {
template <class T> class shared_ptr;
}

namespace wq::graphics {

class Core;
class Exception;
class LogManager;
class LogListener;
class Timer;
class FrameListener;
class Renderer;
class RenderTarget;
class RenderWindow;
class Viewport;
class RenderQueue;
class RenderGroup;
class RenderPriorityGroup;
class Renderable;
struct RenderOperation;
class Resource;
class Texture;
class Surface;
class TextureManager;
class Material;
class MaterialManager;
class GpuProgram;
class GpuProgramManager;
class HardwareBuffer;
class VertexBuffer;
class VertexIndexBuffer;
class VertexBufferBinding;
class VertexBufferManager;
class VertexData;
class IndexData;
class VertexDeclaration;
class VertexElement;
class Overlay;
class OverlayManager;
class OverlayElement;
class OverlayContainer;
class OverlayElementFactory;
class ManualObject;
class ColorValue;
class Matrix4x4;

/** Yields the element itself. */
struct DereferenceIterator {
    template <class It> static auto& get(const It& it) { return *it; }
};

/** Yields the mapped value of a map entry. */
struct GetIteratorSecond {
    template <class It> static auto& get(const It& it) { return it->second; }
};

/**
 * A walk over a container: the current and the end position. The caller asks hasMoreElements(),
 * takes peekNext() or getNext() (which steps on) or calls moveNext().
 */
template <class Container, class Policy, class Iterator = typename Container::iterator>
class STLIteratorWrapper {
public:
    STLIteratorWrapper(Iterator begin, Iterator end) : m_current(begin), m_end(end) {}
    bool hasMoreElements() const { return m_current != m_end; }
    auto& peekNext() const { return Policy::get(m_current); }
    auto getNext() { auto value = Policy::get(m_current); ++m_current; return value; }
    void moveNext() { ++m_current; }

private:
    Iterator m_current;
    Iterator m_end;
};

template <class Container, class Policy>
using STLConstIteratorWrapper =
    STLIteratorWrapper<Container, Policy, typename Container::const_iterator>;

} // namespace wq::graphics
