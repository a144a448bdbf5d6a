#include "Pelion/pattern/store/PatternFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Pelion/pattern/model/PatternText.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "TarselCommon/xml/GenericXml.h"
#include "xutil/wq_namespace.h"

namespace wq::pattern {

FileRead ReadTextFile(const std::string& path, std::string& text)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileRead::Unreadable;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return FileRead::Unreadable;
    text = content.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return FileRead::Read;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += size_t(written);
    }
    const bool complete = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool KeepAsBackup(const std::string& path)
{
    std::string target = path + ".bad";
    struct stat info {};
    for (int n = 1; ::stat(target.c_str(), &info) == 0; ++n) {
        if (n > 1000)
            return false;
        target = path + ".bad." + std::to_string(n);
    }
    return ::rename(path.c_str(), target.c_str()) == 0;
}

std::string MessageBodyHead()
{
    return std::string("<?xml version='1.0' encoding='UTF-8'?>\n<wq:msgbody xmlns:wq='") + kMessageNamespaceUri
           + "' version='2.3'>\n";
}

KeyedFind FindKeyedElement(const std::string& path, const char16_t* xpath, const char16_t* keyAttribute,
                           const std::u16string& key, std::u16string& elementXml)
{
    std::string bytes;
    if (ReadTextFile(path, bytes) != FileRead::Read)
        return KeyedFind::NoFile;
    if (bytes.empty())
        return KeyedFind::Empty;
    Generic::CXml document;
    if (!document.LoadXml(FromUtf8(bytes)))
        return KeyedFind::Unparsable;
    std::unique_ptr<Generic::CXmlNodes> found = document.SelectNodes(xpath);
    for (int32_t i = 0; found && i < found->GetCount(); ++i) {
        std::unique_ptr<Generic::CXmlNode> element = found->GetItem(i);
        if (EqualsNoCase(element->GetAttribute(keyAttribute), key)) {
            elementXml = element->GetOuterXml();
            return KeyedFind::Found;
        }
    }
    return KeyedFind::NotFound;
}

bool SaveKeyedElement(const std::string& path, const char16_t* xpath, const char16_t* keyAttribute,
                      const std::u16string& key, const std::u16string& element)
{
    std::u16string text = FromUtf8(MessageBodyHead());
    std::string bytes;
    const FileRead read = ReadTextFile(path, bytes);
    if (read == FileRead::Unreadable)
        return false; // never replace what could not even be read
    if (read == FileRead::Read && !bytes.empty()) {
        Generic::CXml document;
        if (document.LoadXml(FromUtf8(bytes))) {
            std::unique_ptr<Generic::CXmlNodes> found = document.SelectNodes(xpath);
            for (int32_t i = 0; found && i < found->GetCount(); ++i) {
                std::unique_ptr<Generic::CXmlNode> other = found->GetItem(i);
                if (!EqualsNoCase(other->GetAttribute(keyAttribute), key))
                    text += other->GetOuterXml() + u"\n";
            }
        } else if (!KeepAsBackup(path)) {
            return false;
        }
    }
    text += element + FromUtf8(kMessageBodyTail);
    return WriteTextFile(path, ToUtf8(text));
}

std::u16string EscapeAttribute(const std::u16string& text)
{
    return EscapeXml(text);
}

} // namespace wq::pattern
