#pragma once

// The level motion pages: the camera detects motion over its whole picture, switched on or off,
// at a sensitivity (and a threshold) chosen from a list; no windows or cells are drawn over the
// live preview. One page class, one policy row a vendor: the switch (a box, or ON and OFF
// buttons), the lists and where their items come from (built in, or every whole number of the
// model profile's range), and whether the page edits the camera at all.
//
// The switch and the lists are the page's field table, one group (the motion section): a save
// writes what the operator changed, marks the motion section and tells the recorder that the
// camera's motion settings were modified. A stored level the lists lack is shown as stored, and a
// list with nothing in it (the model's profile not ready) keeps the stored level.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CMotionPage.h"

#include <vector>

namespace pelion::settings {

/** A level list of a page. */
struct LevelMotionList {
    int control = 0;
    int label = 0;
    const WCHAR* key = nullptr;       //< "motion/<key>"; null: not loaded or saved
    std::vector<const WCHAR*> items{}; //< built-in items, in order
    const WCHAR* range = nullptr;     //< the "wq:motion" attribute "low~high" of the model's profile
};

struct LevelMotionPolicy {
    unsigned templateId = 0;
    /** The switch: the "Enable Function" box, or (false) the ON and OFF buttons. */
    bool switchBox = true;
    const WCHAR* switchKey = nullptr; //< "motion/<key>", written "Y" or "N"; null: not loaded or saved
    std::vector<LevelMotionList> lists{};
};

namespace motion {

/** Every whole number of a profile range "low~high", ascending, as decimal texts; none for a text
 *  that is not two numbers or a range whose low end is above its high end; at most 1000. */
std::vector<CString> LevelRangeItems(const CString& range);

} // namespace motion

} // namespace pelion::settings

class CPageLevelMotion : public CMotionPage {
    DECLARE_MESSAGE_MAP()

public:
    CPageLevelMotion(const pelion::settings::LevelMotionPolicy& policy, wq::TarselBackground* controller = nullptr);
    ~CPageLevelMotion() override;

    const pelion::settings::LevelMotionPolicy& Policy() const { return m_policy; }

    /** The lists' items from the model's profile (the built-in ones stay as they are). */
    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    /** Nothing is drawn over the preview: no edit timer. */
    bool TimerWhileShown() const override { return false; }

private:
    const pelion::settings::LevelMotionPolicy& m_policy;
};

/** Toshiba's: ON and OFF and a sensitivity of three; made with the catalogue, never shown, and
 *  its values are neither loaded nor saved. */
class CPageToshibaMotion : public CPageLevelMotion {
public:
    explicit CPageToshibaMotion(wq::TarselBackground* controller = nullptr);
};

/** Panasonic's: "Enable Function", and sensitivity and threshold from the model's ranges. */
class CPagePanasonicMotion : public CPageLevelMotion {
public:
    explicit CPagePanasonicMotion(wq::TarselBackground* controller = nullptr);
};

/** iCanTek's: "Enable Function" alone; made with the catalogue and shown by no tree. */
class CPageiCanTekMotion : public CPageLevelMotion {
public:
    explicit CPageiCanTekMotion(wq::TarselBackground* controller = nullptr);
};

/** Second-generation Samsung's: "Enable Function", a sensitivity of three and the web grid's note
 *  (hidden); made with the catalogue and shown by no tree (the first generation's page sets these
 *  cameras' motion), and its values are neither loaded nor saved. */
class CPageSamsung2Motion : public CPageLevelMotion {
public:
    explicit CPageSamsung2Motion(wq::TarselBackground* controller = nullptr);
};
