#include "Pelion/shell/hwm/HardwareReaders.h"

#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/text/TextConversion.h"

namespace wq::vms::apl {

namespace {

/** The number at the start of the attribute's text ("41.5 C" reads 41.5); 0 without one. */
float SensorValue(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute)
{
    return static_cast<float>(ele::ToReal(ele::Attr(node, attribute)));
}

} // namespace

std::string Utf8Attribute(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute)
{
    return platform::text::ToUtf8(ele::Attr(node, attribute).str());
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
    ele::ForEachChildElement(node, [device](const CComPtr<IXMLDOMNode>& child) { ReadSensorGroupElement(child, *device); });
}

void ReadSensorGroupElement(const CComPtr<IXMLDOMNode>& node, HardwareDeviceMonitor& device)
{
    const std::string name = Utf8Attribute(node, u"name");
    HardwareSensorGroup* group = device.FindById(name);
    if (group == nullptr)
        group = device.Add(name);
    ele::ForEachChildElement(node, [group](const CComPtr<IXMLDOMNode>& child) { ReadSensorElement(child, *group); });
}

void ReadSensorElement(const CComPtr<IXMLDOMNode>& node, HardwareSensorGroup& group)
{
    const std::string name = Utf8Attribute(node, u"name");
    const size_t index = ParseIndex(node, u"id");
    const float now = SensorValue(node, u"now_value");
    const float minimum = SensorValue(node, u"min_value");
    const float maximum = SensorValue(node, u"max_value");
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
