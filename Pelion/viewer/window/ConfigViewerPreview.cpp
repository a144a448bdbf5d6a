#include "Pelion/viewer/window/ConfigViewerPreview.h"

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/IViewerOperator.h"

#include "Pelion/viewer/window/CConfigViewer.h"

namespace {

class ConfigViewerPreview final : public pelion::settings::ConfigViewer {
public:
    explicit ConfigViewerPreview(std::shared_ptr<wq::IViewerOperator> viewerOperator)
        : m_view(std::move(viewerOperator))
    {
    }
    ~ConfigViewerPreview() override
    {
        if (m_view.GetSafeHwnd())
            m_view.DestroyWindow();
    }

    HWND Window() const override { return m_view.GetSafeHwnd(); }
    void Create(CWnd* parent, const RECT& rect) override { m_view.CreateView(parent, rect, 0); }
    void Reparent(CWnd* parent, const RECT& rect) override
    {
        m_view.SetParent(parent);
        m_view.MoveWindow(&rect);
    }
    void Enable(bool enabled) override { m_view.EnableWindow(enabled); }
    void ShowOverlayBits(bool show) override { m_view.ShowOverlayBits(show); }
    void PlayLive(const CString& address, int port, int channel, int subStream) override
    {
        m_view.PlayLive(std::u16string(address.GetString()), port, channel, subStream);
    }
    void Stop() override { m_view.Stop(); }
    void EnableReadingData() override { m_view.EnableReadingData(); }
    void EnableEdit(bool on) override { m_view.EnableEdit(on); }
    void SetMotionGridData(std::shared_ptr<wq::MotionCellList> cells) override { m_view.SetMotionGridData(std::move(cells)); }
    void EnableMotionGrid(bool on) override { m_view.EnableMotionGrid(on); }
    void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows) override
    {
        m_view.SetMotionWindowData(std::move(windows));
    }
    void EnableMotionWindows(bool on) override { m_view.EnableMotionWindows(on); }

private:
    CConfigViewer m_view;
};

} // namespace

pelion::settings::ConfigViewerFactory ConfigViewerPreviewFactory(
    std::function<std::shared_ptr<wq::IViewerOperator>()> operators)
{
    return [operators]() -> std::unique_ptr<pelion::settings::ConfigViewer> {
        return std::make_unique<ConfigViewerPreview>(operators ? operators() : nullptr);
    };
}
