#pragma once

// Decoded YUV pictures inside one render window of the graphics engine: one overlay panel per
// picture region, each with a material of three one-channel textures (Y, U, V) and the pixel
// program "yuv_rgb" that turns them into RGB.

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace UMC {
class VideoData;
}

namespace wq::graphics {
class Core;
class GpuProgramManager;
class Material;
class MaterialManager;
class Overlay;
class OverlayElementPanel;
class OverlayManager;
class TextureManager;
class Viewport;
} // namespace wq::graphics

namespace wq {

/**
 * Engine resources are named after `name` (unique per window): name + "/VideoOverlay",
 * "/MatYUY2/i", "/VideoPanel/i", "/TexY/i", "/TexU/i", "/TexV/i".
 *
 * Thread: the render thread only (under the shared renderer's lock), like the engine it uses.
 */
class OverlayVideoRenderer {
public:
    OverlayVideoRenderer(const std::string& name, graphics::Viewport* viewport);
    /** Destroys the overlay, the panels, their textures and materials. */
    ~OverlayVideoRenderer();
    OverlayVideoRenderer(const OverlayVideoRenderer&) = delete;
    OverlayVideoRenderer& operator=(const OverlayVideoRenderer&) = delete;

    /** Makes the overlay and attaches it to the viewport. */
    void createOverlay();
    /** A new hidden panel with its material; returns its index. Throws graphics::Exception. */
    unsigned addPanel();
    unsigned panelCount() const { return unsigned(m_panels.size()); }
    /** Position and size in fractions of the viewport. */
    void setPanelRect(float left, float top, float width, float height, unsigned i);
    /** Texture coordinates; applied only when they differ from the panel's. */
    void setPanelUV(float left, float top, float right, float bottom, unsigned i);
    /** Shows panel i and, for a YV12 picture with a size, uploads its planes; false when a plane
     *  could not be copied (the textures hold part of it). */
    bool setPicture(const UMC::VideoData* picture, unsigned i);
    /** The same, but a picture that panel i already shows is not uploaded again: the panel keeps
     *  it until another one comes, so that it cannot change meanwhile. */
    bool setPicture(const std::shared_ptr<const UMC::VideoData>& picture, unsigned i);
    /** The textures' contents are gone (the device was reset): the next picture is uploaded even
     *  when it is the one shown. */
    void forgetUploads();
    /** Copies the planes into the textures, making them anew when the size changed; false when a
     *  plane could not be copied. Throws graphics::Exception when the textures cannot be made. */
    bool upload(unsigned i, const UMC::VideoData& picture);

    graphics::OverlayElementPanel* panel(unsigned i) const { return i < m_panels.size() ? m_panels[i] : nullptr; }
    const boost::shared_ptr<graphics::Material>& material(unsigned i) const { return m_materials.at(i); }

private:
    void recreateTextures(unsigned i, int width, int height);
    void removeTextures(unsigned i);

    std::string m_name;
    graphics::Viewport* m_viewport;
    graphics::Overlay* m_overlay = nullptr;
    std::vector<graphics::OverlayElementPanel*> m_panels;
    std::vector<boost::shared_ptr<graphics::Material>> m_materials;
    std::vector<std::shared_ptr<const UMC::VideoData>> m_uploaded; //< by panel
    graphics::Core* m_core;
    graphics::OverlayManager* m_overlayManager;
    graphics::TextureManager* m_textureManager;
    graphics::MaterialManager* m_materialManager;
    graphics::GpuProgramManager* m_programManager;
    bool m_created = false;
};

} // namespace wq
