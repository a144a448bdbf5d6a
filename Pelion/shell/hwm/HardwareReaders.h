#pragma once

// Reading a recorder's hardware-status reply into its monitor: one `wq:hardware` element per
// device (matched by position), its sensor groups (matched by name) and their sensors (matched by
// position). Readings that do not change tell nobody.

#include "platform/msxml/XmlDom.h"

#include <string>

namespace wq::vms::apl {

class HardwareMonitor;
class HardwareDeviceMonitor;
class HardwareSensorGroup;

void ReadHardwareElement(const CComPtr<IXMLDOMNode>& node, HardwareMonitor& monitor);
void ReadSensorGroupElement(const CComPtr<IXMLDOMNode>& node, HardwareDeviceMonitor& device);
void ReadSensorElement(const CComPtr<IXMLDOMNode>& node, HardwareSensorGroup& group);
/** A decimal attribute as an unsigned position; text that is no number gives 0. */
size_t ParseIndex(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute);
/** An attribute in UTF-8; empty when missing. */
std::string Utf8Attribute(const CComPtr<IXMLDOMNode>& node, const char16_t* attribute);

} // namespace wq::vms::apl
