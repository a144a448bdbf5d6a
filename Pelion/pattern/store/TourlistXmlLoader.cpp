/*
 * Reads and writes the tour list of one profile in an XML file that can hold several. Shared
 * helpers find or replace the element whose profile matches the set's, and the code here turns
 * that element into patterns and back, giving each pattern to a loader of its own. Loading adds to
 * the set without clearing it first.
 */
#include "Pelion/pattern/store/TourlistXmlLoader.h"

#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/pattern/store/PatternXmlLoader.h"
#include "TarselCommon/xml/GenericXml.h"

using namespace wq;
using namespace wq::pattern;
using namespace Generic;

bool TourlistXmlLoader::Load(const std::u16string& path)
{
    std::u16string element;
    switch (FindKeyedElement(ToUtf8(path), u"//wq:tour_list", u"profile", m_set->profile, element)) {
    case KeyedFind::Empty: return true;
    case KeyedFind::Found: return ParseTourList(element);
    default: return false;
    }
}

bool TourlistXmlLoader::ParseTourList(const std::u16string& elementXml)
{
    CXml document;
    if (!document.LoadXml(elementXml))
        return false;
    std::unique_ptr<CXmlNodes> lists = document.SelectNodes(u"//wq:tour_list");
    // Exactly one list is expected; on failure nothing has been added to the set yet.
    if (!lists || lists->GetCount() != 1)
        return false;
    std::unique_ptr<CXmlNodes> children = lists->GetItem(0)->GetChildren();
    for (int32_t i = 0; children && i < children->GetCount(); ++i) {
        std::unique_ptr<CXmlNode> child = children->GetItem(i);
        // Only elements are patterns; a comment or stray text is not a pattern of the tour.
        if (!child || child->IsNull() || child->GetName().empty() || child->GetName()[0] == u'#')
            continue;
        // Each child gets a fresh pattern, because the pattern loader appends viewers to the one
        // it is given.
        PatternInfo pattern(u"");
        PatternXmlLoader(&pattern).Load(child->GetOuterXml());
        m_set->patterns.push_back(std::move(pattern));
    }
    return true;
}

bool TourlistXmlLoader::ToXml(std::u16string& text) const
{
    text += u"<wq:tour_list profile='" + EscapeAttribute(m_set->profile) + u"'>\n";
    for (PatternInfo& pattern : m_set->patterns) {
        std::u16string element;
        PatternXmlLoader(&pattern).Save(element, true);
        text += element;
    }
    text += u"</wq:tour_list>\n";
    return true;
}

bool TourlistXmlLoader::Save(const std::u16string& path)
{
    // ToXml appends to its argument, so this has to start out empty.
    std::u16string element;
    ToXml(element);
    return SaveKeyedElement(ToUtf8(path), u"//wq:tour_list", u"profile", m_set->profile, element);
}
