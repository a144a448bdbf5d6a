#pragma once

#include "xutil/xutil_api.h"
#include <string>

#include <boost/core/noncopyable.hpp>

#include "xutil/xml_routine.h"

namespace wq {

/** SAX handler of a logger configuration file. */
class WQ_XUTIL_API LoggerConfigXMLHandler : public GenericXMLHandler, private boost::noncopyable {
public:
    LoggerConfigXMLHandler();
    ~LoggerConfigXMLHandler() override;

    /** Expands the first "%NAME%" token of a log file path: to the storage log base when
     *  known, else to the environment variable NAME ("<null>" when empty or unset; the
     *  embedded root folder on an embedded installation). */
    static void interpret_log_path(const std::string& in, std::string& out);

    void onStartDocument() override;
    void onEndDocument() override;
    void onStartElement(const XMLCh* const uri, const XMLCh* const localName,
                        const XMLCh* const qName, const xercesc::Attributes& attributes) override;
    void onCharacters(const XMLCh* const chars, const XMLSize_t length) override;
    void onEndElement(const XMLCh* const uri, const XMLCh* const localName,
                      const XMLCh* const qName) override;

private:
    std::string m_loggersAppender;
};

} // namespace wq
