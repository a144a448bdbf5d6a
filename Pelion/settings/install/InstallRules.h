#pragma once

// What an install run decides without a window: the model key of a camera to install, the
// handler key chosen by its control type, the install request's parameters per vendor, and the
// error code of a refused install's reply.

#include "Pelion/common/rules/FoundCameraInfo.h"
#include "xutil/domain.h"

#include <map>
#include <string>

namespace pelion::install {

/** The camera's model as the run parses it: `model` alone, or `familyOverride` with ":*" when
 *  the manual dialog named the family. */
wq::CameraModel::retval InstallModelOf(const FoundCameraInfo& camera);

/** The library key of the handler that composes the camera's install: the variant that its
 *  control type names ("Halden2", "Quiron2" for "Universal", "Quiron" for "Quiron1"); empty
 *  when the control type names none, and the model's own handler is taken. */
std::string InstallHandlerKey(const FoundCameraInfo& camera);

/** The install request's parameters of the camera: one row per vendor (model texts of the
 *  maker's devices first); a vendor without a row gives none. The passwords of the maker's
 *  devices (its video servers among them) travel as their SHA-1 digest in the colon form of
 *  InstallPasswordDigest: twenty upper-case hexadecimal pairs joined by ':', 59 characters. */
void BuildInstallParameters(const FoundCameraInfo& camera, const wq::CameraModel::retval& model,
                            std::map<CString, CString>& params);

/** The code of a refused install's reply: the attribute "code" of its only "wq:error" element;
 *  empty with none, with several or when the text is no XML. */
CString InstallErrorCode(const CString& replyXml);

/** The password digest of the maker's devices: twenty upper-case hexadecimal pairs joined by
 *  ':', as the kernel digests that account everywhere else. */
CString InstallPasswordDigest(const CString& password);

} // namespace pelion::install
