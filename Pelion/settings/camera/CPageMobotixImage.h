#pragma once

// The image page of Mobotix cameras: each picture setting has a list for the left lens and one for
// the right lens, filled from the model's profile; a camera with one lens shows the left column
// only. A choice is written into that lens's settings and the image section sent at once, so the
// page never has anything left to save. Each load starts from nothing of the camera before (its
// lens count, its lists).
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"

class CPageMobotixImage : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr unsigned kTemplate = 702;

    explicit CPageMobotixImage(wq::TarselBackground* controller = nullptr);
    ~CPageMobotixImage() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EnableControls(BOOL editable) override;
    /** The lists' items from the model's profile, and its lens count. */
    void LoadProfile() override;

    /** The lenses the page shows (1 or 2). */
    int LensCount() const { return m_lenses; }

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    bool ModifiedAfterLoad(const wq::CEleChannel&) const override { return false; }

private:
    void UpdateAvailability();
    void Send(size_t row, int lens);

    int m_lenses = 1;
    std::vector<bool> m_offered; //< per row: the model names the setting
    bool m_filling = false;
};
