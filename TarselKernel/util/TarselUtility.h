#pragma once

// Static helpers of the kernel used by every window of the suite: text validators, number and
// size formatting, time conversions between the recorder's UTC texts and local time (with the
// time-zone rules of the converted date), GUID texts, the "profile" text helpers, install
// paths, small file helpers, combo-box fillers and dialog helpers, and string maps filled from
// and written as XML. The dialog and combo-box helpers are defined in the GUI library
// TarselKernelGui; everything else in TarselKernel, which never sees a window object.

#include <cstdint>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/msxml/XmlDom.h"
#include "platform/win/WinTypes.h"
#include "xutil/timestamp.h"

class CComboBox;
class CWnd;

namespace wq {

class CXMLParser;

class TARSELKERNEL_API TarselUtility {
public:
    TarselUtility() = default;
    TarselUtility& operator=(const TarselUtility&) { return *this; }

    // ---- validators ----------------------------------------------------------------------
    /** None of \ / : * ? " < > | & ' ; an empty text only without notEmpty. */
    static bool IsLegalString(CString& text, bool notEmpty);
    /** As IsLegalString, and no "+" (texts sent to Axis cameras). */
    static bool IsLegalStringAxis(CString& text, bool notEmpty);
    /** 1 to 20 characters, no reserved character, none of . [ ] = + , ; @ or blank. */
    static bool IsLegalAccountString(CString& text);
    /** 1 to 20 characters. */
    static bool IsLegalAccountPWDString(CString& text);
    /** An account-legal text whose leading number is 1 to 65535. */
    static bool IsLegalHttpPort(CString& text);
    static bool IsLegalIdString(CString& text);
    static bool IsLegalNameString(CString& text);
    static bool IsLegalIPAddress(CString& text);
    /** Nonzero for local@domain.tld: word characters and . _ % + - before the at sign, word
     *  characters, dots and hyphens, a dot and 2 to 4 word characters after it. */
    static int IsLegalMailAddress(CString& text);
    static bool IsDigitalString(const CString& text);

    // ---- numbers and sizes ---------------------------------------------------------------
    static long long StringToLongLong(CString& text);
    /** "%.02f GB" of bytes / 1024^3. */
    static CString LongLongToGBString(long long bytes);
    static CString BytesStringToGBytesString(CString& text);
    /** "%.2f %s" in Bytes, KB, MB or GB. */
    static CString GetSizeStr(float bytes);
    static float Tempeature_CtoF(float celsius);
    static float Tempeature_FtoC(float fahrenheit);
    /** Number of "\r\n" pairs plus one. */
    static int ConntLines(CString& text);

    // ---- time ----------------------------------------------------------------------------
    /** "YYYY-MM-DD hh:mm:ss" in UTC to the same form in local time. */
    static CString VantorTimeToPelionTime(CString& utcText);
    /** The same local time as a COleDateTime; marked invalid when the text names no time. */
    static void VantorTimeToPelionTime(CString& utcText, COleDateTime& local);
    /** "YYYY-MM-DD hh:mm:ss" in local time to the same form in UTC. */
    static CString PelionTimeToVantorTime(CString& localText);
    /** Seconds since 1970 (decimal text) as local "%04d-%02d-%02d %02d:%02d:%02d". */
    static CString TimeValueToDisplay(CString& seconds);
    static SYSTEMTIME TimeValueConvertToSysTime(const TimeValue& value);
    static SYSTEMTIME TimeValueConvertToSysTime(const CString& seconds);
    /** The same instant, microseconds dropped. */
    static CTime TimeValueConvertToCTime(const TimeValue& value);
    /** Seconds since 1970 UTC (decimal text, 32-bit) as an instant. */
    static CTime TimeValueConvertToCTime(const CString& seconds);
    /** A local calendar time as seconds since 1970 UTC ("%d"). */
    static CString SysTimeConvertToCString(const SYSTEMTIME& localTime);

    // ---- GUIDs and profile texts ---------------------------------------------------------
    static bool GetGuidStr(GUID guid, CString& out);
    static bool GetGuidFromStr(GUID& out, const WCHAR* text);
    static CString GetProfileLValue(const CString& text, WCHAR separator);
    static CString GetProfileRValue(const CString& text, WCHAR separator);
    static std::vector<CString> GetProfileCombination(const CString& text, CString separators);
    static int GetProfileCombinationSize(CString& text);

    // ---- install paths (program folder with a trailing "/") -------------------------------
    static CString GetPelionExeFolder();
    static CString GetPelionTreeIconPath();
    static CString GetIconPath();
    static CString GetPelionXmlPath();
    static CString GetLanguageXmlPath();
    static CString GetXmlXmlPath();
    static CString GetML2Path();
    static CString GetEmbededKestrelFile();

    // ---- files (sizes are 64-bit) --------------------------------------------------------
    static unsigned long long GetFreeDiskSpace(const WCHAR* path);
    static unsigned long long GetDirSize(CString folder);
    static unsigned long long GetFileSize(CString path);
    /** The normalised absolute path of a path holding a "/." part; empty for any other. */
    static CString GetFullPathNameW(CString path);
    static bool ReadFile(const WCHAR* path, char* buffer, int length, uint32_t& read);
    static CString GetFileCString(const WCHAR* path);
    /** The times of the first and last packet of a recording file; false when it cannot be
     *  opened or read. */
    static bool GetAvaFileStartEndTime(CString& path, TimeValue& first, TimeValue& last);
    /** The same in whole seconds; nothing is set when it fails. */
    static bool GetAvaFileStartEndTime(CString& path, CTime& first, CTime& last);

    // ---- dialogs and combo boxes ---------------------------------------------------------
    /** Replaces every child control text that is a translation key ("@#...") by its text in
     *  the current language; the dialog form also translates the window's own caption. */
    static void SetMT_LAN(CWnd* window);
    static void SetMT_LAN_DLG(CWnd* dialog);
    /** String `id` of the program's own module; empty when it has none. */
    static CString GetResString(unsigned id);
    static void SafeWndSetText(CWnd* parent, int id, const CString& text);
    static CString GetCtrlWindowText(HWND dialog, int id);
    static int EnableGroupboxControls(HWND groupBox, int enable);
    static void SetComboDataP(const std::vector<CString>& items, CComboBox* combo);
    static void SetComboDataPDelete(const std::vector<CString>& items, CComboBox* combo, CString except);
    static void SetComboDataPTrans(const std::vector<CString>& items, CComboBox* combo, CString match, CString replacement);
    static void SetComboDataAndItem(const std::vector<CString>& items, std::vector<CString> values, CComboBox* combo);
    static void SetComboDataPByNumberRange(CString from, CString to, CComboBox* combo, unsigned step);
    static void SetComboDataPByNumberRangeDesc(CString from, CString to, CComboBox* combo, unsigned step);
    static void SetComboDataPByNumberRangeDescTrans2(CString from, CString to, CComboBox* combo, unsigned step, CString highText, CString lowText);
    static void SetComboDataPByNumberPointRange(CString from, CString to, CComboBox* combo);

    // ---- string maps and XML -------------------------------------------------------------
    static void FillMapStringToStringByXmlNodeAtttibute(CMapStringToString& map, CComPtr<IXMLDOMNode>& node);
    static void FillMapStringToStringByXmlNodeAtttibute(CMapStringToString& map, CXMLParser& parser, const WCHAR* tag);
    static void CopyMapStringToString(CMapStringToString& from, CMapStringToString& to);
    static bool CompareTwoMapStringToString(CMapStringToString& a, CMapStringToString& b);
    /** "\r\n\t<tag  name='value' ... />" in map order, values escaped; empty for an empty map,
     *  a tag that is no XML name, and entries whose names are no XML names are left out. */
    static CString CreateXmlNode(const CMapStringToString& map, const WCHAR* tag);
    /** The "code" of the reply's first wq:error element (its attributes are copied into the
     *  map); empty without one. */
    static CString MsgErrorHandle(CMapStringToString& map, CXMLParser& reply);

    // ---- network -------------------------------------------------------------------------
    static CString GetFirstLocalIP();
};

} // namespace wq
