// The control requests (message type 11): save, call and move PTZ presets, move to a point,
// manual recording and the sub-window change.

#include "wqsp2/wqcp2_req_message.h"

namespace wq {

using namespace wqsp2;

namespace {
bool AxisValid(int16_t v) { return v >= -10 && v <= 10; }
} // namespace

WQCP2ControlReqMessage::WQCP2ControlReqMessage(uint8_t controlType)
    : WQCP2ReqMessage(kControlReq, kVersion), type(controlType), m_controlType(controlType)
{
}

std::string WQCP2ControlReqMessage::dump_control_prefix() const
{
    return dump_prefix() + Format(", type[0x%02x], channel[%s]", type, ChannelText(channel).c_str());
}

std::string WQCP2ControlReqMessage::typeid_text() const
{
    return Format(", typeid[%s]", ClassNameOf(typeid(*this)).c_str());
}

void WQCP2ControlReqMessage::read_control_prefix(wire::Reader& r)
{
    type = r.u8();
    channel = r.channel();
}

void WQCP2ControlReqMessage::write_control_prefix(wire::Writer& w) const
{
    w.u8(type);
    w.channel(channel);
}

// ---- save preset -------------------------------------------------------------------------------

WQCP2ControlSavePresetReqMessage::WQCP2ControlSavePresetReqMessage() : WQCP2ControlReqMessage(1) {}

PduBytes WQCP2ControlSavePresetReqMessage::marshal()
{
    return marshal_with(static_cast<uint32_t>(kFixedSize + name.size()), [this](wire::Writer& w) {
        write_control_prefix(w);
        w.i32(point);
        w.u32(static_cast<uint32_t>(name.size()));
        w.text(name);
    });
}

bool WQCP2ControlSavePresetReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kFixedSize)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    point = r.i32();
    const uint32_t n = r.u32();
    if (n == 0 || !r.has(n))
        return false;
    name = r.text(n);
    return is_valid();
}

bool WQCP2ControlSavePresetReqMessage::is_valid() { return control_valid() && !name.empty(); }

std::string WQCP2ControlSavePresetReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() + Format(", point[%d], name[%s]", point, name.c_str()) +
                        typeid_text(),
                    quiet);
}

// ---- call preset -------------------------------------------------------------------------------

WQCP2ControlCallPresetReqMessage::WQCP2ControlCallPresetReqMessage() : WQCP2ControlReqMessage(2) {}

PduBytes WQCP2ControlCallPresetReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        write_control_prefix(w);
        w.i32(point);
    });
}

bool WQCP2ControlCallPresetReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    point = r.i32();
    return is_valid();
}

bool WQCP2ControlCallPresetReqMessage::is_valid() { return control_valid(); }

std::string WQCP2ControlCallPresetReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() + Format(", point[%d]", point) + typeid_text(), quiet);
}

// ---- move PTZ ----------------------------------------------------------------------------------

WQCP2ControlMovePTZReqMessage::WQCP2ControlMovePTZReqMessage() : WQCP2ControlReqMessage(3) {}

PduBytes WQCP2ControlMovePTZReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        write_control_prefix(w);
        w.u16(static_cast<uint16_t>(pan));
        w.u16(static_cast<uint16_t>(tilt));
        w.u16(static_cast<uint16_t>(zoom));
    });
}

bool WQCP2ControlMovePTZReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    pan = r.i16();
    tilt = r.i16();
    zoom = r.i16();
    return is_valid();
}

bool WQCP2ControlMovePTZReqMessage::is_valid()
{
    return control_valid() && AxisValid(pan) && AxisValid(tilt) && AxisValid(zoom);
}

std::string WQCP2ControlMovePTZReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() + Format(", pan[%d], tilt[%d], zoom[%d]", pan, tilt, zoom) +
                        typeid_text(),
                    quiet);
}

// ---- move to centre ----------------------------------------------------------------------------

WQCP2ControlMoveCenterPTZReqMessage::WQCP2ControlMoveCenterPTZReqMessage() : WQCP2ControlReqMessage(4) {}

PduBytes WQCP2ControlMoveCenterPTZReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        write_control_prefix(w);
        for (int32_t v : {x, y, width, height})
            w.i32(v);
    });
}

bool WQCP2ControlMoveCenterPTZReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    x = r.i32();
    y = r.i32();
    width = r.i32();
    height = r.i32();
    return is_valid();
}

bool WQCP2ControlMoveCenterPTZReqMessage::is_valid() { return control_valid(); }

std::string WQCP2ControlMoveCenterPTZReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() +
                        Format(", position[%d,%d], image[%d x %d]", x, y, width, height) +
                        typeid_text(),
                    quiet);
}

// ---- manual record -----------------------------------------------------------------------------

WQCP2ControlManualRecordReqMessage::WQCP2ControlManualRecordReqMessage() : WQCP2ControlReqMessage(0xB1) {}

PduBytes WQCP2ControlManualRecordReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        write_control_prefix(w);
        w.i32(duration.seconds);
    });
}

bool WQCP2ControlManualRecordReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    duration = TimeValue(r.i32(), 0);
    return is_valid();
}

bool WQCP2ControlManualRecordReqMessage::is_valid() { return control_valid() && duration != kNullTime; }

std::string WQCP2ControlManualRecordReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() + Format(", duration[%d]", duration.seconds) + typeid_text(),
                    quiet);
}

// ---- change sub-window -------------------------------------------------------------------------

WQCP2ControlChangeSWindowReqMessage::WQCP2ControlChangeSWindowReqMessage() : WQCP2ControlReqMessage(0xB2) {}

PduBytes WQCP2ControlChangeSWindowReqMessage::marshal()
{
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        write_control_prefix(w);
        for (uint32_t v : {xpos, ypos, width, height})
            w.u32(v);
    });
}

bool WQCP2ControlChangeSWindowReqMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    read_control_prefix(r);
    xpos = r.u32();
    ypos = r.u32();
    width = r.u32();
    height = r.u32();
    return is_valid();
}

bool WQCP2ControlChangeSWindowReqMessage::is_valid()
{
    return control_valid() && xpos <= 8000 && ypos <= 5000;
}

std::string WQCP2ControlChangeSWindowReqMessage::dump(bool quiet)
{
    return EmitDump(dump_control_prefix() +
                        Format(", xpos[%d], ypos[%d], width[%d], height[%d]", static_cast<int>(xpos),
                               static_cast<int>(ypos), static_cast<int>(width),
                               static_cast<int>(height)) +
                        typeid_text(),
                    quiet);
}

} // namespace wq
