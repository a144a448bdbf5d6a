#pragma once

// The image page of a camera vendor, made from the vendor's row of the image policy table
// (ImagePolicies.h). Its sliders, lists and boxes are immediate rows of the frame's field table:
// a change is written into the channel's image settings and the image section is sent at once,
// once per change (a slider when it comes to rest after a drag, a key step or a click on its
// track). Each load starts from the control's own range and items, then takes the model's: the
// profile's ranges and choices, or the model's own; a control the model does not offer stays
// disabled, and a stored value a list lacks is shown as stored.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/ImagePolicies.h"

class CPageVendorImage : public CCameraPage {
    DECLARE_MESSAGE_MAP()

public:
    CPageVendorImage(const pelion::settings::ImagePolicy& policy, wq::TarselBackground* controller = nullptr);
    ~CPageVendorImage() override;

    const pelion::settings::ImagePolicy& Policy() const { return m_policy; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EnableControls(BOOL editable) override;
    /** The ranges and choices of the channel's model, before its values are shown. */
    void LoadProfile() override;

    /** Whether the channel's model offers the control (its profile names it, or it needs none). */
    bool Offers(int control) const;
    /** The code a coded list shows; empty when nothing is chosen. */
    CString CodeOf(int control) const;

protected:
    HINSTANCE TemplateModule() const override;
    /** The sliders of hundredths (their text, not their position, is the value), then the table's. */
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool ModifiedAfterLoad(const wq::CEleChannel& channel) const override;

private:
    struct CodedItem {
        CString text;
        CString code;
    };
    size_t IndexOf(int control) const;
    void FillItems(size_t index, const std::vector<CString>& texts);
    /** Per control: the code a coded list shows, the text beside a slider of hundredths. */
    std::vector<CString> ShownValues() const;
    /** Enables every control that is offered and whose control it depends on shows its value. */
    void UpdateAvailability();
    void ShowCode(size_t index, const CString& stored);
    void SendCode(size_t index);
    void SendChoice(const pelion::settings::ImageControl& choice, size_t button);
    /** A control's value as the dependent controls see it (a choice's code, a row's value). */
    CString ValueOf(int control) const;

    const pelion::settings::ImagePolicy& m_policy;
    std::vector<bool> m_offered;                 //< per control
    std::vector<std::vector<CodedItem>> m_coded; //< per control: a coded list's items
    std::vector<int> m_hundredths;               //< per control: a slider of hundredths' value as sent
    std::vector<CString> m_loadedValues;         //< per control: the code or text shown after the load
    bool m_filling = false;                      //< a load is filling the controls
};
