#pragma once
// A small lenient XML document: the whole text is read into a tree of nodes,
// walked with one cursor, and written back. Every XML file of the program
// (game files, groups) goes through it.

#include "lib/clZlib.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class clXMLKind : unsigned char {
    document = 1,
    element = 2,
    text = 3,
    processingInstruction = 4,
    comment = 5,
    cdata = 6,
    include = 7,
    doctype = 8,
    declaration = 9,
};

// Why the last Load or Decrypt gave no document.
enum class clXMLReadError : unsigned char {
    none,
    missing,          // no such file
    folder,           // the path names a folder
    unreadable,       // cannot be opened or read
    tooLarge,         // more bytes than the reader's limit
    notZlib,          // Decrypt: not a zlib stream, or a damaged one
    inflatesTooLarge, // Decrypt: inflates past the reader's limit
    noMemory,
};

// One node of the tree; the document owns every node. Outside the document a
// node is only an opaque handle (GetNode/SetNode).
class clXMLNode;

class clXMLDocument {
public:
    // No node lies deeper than this below the document node. A parse that
    // meets deeper nesting ends quietly there, keeping what was built, and
    // AddElement refuses to go deeper, so every tree this document holds can
    // be saved and read back whole. (Writing, comparing and freeing walk the
    // tree without recursion, so the limit guards the files, not the stack.)
    static constexpr int kMaxDepth = 256;

    clXMLDocument();
    ~clXMLDocument();
    clXMLDocument(const clXMLDocument&) = delete;
    clXMLDocument& operator=(const clXMLDocument&) = delete;

    // Loading and saving. Paths are null-terminated; a null path fails. A
    // zero byte in the text ends it, as in a C string. Reading keeps the
    // memory of the previous tree for the new one; Clear gives it back.
    // Save writes a temporary file and renames it into place.
    // A file larger than `maxBytes` is refused; Decrypt refuses one that
    // inflates past `maxRoom`, and reads at most that many packed bytes (a
    // zlib stream is no longer than its text but for a few bytes of
    // framing). Devices and pipes are counted as they are read, so none
    // fills the memory. LastError says why a read failed.
    bool Load(const char* path, size_t maxBytes = cl::kInflateMaxRoom);
    bool Decrypt(const char* path, size_t maxRoom = cl::kInflateMaxRoom);
    // Decrypt's work on bytes already read; `maxRoom` caps the inflated size.
    bool DecryptBytes(std::span<const unsigned char> packed, size_t maxRoom = cl::kInflateMaxRoom);
    clXMLReadError LastError() const { return lastError_; }
    bool Save(const char* path) const;
    void Clear();

    // Parses text held in memory, as Load does with the text of a file.
    void Parse(std::string_view text);
    // The text Save would write.
    std::string Write() const;

    // Navigation; the cursor moves only when an operation succeeds.
    bool FindElement(const char* name);
    bool FirstChild();
    bool NextChild();
    bool NextElement(const char* name);
    clXMLNode* LeaveElement();
    const char* GetName() const;
    const char* GetValue() const; // the cursor node's value, null when absent
    clXMLKind GetKind() const;
    clXMLNode* GetNode() const;
    void SetNode(clXMLNode* node);
    int CountElements(const char* name) const;

    // Attributes of the cursor's node; the first of a name counts. The
    // numeric readers leave `out` alone when the attribute or its value is
    // missing.
    const char* GetAttribute(const char* name) const;
    void GetAttributeInt(const char* name, int& out) const;
    void GetAttributeDec(const char* name, int& out) const;
    void GetAttributeReal(const char* name, double& out) const;
    void GetAttributeBool(const char* name, bool& out) const;
    int CountAttributes() const;

    // Building. Only a document or element (or DOCTYPE, for AddElement) can
    // take new children, and only elements take attributes: nothing else
    // would be written back by Save.
    bool AddElement(const char* name);
    void SetAttribute(const char* name, const char* value);
    void SetAttributeBool(const char* name, bool flag);
    void RemoveAttribute(const char* name);
    void RemoveElement(const char* name);

    // Structural equality of two trees (kinds, names, values, attributes,
    // children), for round-trip checks.
    bool SameTree(const clXMLDocument& other) const;

private:
    // Node and attribute records, copied strings and the text buffer.
    struct Store;

    void Empty();
    void ParseBuffer();

    std::unique_ptr<Store> store_;
    clXMLNode* root_; // the document node, inside store_
    clXMLNode* cursor_;
    clXMLReadError lastError_ = clXMLReadError::none;
};
