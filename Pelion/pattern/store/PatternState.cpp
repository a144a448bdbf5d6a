#include "Pelion/pattern/store/PatternState.h"

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "TarselCommon/xml/GenericXml.h"

using namespace wq;
using namespace wq::pattern;
using namespace Generic;

namespace {

struct FlagField {
    const char16_t* name;
    bool PatternState::*field;
};

constexpr FlagField kFlags[] = {
    {u"show_vcp", &PatternState::show_vcp},         {u"touring", &PatternState::touring},
    {u"is_1x1_display", &PatternState::is_1x1_display}, {u"in_workspace", &PatternState::in_workspace},
    {u"is_full_screen", &PatternState::is_full_screen}, {u"show_debug_osd", &PatternState::show_debug_osd},
};


} // namespace

bool PatternStateToXml(std::u16string& text, const PatternState& state)
{
    text += u"<wq:pattern_state id='" + EscapeAttribute(state.id) + u"' ";
    for (const FlagField& flag : kFlags)
        text += std::u16string(flag.name) + u"='" + (state.*flag.field ? u"Y" : u"N") + u"' ";
    text += u"active_viewer='" + IntText(state.active_viewer) + u"' current_pattern='" + IntText(state.current_pattern)
            + u"' />";
    return true;
}

bool ParsePatternState(const std::u16string& text, PatternState& state)
{
    if (text.empty())
        return false;
    CXml document;
    if (!document.LoadXml(text))
        return false;
    std::unique_ptr<CXmlNodes> found = document.SelectNodes(u"//wq:pattern_state");
    if (!found || found->GetCount() < 1)
        return false;
    std::unique_ptr<CXmlNode> element = found->GetItem(0);
    for (const FlagField& flag : kFlags)
        state.*flag.field = ReadFlag(element->GetAttribute(flag.name));
    state.active_viewer = ReadInt(element->GetAttribute(u"active_viewer"));
    state.current_pattern = ReadInt(element->GetAttribute(u"current_pattern"));
    return true;
}

bool LoadPatternState(const std::string& path, PatternState& state)
{
    std::u16string element;
    switch (FindKeyedElement(path, u"//wq:pattern_state", u"id", state.id, element)) {
    case KeyedFind::Empty: return true;
    case KeyedFind::Found: return ParsePatternState(element, state);
    default: return false;
    }
}

bool SavePatternState(const std::string& path, const PatternState& state)
{
    std::u16string element;
    PatternStateToXml(element, state);
    return SaveKeyedElement(path, u"//wq:pattern_state", u"id", state.id, element + u"\n");
}
