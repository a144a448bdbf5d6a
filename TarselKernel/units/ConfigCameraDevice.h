#pragma once

// One camera model that a recorder supports, as its supported-device reply lists it.

#include "platform/afx/CString.h"

namespace wq {

struct ConfigCameraDevice {
    int number = 1;
    CString vendor;
    CString vendorModel; //< "<vendor>:<model>"
    CString oem;
    int videoServer = 0;
    CString controlType;
    bool supportProfile = false;
};

} // namespace wq
