#pragma once

// The handlers of the camera vendors: one class per vendor, each deciding which requests its
// cameras support, under which recorder message each goes and how its body reads. The factory
// (LensetupHandlerFactory.h) holds one shared instance of each under its vendor key.

#include "Lensetup/LensetupHandler.h"

namespace wq {

#define WQ_LENSETUP_VENDOR_HANDLER(Class)                                                                  \
    class LENSETUP_API Class : public LensetupHandler {                                                    \
    public:                                                                                                \
        using LensetupHandler::composeXMLByMessageType;                                                    \
        void composeXMLByMessageType(const std::string& type, CString& msgName, CString& body,             \
                                     const std::map<CString, CString>& params) override;                   \
    };

WQ_LENSETUP_VENDOR_HANDLER(ActiLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(ArecontLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(GELensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(AxisLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(BoschLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(WQDFakeLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(WQDGenericLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(WQDVirtualLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(IQEyeLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(InfinovaLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(QuironLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(QuironV2LensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(PanasonicLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(PelcoLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(HaldenLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(HaldenV2LensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(SamsungLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(SonyLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(ToshibaLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(VivotekLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(TessarLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(ADLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(DorvoLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(HikVisionLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(AassetLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(MobotixLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(ZavioLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(LilinLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(FlexWATCHLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(SanyoLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(iCantTekLensetupHandler)
WQ_LENSETUP_VENDOR_HANDLER(DynaColorLensetupHandler)

#undef WQ_LENSETUP_VENDOR_HANDLER

} // namespace wq
