#include "Pelion/shell/hwm/AliasDocuments.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "platform/text/TextConversion.h"
#include "xutil/wq_namespace.h"

namespace wq::vms::apl {

namespace {

std::string Start()
{
    return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri +
           "'> ";
}

std::string Escaped(const std::string& text)
{
    return platform::text::ToUtf8(wq::EscapeXml(platform::text::ToUtf16(text)));
}

std::string Item(int hardwareId, const std::string& functionName, int sensorId)
{
    return "<wq:sensor_item  hardware_id= \"" + std::to_string(hardwareId) + "\" fun_name= \"" +
           Escaped(functionName) + "\" sensor_id= \"" + std::to_string(sensorId) + "\"";
}

} // namespace

std::string SetAliasDocument(int hardwareId, const std::string& functionName, int sensorId, const std::string& alias)
{
    return Start() + "<wq:update_hardware_alias>" + Item(hardwareId, functionName, sensorId) + " alias= \"" +
           Escaped(alias) + "\"/></wq:update_hardware_alias></wq:msgbody>";
}

std::string RemoveAliasDocument(int hardwareId, const std::string& functionName, int sensorId)
{
    return Start() + "<wq:remove_hardware_alias>" + Item(hardwareId, functionName, sensorId) +
           "/></wq:remove_hardware_alias></wq:msgbody>";
}

std::string RemoveAllAliasesDocument() { return Start() + "<wq:remove_hardware_alias/></wq:msgbody>"; }

} // namespace wq::vms::apl
