#pragma once

// Whole-file reads and writes of the pattern stores' XML files, and the shared parts of their
// text: the declaration and the message body around the elements.
//
// A write goes to a temporary file beside the target and is renamed over it, so a crash or a
// full disk never leaves half a file. A file that holds something the store cannot parse is
// kept as a backup before the store writes its own content in its place.

#include <string>

namespace wq::pattern {

enum class FileRead {
    Missing = 1, //< no such file
    Unreadable,  //< exists but cannot be read
    Read,        //< `text` holds the whole content (possibly empty)
};

/** Reads the whole file as UTF-8 (a byte-order mark is dropped). */
FileRead ReadTextFile(const std::string& path, std::string& text);
/** Writes `text` as the whole file; false when the file cannot be written (nothing changed). */
bool WriteTextFile(const std::string& path, const std::string& text);
/** Renames the file to "<path>.bad" (or "<path>.bad.N" when that exists); false when it cannot
 *  be kept. */
bool KeepAsBackup(const std::string& path);

/** The declaration line and the message body's start tag, each followed by a line feed. */
std::string MessageBodyHead();
/** The message body's end tag. */
inline constexpr char kMessageBodyTail[] = "</wq:msgbody>";

/** What FindKeyedElement found. */
enum class KeyedFind {
    NoFile = 1, //< missing or unreadable
    Empty,      //< the file is empty
    Unparsable, //< the file is not XML
    NotFound,   //< no element with that key
    Found,      //< `elementXml` holds the element
};

/** The first element at `xpath` of the file whose attribute `keyAttribute` equals `key`
 *  (ASCII letters without case). */
KeyedFind FindKeyedElement(const std::string& path, const char16_t* xpath, const char16_t* keyAttribute,
                           const std::u16string& key, std::u16string& elementXml);
/** Rewrites the file as the message-body head, every element at `xpath` whose key differs from
 *  `key` (as the DOM gives it back, one per line), `element` and the body's tail. A file that
 *  cannot be parsed is first kept as a backup. False when the file cannot be read, kept or
 *  written (the old file then stays). */
bool SaveKeyedElement(const std::string& path, const char16_t* xpath, const char16_t* keyAttribute,
                      const std::u16string& key, const std::u16string& element);

/** Escapes the characters XML reserves in attribute values (and element text). */
std::u16string EscapeAttribute(const std::u16string& text);

} // namespace wq::pattern
