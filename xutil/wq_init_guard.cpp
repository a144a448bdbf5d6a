#include "xutil/wq_init_guard.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include <boost/core/noncopyable.hpp>
#include <boost/filesystem/operations.hpp>

#include <ace/Init_ACE.h>
#include <ace/UUID.h>

#include <openssl/evp.h>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "xutil/exception.h"
#include "xutil/packet_type.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

constexpr const char* kNoProductName = "None";
constexpr uint8_t kNoBrand = 255;
constexpr const char* kProductElementPath = "/wq:products/wq:product";

/** The product identity; guarded by productMutex(). */
struct ProductIdentity {
    bool initialised = false;
    std::string name = kNoProductName;
    ProductVersion::retval version;
    bool supportInternet = false;
    uint8_t brand = kNoBrand;
    std::string branch;
};

std::recursive_mutex& productMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

ProductIdentity& identity()
{
    static ProductIdentity value;
    return value;
}

std::string Utf8(const XMLCh* text)
{
    return std::string(XmlToUtf8(text).c_str());
}

bool IsValidVersion(int32_t major, int32_t minor)
{
    return major >= 1 && major <= 100 && minor >= 0 && minor < 1000000;
}

} // namespace

/** One read of the product descriptor: the attributes of "/wq:products/wq:product". */
class WQProductSaxHandler : public GenericXMLHandler, private boost::noncopyable {
public:
    WQProductSaxHandler() : GenericXMLHandler("/") {}

    std::string name = kNoProductName;
    ProductVersion::retval version;
    bool supportInternet = false;
    uint8_t brand = kNoBrand;
    std::string branch;

    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}

    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attributes) override
    {
        if (GetCurrentPath() != kProductElementPath)
            return;
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            const std::string key = Utf8(attributes.getQName(i));
            const std::string value = Utf8(attributes.getValue(i));
            if (value.empty())
                continue;
            if (key == "build_number")
                version.build = std::atoi(value.c_str());
            else if (key == "major_version")
                version.major = std::atoi(value.c_str());
            else if (key == "minor_version")
                version.minor = std::atoi(value.c_str());
            else if (key == "revision")
                version.revision = std::atoi(value.c_str());
            else if (key == "support_internet")
                supportInternet = value == "Y";
            else if (key == "name")
                name = value;
            else if (key == "vendor")
                brand = ParseBrandCode(value.c_str());
            else if (key == "branch_name")
                branch = value;
        }
    }
};

bool WQInitGuard::init(const std::string& productFile)
{
    std::unique_lock<std::recursive_mutex> lock(productMutex(), std::defer_lock);
    try {
        lock.lock();
    } catch (const std::system_error&) {
        return false;
    }
    ProductIdentity& product = identity();
    if (product.initialised) {
        std::printf("re-init is not allowed.\n");
        return false;
    }
    ACE::init();
    ACE_Utils::UUID_GENERATOR::instance()->init();
    try {
        InitializeXmlLibrary();
    } catch (const xercesc::XMLException&) {
        std::printf("Initialize xerces-c library failed.");
        ACE::fini();
        return false;
    }
    product.initialised = true;
    product.name = kNoProductName;
    product.version = ProductVersion::retval{};
    if (LoadProductInfo(productFile))
        return true;
    std::printf("invalid version.\n");
    return false;
}

bool WQInitGuard::LoadProductInfo(const std::string& productFile)
{
    boost::system::error_code ec;
    if (productFile.empty() || !boost::filesystem::exists(productFile, ec)) {
        std::printf("invalid version.\n");
        return false;
    }
    try {
        auto reader = CreateSAX2Reader();
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
        WQProductSaxHandler handler;
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->parse(productFile.c_str());

        if (handler.name == kNoProductName ||
            (handler.version.major == 0 && handler.version.minor == 0 &&
             handler.version.revision == 0)) {
            std::printf("invalid version.\n");
            return false;
        }
        std::lock_guard lock(productMutex());
        ProductIdentity& product = identity();
        product.name = handler.name;
        product.version = handler.version;
        product.supportInternet = handler.supportInternet;
        product.brand = handler.brand;
        product.branch = handler.branch;
        return true;
    } catch (const xercesc::OutOfMemoryException& e) {
        std::printf("WQInitGuard::init(), catch OutOfMemoryException exception and error_msg: [%s]\n",
                    Utf8(e.getMessage()).c_str());
    } catch (const xercesc::XMLException& e) {
        std::printf("WQInitGuard::init(), catch XMLException exception and error_msg: [%s]\n",
                    Utf8(e.getMessage()).c_str());
    } catch (const xercesc::SAXParseException& e) {
        std::printf("WQInitGuard::init(), catch SAXParseException exception and error_msg: [%s]\n",
                    Utf8(e.getMessage()).c_str());
    } catch (const BaseException& e) {
        std::printf("caught <BaseException> exception, %s.\n", e.what());
        e.Report(__FILE__, __LINE__, nullptr);
    } catch (...) {
        std::printf("caught unknown exception.\n");
    }
    return false;
}

bool WQInitGuard::fini()
{
    std::unique_lock<std::recursive_mutex> lock(productMutex(), std::defer_lock);
    try {
        lock.lock();
    } catch (const std::system_error&) {
        return false;
    }
    ProductIdentity& product = identity();
    if (!product.initialised) {
        std::printf("fini failed due to not init\n");
        WQ_THROW(CallingSequenceException);
    }
    // A reactor thread that a close gave up on may still parse or use ACE: both stay up until
    // it ends, and are left to the process's end when it does not end in time.
    if (TerminateXmlLibrary())
        ACE::fini();
    product.initialised = false;
    product.name = kNoProductName;
    product.version = ProductVersion::retval{};
    return true;
}

namespace {

/** Runs read under the product lock; the fallback when the lock cannot be taken. */
template <typename T, typename Read>
T ReadProduct(T fallback, Read read)
{
    try {
        std::lock_guard lock(productMutex());
        return read(identity());
    } catch (const std::system_error&) {
        return fallback;
    }
}

} // namespace

std::string GetProductName()
{
    return ReadProduct<std::string>(kNoProductName, [](const ProductIdentity& p) { return p.name; });
}

ProductVersion::retval GetProductVersion()
{
    return ReadProduct<ProductVersion::retval>({}, [](const ProductIdentity& p) { return p.version; });
}

uint8_t GetBrandCode()
{
    return ReadProduct<uint8_t>(kNoBrand, [](const ProductIdentity& p) { return p.brand; });
}

std::string GetBranchName()
{
    return ReadProduct<std::string>({}, [](const ProductIdentity& p) { return p.branch; });
}

bool IsSupportInternet()
{
    return ReadProduct<bool>(false, [](const ProductIdentity& p) { return p.supportInternet; });
}

SharedText ProductVersionToText(const ProductVersion::retval& version)
{
    SharedText text(new char[kVersionTextSize]());
    if (IsValidVersion(version.major, version.minor))
        std::snprintf(text.get(), kVersionTextSize, "%d.%d.%d.%d", version.major, version.minor,
                      version.revision, version.build);
    else
        std::snprintf(text.get(), kVersionTextSize, "0.0.0.0");
    return text;
}

ProductVersion::retval MakeProductVersion(int32_t major, int32_t minor, int32_t revision)
{
    if (!IsValidVersion(major, minor))
        return {};
    return {major, minor, revision, 0};
}

std::string GenerateUuidText()
{
    ACE_Utils::UUID uuid;
    ACE_Utils::UUID_GENERATOR::instance()->generate_UUID(uuid, 0x0001, 0x80);
    const ACE_CString* text = uuid.to_string();
    return text != nullptr ? std::string(text->c_str()) : std::string();
}

SharedText Sha1HexDigest(const std::string& text)
{
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        return nullptr;
    return HexColonText(digest, length);
}

SharedText HexColonText(const uint8_t* bytes, size_t count)
{
    if (bytes == nullptr || count == 0)
        return nullptr;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    SharedText text(new char[3 * count + 1]());
    char* out = text.get();
    for (size_t i = 0; i < count; ++i) {
        *out++ = kDigits[bytes[i] >> 4];
        *out++ = kDigits[bytes[i] & 0x0F];
        *out++ = ':';
    }
    *(out - 1) = '\0';
    return text;
}

} // namespace wq
