// The overlay video renderer's textures and the overlay element types, on a started engine.

#include "sdrv/tests/renderer/RenderFixture.h"

#include "sdrv/renderer/GuiOverlayElements.h"
#include "sdrv/renderer/OverlayVideoRenderer.h"

#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "graphics/core/include/gfxTexture.h"

namespace wq::test {
namespace {

// Every test starts with one overlay called "w" that has a single panel, number 0. Both are part
// of the resource names looked up below, as in "w/TexY/0".
class OverlayVideoRendererTest : public SharedRendererTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the main window's render window is looked up here. The
        // overlay in turn needs the viewport, and panel 0 exists only after addPanel.
        SharedRendererTest::SetUp();
        viewport = graphics::Core::instance()->getRenderWindow(mainWindow)->addViewport(0, 0, 0, 1, 1);
        overlay = std::make_unique<OverlayVideoRenderer>("w", viewport);
        overlay->createOverlay();
        overlay->addPanel();
    }
    void TearDown() override
    {
        // The overlay goes before the base class is torn down, since its destructor removes
        // textures, materials and elements from the engine's managers.
        overlay.reset();
        SharedRendererTest::TearDown();
    }

    graphics::TextureSharedPtr Texture(const char* name) const
    {
        // An unknown name gives an empty pointer, which the destruction test relies on.
        return graphics::Core::instance()->getTextureManager()->getByName(name);
    }

    graphics::Viewport* viewport = nullptr;
    std::unique_ptr<OverlayVideoRenderer> overlay;
};

TEST_F(OverlayVideoRendererTest, TexturesFollowThePictureSize)
{
    EXPECT_FALSE(overlay->panel(0)->isVisible()) << "a new panel starts hidden";
    // The temporary picture lives until the end of this statement, so its address is valid during
    // the call but must not be used later.
    overlay->setPicture(SolidPicture(704, 480, 1, 2, 3).get(), 0);
    EXPECT_TRUE(overlay->panel(0)->isVisible());
    EXPECT_EQ(Texture("w/TexY/0")->getWidth(), 704u);
    EXPECT_EQ(Texture("w/TexU/0")->getWidth(), 352u);
    EXPECT_EQ(Texture("w/TexV/0")->getHeight(), 240u);
    // Only the address is kept, to tell a reused texture from a new one of equal size.
    const graphics::Texture* first = Texture("w/TexY/0").get();
    overlay->setPicture(SolidPicture(704, 480, 1, 2, 3).get(), 0);
    EXPECT_EQ(Texture("w/TexY/0").get(), first) << "same size: upload only";

    // Odd sizes round the chroma planes up, so the last column and row keep their colour: (705 +
    // 1) / 2 = 353 and (481 + 1) / 2 = 241.
    overlay->setPicture(SolidPicture(705, 481, 1, 2, 3).get(), 0);
    EXPECT_EQ(Texture("w/TexU/0")->getWidth(), 353u);
    EXPECT_EQ(Texture("w/TexU/0")->getHeight(), 241u);
    // Still one texture for each of Y, U and V: the change of size must replace them in the
    // material, not add three more.
    EXPECT_EQ(overlay->material(0)->getNumTextures(), 3u);
}

TEST_F(OverlayVideoRendererTest, OtherFormatsShowThePanelWithoutUploading)
{
    auto rgb = std::make_shared<UMC::VideoData>();
    ASSERT_EQ(rgb->Init(16, 16, UMC::RGB32), UMC::UMC_OK);
    ASSERT_EQ(rgb->Alloc(), UMC::UMC_OK);
    // The panel becomes visible although nothing is uploaded, and the material stays without
    // textures.
    overlay->setPicture(rgb.get(), 0);
    EXPECT_TRUE(overlay->panel(0)->isVisible());
    EXPECT_EQ(overlay->material(0)->getNumTextures(), 0u);
    // A null picture only has to be survived; nothing is expected of the panel afterwards.
    overlay->setPicture(nullptr, 0);
}

TEST_F(OverlayVideoRendererTest, ThePictureAPanelShowsIsNotUploadedAgainUntilTheDeviceWasReset)
{
    // Reads the first luma byte back from the texture itself. The value is copied before the
    // unlock because the locked address is only good until then.
    auto firstLuma = [this] {
        boost::shared_ptr<graphics::Surface> surface = Texture("w/TexY/0")->getSurface();
        const graphics::PixelRect locked = surface->lock(graphics::HardwareBuffer::LOCK_READ_ONLY);
        const int value = static_cast<const uint8_t*>(locked.getData())[0];
        surface->unlock();
        return value;
    };
    std::shared_ptr<UMC::VideoData> picture = SolidPicture(32, 32, 50, 2, 3);
    // The shared pointer selects the form of setPicture that recognises a picture the panel
    // already shows; the raw address further down selects the one that always uploads.
    overlay->setPicture(std::shared_ptr<const UMC::VideoData>(picture), 0);
    EXPECT_EQ(firstLuma(), 50);
    picture->GetPlanePointer(0)[0] = 60; // unseen: the panel already shows this picture
    overlay->setPicture(std::shared_ptr<const UMC::VideoData>(picture), 0);
    EXPECT_EQ(firstLuma(), 50);
    // Stands for the device reset: the same picture counts as new once more, and the changed byte
    // 60 finally arrives.
    overlay->forgetUploads();
    overlay->setPicture(std::shared_ptr<const UMC::VideoData>(picture), 0);
    EXPECT_EQ(firstLuma(), 60);
    picture->GetPlanePointer(0)[0] = 70;
    overlay->setPicture(picture.get(), 0);
    EXPECT_EQ(firstLuma(), 70) << "a picture given by address is always uploaded";
    overlay->setPicture(std::shared_ptr<const UMC::VideoData>(picture), 0);
    EXPECT_EQ(firstLuma(), 70);
}

TEST_F(OverlayVideoRendererTest, DestructionRemovesEveryResource)
{
    overlay->setPicture(SolidPicture(32, 32, 1, 2, 3).get(), 0);
    // Destroying the object must be enough. A texture, the material and the panel are checked
    // because each is held by a different manager.
    overlay.reset();
    EXPECT_FALSE(Texture("w/TexY/0"));
    EXPECT_FALSE(graphics::Core::instance()->getMaterialManager()->getByName("w/MatYUY2/0"));
    EXPECT_EQ(graphics::Core::instance()->getOverlayManager()->getOverlayElement("w/VideoPanel/0"), nullptr);
}

TEST_F(OverlayVideoRendererTest, RegionFrameAndGridGeometry)
{
    graphics::OverlayManager* overlays = graphics::Core::instance()->getOverlayManager();
    graphics::Overlay* layer = overlays->createOverlay("frames");
    layer->attachToViewport(viewport);
    // The type name decides which class is created, so the name and the cast must be changed
    // together.
    auto* frame = static_cast<GuiRegionFrame*>(overlays->createOverlayElement("RegionFrame", "f"));
    auto* grid = static_cast<GuiGrid*>(overlays->createOverlayElement("Grid", "g"));
    layer->add2DElement(frame);
    layer->add2DElement(grid);
    layer->show();
    // Each line takes two indices: four sides make 8, and the title line and the resize mark add 2
    // each, which gives 12.
    EXPECT_EQ(frame->indexCount(), 8u) << "four sides only";
    frame->setTitleLine(true);
    frame->setResizeMark(true);
    EXPECT_EQ(frame->indexCount(), 12u);
    grid->setPositionAndDimensions(0.0f, 0.0f, 0.55f, 0.25f);
    EXPECT_EQ(grid->columns(), 6u);
    EXPECT_EQ(grid->rows(), 1u);
    // Destroying the layer does not replace destroying its elements: the manager created them
    // separately, and each is given back after the layer that showed it.
    overlays->destroyOverlay(layer);
    overlays->destroyOverlayElement(frame);
    overlays->destroyOverlayElement(grid);
}

} // namespace
} // namespace wq::test
