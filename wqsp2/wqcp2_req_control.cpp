// The control requests (message type 11): save, call and move PTZ presets, move to a point,
// manual recording and the sub-window change.

#include "wqsp2/wqcp2_req_fields.h"
#include "wqsp2/wqcp2_req_message.h"
#include "xutil/string_format.h"

namespace wq {

using namespace wqsp2;

namespace {
bool AxisValid(int16_t v) { return v >= -10 && v <= 10; }
} // namespace

WQCP2ControlReqMessage::WQCP2ControlReqMessage(uint8_t controlType)
    : WQCP2ReqMessage(kControlReq, kVersion), type(controlType), m_controlType(controlType)
{
}

std::string WQCP2ControlReqMessage::typeid_text() const
{
    return FormatString(", typeid[%s]", ClassNameOf(typeid(*this)).c_str());
}

// ---- save preset -------------------------------------------------------------------------------

WQCP2ControlSavePresetReqMessage::WQCP2ControlSavePresetReqMessage() : WQCP2ControlReqMessage(1) {}

template <typename Self, typename V>
void WQCP2ControlSavePresetReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.i32("point", m.point);
    v.text("name", m.name);
}

PduBytes WQCP2ControlSavePresetReqMessage::marshal()
{
    return marshal_with(static_cast<uint32_t>(kFixedSize + name.size()), [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlSavePresetReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kFixedSize, /*exact*/ false) && is_valid();
}

bool WQCP2ControlSavePresetReqMessage::is_valid() { return control_valid() && !name.empty(); }

std::string WQCP2ControlSavePresetReqMessage::dump(bool quiet)
{
    return control_dump(*this, quiet);
}

// ---- call preset -------------------------------------------------------------------------------

WQCP2ControlCallPresetReqMessage::WQCP2ControlCallPresetReqMessage() : WQCP2ControlReqMessage(2) {}

template <typename Self, typename V>
void WQCP2ControlCallPresetReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.i32("point", m.point);
}

PduBytes WQCP2ControlCallPresetReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlCallPresetReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ControlCallPresetReqMessage::is_valid() { return control_valid(); }

std::string WQCP2ControlCallPresetReqMessage::dump(bool quiet)
{
    return control_dump(*this, quiet);
}

// ---- move PTZ ----------------------------------------------------------------------------------

WQCP2ControlMovePTZReqMessage::WQCP2ControlMovePTZReqMessage() : WQCP2ControlReqMessage(3) {}

template <typename Self, typename V>
void WQCP2ControlMovePTZReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.i16("pan", m.pan);
    v.i16("tilt", m.tilt);
    v.i16("zoom", m.zoom);
}

PduBytes WQCP2ControlMovePTZReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlMovePTZReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ControlMovePTZReqMessage::is_valid()
{
    return control_valid() && AxisValid(pan) && AxisValid(tilt) && AxisValid(zoom);
}

std::string WQCP2ControlMovePTZReqMessage::dump(bool quiet)
{
    return control_dump(*this, quiet);
}

// ---- move to centre ----------------------------------------------------------------------------

WQCP2ControlMoveCenterPTZReqMessage::WQCP2ControlMoveCenterPTZReqMessage() : WQCP2ControlReqMessage(4) {}

template <typename Self, typename V>
void WQCP2ControlMoveCenterPTZReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.i32("x", m.x);
    v.i32("y", m.y);
    v.i32("width", m.width);
    v.i32("height", m.height);
}

PduBytes WQCP2ControlMoveCenterPTZReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlMoveCenterPTZReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ControlMoveCenterPTZReqMessage::is_valid() { return control_valid(); }

std::string WQCP2ControlMoveCenterPTZReqMessage::dump(bool quiet)
{
    // The point and the picture read better together than field by field.
    return EmitDump(dump_prefix() + FormatString(", type[0x%02x], channel[%s], position[%d,%d], image[%d x %d]", type,
                                                 ChannelText(channel).c_str(), x, y, width, height) +
                        typeid_text(),
                    quiet);
}

// ---- manual record -----------------------------------------------------------------------------

WQCP2ControlManualRecordReqMessage::WQCP2ControlManualRecordReqMessage() : WQCP2ControlReqMessage(0xB1) {}

template <typename Self, typename V>
void WQCP2ControlManualRecordReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.seconds("duration", m.duration);
}

PduBytes WQCP2ControlManualRecordReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlManualRecordReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ControlManualRecordReqMessage::is_valid() { return control_valid() && duration != kNullTime; }

std::string WQCP2ControlManualRecordReqMessage::dump(bool quiet)
{
    return control_dump(*this, quiet);
}

// ---- change sub-window -------------------------------------------------------------------------

WQCP2ControlChangeSWindowReqMessage::WQCP2ControlChangeSWindowReqMessage() : WQCP2ControlReqMessage(0xB2) {}

template <typename Self, typename V>
void WQCP2ControlChangeSWindowReqMessage::fields(Self& m, V& v)
{
    controlFields(m, v);
    v.u32("xpos", m.xpos);
    v.u32("ypos", m.ypos);
    v.u32("width", m.width);
    v.u32("height", m.height);
}

PduBytes WQCP2ControlChangeSWindowReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) { WriteFields(*this, w); });
}

bool WQCP2ControlChangeSWindowReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadFields(*this, bytes, length, kAttrsSize) && is_valid();
}

bool WQCP2ControlChangeSWindowReqMessage::is_valid()
{
    return control_valid() && xpos <= 8000 && ypos <= 5000;
}

std::string WQCP2ControlChangeSWindowReqMessage::dump(bool quiet)
{
    return control_dump(*this, quiet);
}

} // namespace wq
