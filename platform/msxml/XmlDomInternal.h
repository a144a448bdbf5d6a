#pragma once

// Shared by the DOM and XSLT sources of this layer only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

namespace wq::msxml {

/** One parsed or built document and everything its nodes point into. Nodes removed from the
 *  tree, and nodes made but never attached, stay alive until the document dies, so that a
 *  node handed out earlier never dangles. */
struct DocumentData {
    xmlDocPtr doc = nullptr;
    std::vector<xmlNodePtr> detached;               //< freed with the document unless in a tree
    std::map<std::string, xmlNsPtr> looseNamespaces; //< prefixes used without a declaration
    std::vector<xmlNsPtr> pendingNamespaces;         //< made for detached attributes
    std::map<std::string, std::string> selectionNamespaces;
    bool hasDeclaration = false;
    std::string lastError;

    DocumentData();
    explicit DocumentData(xmlDocPtr parsed);
    ~DocumentData();
    DocumentData(const DocumentData&) = delete;
    DocumentData& operator=(const DocumentData&) = delete;

    xmlNsPtr LooseNamespace(const std::string& prefix);
};

enum class Whitespace { Strip = 1, Keep };

/** Parses bytes without DTD, external entities or network; nullptr and a message on failure.
 *  encoding forces the input encoding (nullptr: from BOM or declaration). */
xmlDocPtr SafeParse(std::string_view bytes, const char* encoding, Whitespace whitespace, std::string& error);

/** Gives elements and attributes written with an undeclared prefix a namespace of that prefix
 *  that is declared nowhere, so that they keep their qualified name and their local name. */
void BindLoosePrefixes(DocumentData& data, xmlNodePtr root);

std::string QualifiedName(const xmlNode* node);
/** Whether the qualified name of an element or attribute is `name`, without building it (the
 *  searches call this for every element of a document). */
bool HasQualifiedName(const xmlNode* node, std::string_view name);

} // namespace wq::msxml
