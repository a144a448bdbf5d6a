#include "Pelion/shell/hwm/HardwareReaders.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "platform/text/TextConversion.h"

#include <sstream>

namespace wq::vms::apl {

namespace {

template <class Each>
void ForEachChild(const CComPtr<IXMLDOMNode>& node, Each each)
{
    if (!node)
        return;
    CComPtr<IXMLDOMNodeList> children = node->ChildNodes();
    for (int32_t i = 0; children && i < children->Length(); ++i)
        if (CComPtr<IXMLDOMNode> child = children->Item(i); child && child->NodeType() == NODE_ELEMENT)
            each(child);
}

} // namespace

std::string Utf8Attribute(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute)
{
    return platform::text::ToUtf8(wq::CXMLParser::GetAttrValue(node, attribute));
}

size_t ParseIndex(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute)
{
    size_t value = 0;
    for (const char c : Utf8Attribute(node, attribute)) {
        if (c < '0' || c > '9')
            break;
        // An absurd position is no position: it only has to be larger than any real one.
        if (value > 1'000'000)
            break;
        value = value * 10 + size_t(c - '0');
    }
    return value;
}

float ParseSensorValue(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute)
{
    std::string text = Utf8Attribute(node, attribute);
    const size_t blank = text.find(' ');
    if (blank != std::string::npos && blank > 0)
        text.resize(blank);
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(in >> value))
        return 0.0f;
    return value;
}

void ReadHardwareElement(const CComPtr<IXMLDOMNode>& node, HardwareMonitor& monitor)
{
    const std::string name = Utf8Attribute(node, u"name");
    const std::string type = Utf8Attribute(node, u"type");
    const size_t index = ParseIndex(node, u"id");
    HardwareDeviceMonitor* device = monitor.Devices().At(index);
    if (device == nullptr) {
        device = monitor.Devices().Add(name);
        device->type = type;
    }
    ForEachChild(node, [device](const CComPtr<IXMLDOMNode>& child) { ReadSensorGroupElement(child, *device); });
}

void ReadSensorGroupElement(const CComPtr<IXMLDOMNode>& node, HardwareDeviceMonitor& device)
{
    const std::string name = Utf8Attribute(node, u"name");
    HardwareSensorGroup* group = device.FindById(name);
    if (group == nullptr)
        group = device.Add(name);
    ForEachChild(node, [group](const CComPtr<IXMLDOMNode>& child) { ReadSensorElement(child, *group); });
}

void ReadSensorElement(const CComPtr<IXMLDOMNode>& node, HardwareSensorGroup& group)
{
    const std::string name = Utf8Attribute(node, u"name");
    const size_t index = ParseIndex(node, u"id");
    const float now = ParseSensorValue(node, u"now_value");
    const float minimum = ParseSensorValue(node, u"min_value");
    const float maximum = ParseSensorValue(node, u"max_value");
    HardwareSensor* sensor = group.At(index);
    if (sensor == nullptr)
        sensor = group.Add(name);
    if (sensor->currentValue == now && sensor->minValue == minimum && sensor->maxValue == maximum)
        return;
    sensor->currentValue = now;
    sensor->minValue = minimum;
    sensor->maxValue = maximum;
    sensor->GetOwner()->Tell([sensor](HardwareMonitor::Listener& l) { l.OnSensorValueChanged(sensor); });
}

} // namespace wq::vms::apl
