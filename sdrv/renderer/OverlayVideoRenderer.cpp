/*
 * Shows YV12 pictures on overlay panels by copying their planes into three single-channel textures
 * on each panel's material. createOverlay comes first, then addPanel, whose returned index selects
 * the panel, its material and its last uploaded picture in later calls. setPicture shows the panel
 * and hands the picture to upload, which recreates the textures when the picture size changes. The
 * destructor takes everything down through the engine's managers.
 */
#include "sdrv/renderer/OverlayVideoRenderer.h"

#include "sdrv/renderer/RendererLog.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxTexture.h"
#include "platform/codec/VideoData.h"
#include "xutil/logging.h"

#include <algorithm>
#include <cstring>

namespace wq {

namespace {
const char* const kOverlaySource = "sdrv/renderer/OverlayVideoRenderer";
constexpr int kTextureUsage = 2; //< the engine's dynamic usage: lockable every frame

// Copies `rows` rows of `rowBytes` from a plane into a locked texture surface.
bool copyPlane(graphics::Texture& texture, const uint8_t* plane, size_t planePitch, size_t rowBytes, int rows)
{
    if (!plane)
        return false;
    try {
        boost::shared_ptr<graphics::Surface> surface = texture.getSurface();
        graphics::PixelRect locked = surface->lock(graphics::HardwareBuffer::LOCK_DISCARD);
        auto* target = static_cast<uint8_t*>(locked.getData());
        // Source and texture may pad their rows differently, so each row is copied on its own; the
        // smaller size wins, which keeps the copy within the locked surface.
        const size_t bytes = std::min<size_t>(rowBytes, locked.getWidth());
        const int count = std::min<int>(rows, int(locked.getHeight()));
        for (int row = 0; row < count; ++row)
            std::memcpy(target + size_t(row) * locked.getPitch(), plane + size_t(row) * planePitch, bytes);
        surface->unlock();
        return true;
    } catch (const graphics::Exception&) {
        return false;
    }
}
bool uploadable(const UMC::VideoData& picture)
{
    return picture.GetWidth() > 0 && picture.GetHeight() > 0 && picture.GetColorFormat() == UMC::YV12 &&
           picture.HasPlanes();
}
} // namespace

OverlayVideoRenderer::OverlayVideoRenderer(const std::string& name, graphics::Viewport* viewport)
    : m_name(name), m_viewport(viewport), m_core(graphics::Core::instance()),
      m_overlayManager(m_core->getOverlayManager()), m_textureManager(m_core->getTextureManager()),
      m_materialManager(m_core->getMaterialManager()), m_programManager(m_core->getGpuProgramManager())
{
    m_panels.reserve(4);
    m_materials.reserve(4);
}

OverlayVideoRenderer::~OverlayVideoRenderer()
{
    // Without createOverlay there is nothing to destroy, since addPanel needs the overlay and no
    // panel can exist before it.
    if (!m_created)
        return;
    m_overlayManager->destroyOverlay(m_overlay);
    for (graphics::OverlayElementPanel* panel : m_panels)
        m_overlayManager->destroyOverlayElement(panel);
    for (unsigned i = 0; i < m_materials.size(); ++i) {
        removeTextures(i);
        m_materialManager->remove(m_materials[i]);
    }
    m_created = false;
}

void OverlayVideoRenderer::createOverlay()
{
    m_overlay = m_overlayManager->createOverlay(m_name + "/VideoOverlay");
    m_overlay->attachToViewport(m_viewport);
    m_created = true;
}

unsigned OverlayVideoRenderer::addPanel()
{
    // The lists of panels, materials and uploads grow together, so one index fits them all; it
    // also keeps the engine names distinct within this renderer.
    const unsigned i = unsigned(m_panels.size());
    const std::string index = std::to_string(i);
    boost::shared_ptr<graphics::Material> material = m_materialManager->create(m_name + "/MatYUY2/" + index);
    material->setGpuProgram(m_programManager->getByName("yuv_rgb"));
    auto* panel = static_cast<graphics::OverlayElementPanel*>(
        m_overlayManager->createOverlayElement("Panel", m_name + "/VideoPanel/" + index));
    panel->setMaterial(material);
    m_overlay->add2DElement(panel);
    m_materials.push_back(material);
    m_panels.push_back(panel);
    m_uploaded.emplace_back();
    m_overlay->show();
    // The panel stays hidden until setPicture receives a picture for it, as its material has no
    // textures yet.
    panel->hide();
    return i;
}

void OverlayVideoRenderer::setPanelRect(float left, float top, float width, float height, unsigned i)
{
    if (i < m_panels.size())
        m_panels[i]->setPositionAndDimensions(left, top, width, height);
}

void OverlayVideoRenderer::setPanelUV(float left, float top, float right, float bottom, unsigned i)
{
    if (i >= m_panels.size())
        return;
    float l = 0, t = 0, r = 0, b = 0;
    m_panels[i]->getUV(l, t, r, b);
    if (l != left || t != top || r != right || b != bottom)
        m_panels[i]->setUV(left, top, right, bottom);
}

bool OverlayVideoRenderer::setPicture(const UMC::VideoData* picture, unsigned i)
{
    // True means that nothing failed, not that pixels were copied: a null picture, an unknown
    // index or an unsupported format also gives true.
    if (!picture || i >= m_panels.size())
        return true;
    m_panels[i]->show();
    return !uploadable(*picture) || upload(i, *picture);
}

bool OverlayVideoRenderer::setPicture(const std::shared_ptr<const UMC::VideoData>& picture, unsigned i)
{
    if (!picture || i >= m_panels.size())
        return true;
    m_panels[i]->show();
    // Identity is compared, not content, so a picture refilled in place is not copied again.
    // Keeping the reference in m_uploaded also stops a new picture from getting the same address.
    if (m_uploaded[i] == picture || !uploadable(*picture))
        return true;
    if (!upload(i, *picture))
        return false;
    m_uploaded[i] = picture;
    return true;
}

void OverlayVideoRenderer::forgetUploads()
{
    // The textures keep their pixels; the next shared picture is uploaded even if it is the same
    // one, and the references held here are released.
    for (auto& picture : m_uploaded)
        picture.reset();
}

void OverlayVideoRenderer::removeTextures(unsigned i)
{
    // The manager's entries go first, because their names are read from the textures the material
    // still lists. Removing them lets recreateTextures use the same names again.
    graphics::Material& material = *m_materials[i];
    for (unsigned t = 0; t < material.getNumTextures(); ++t)
        m_textureManager->remove(material.getTexture(t)->getName());
    material.removeAllTextures();
}

void OverlayVideoRenderer::recreateTextures(unsigned i, int width, int height)
{
    removeTextures(i);
    const std::string index = std::to_string(i);
    // Odd sizes round up: 641 by 481 gives chroma textures of 321 by 241.
    const unsigned chromaWidth = unsigned(width + 1) / 2;
    const unsigned chromaHeight = unsigned(height + 1) / 2;
    try {
        graphics::Material& material = *m_materials[i];
        // The order Y, U, V fixes texture indices 0, 1 and 2, on which the table in upload relies.
        material.addTexture(m_textureManager->createManual(m_name + "/TexY/" + index, unsigned(width),
                                                           unsigned(height), graphics::PF_L8, kTextureUsage, false));
        material.addTexture(m_textureManager->createManual(m_name + "/TexU/" + index, chromaWidth, chromaHeight,
                                                           graphics::PF_L8, kTextureUsage, false));
        material.addTexture(m_textureManager->createManual(m_name + "/TexV/" + index, chromaWidth, chromaHeight,
                                                           graphics::PF_L8, kTextureUsage, false));
    } catch (const graphics::Exception&) {
        // No partial set is left: with no textures listed, the next upload tries to create them
        // again. The exception passes through upload and setPicture to the caller.
        removeTextures(i);
        throw;
    }
    // The panel's texture coordinates belong to the textures: write them again.
    float l = 0, t = 0, r = 0, b = 0;
    // setPanelUV skips unchanged values, so a caller repeating the same rectangle would not bring
    // this about.
    m_panels[i]->getUV(l, t, r, b);
    m_panels[i]->setUV(l, t, r, b);
}

bool OverlayVideoRenderer::upload(unsigned i, const UMC::VideoData& picture)
{
    if (i >= m_materials.size())
        return false;
    // Clearing the record before the copy means that after a failure the same shared picture is
    // tried again.
    m_uploaded[i].reset(); // whatever the textures held is overwritten
    graphics::Material& material = *m_materials[i];
    // Testing texture 0 is enough, since the chroma sizes derive from the same width and height.
    if (material.getNumTextures() == 0 || material.getTexture(0)->getWidth() != uint32_t(picture.GetWidth()) ||
        material.getTexture(0)->getHeight() != uint32_t(picture.GetHeight()))
        recreateTextures(i, picture.GetWidth(), picture.GetHeight());

    // YV12 keeps V (plane 1) before U (plane 2); each texture takes its own component.
    struct Plane {
        unsigned texture;
        int plane;
        const char* failure;
    };
    static constexpr Plane kPlanes[] = {
        {0, 0, "[OverlayVideoRenderer] failed to update Y texture"},
        {1, 2, "[OverlayVideoRenderer] failed to update U texture"},
        {2, 1, "[OverlayVideoRenderer] failed to update V texture"},
    };
    for (const Plane& p : kPlanes) {
        if (!copyPlane(*material.getTexture(p.texture), picture.GetPlanePointer(p.plane),
                       picture.GetPlanePitch(p.plane), picture.GetPlaneRowBytes(p.plane),
                       picture.GetPlaneHeight(p.plane))) {
            LogRendererError(p.failure, kOverlaySource, __LINE__);
            return false;
        }
    }
    return true;
}

} // namespace wq
