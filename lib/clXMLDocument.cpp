#include "lib/clXMLDocument.h"

#include "lib/clFile.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <optional>
#include <vector>

// A node record. Names and values of parsed nodes point into the document's
// text buffer, cut off by zero bytes written over the markup; all other
// strings are the document's own copies (see clXMLDocument::Store::Copy).
class clXMLNode {
public:
    struct Attribute {
        Attribute* next;
        const char* name;
        const char* value; // null: the attribute was written without one
    };

    clXMLNode* parent;
    clXMLNode* firstChild;
    clXMLNode* lastChild;
    clXMLNode* next;
    Attribute* firstAttribute;
    const char* name;
    const char* value;
    clXMLKind kind;
    unsigned char flags;
    unsigned short depth; // the document node is 0
};

namespace {

using Attribute = clXMLNode::Attribute;

// The value of a node that received more than one text run still has to be
// joined from them once the parse is over.
constexpr unsigned char kJoinRuns = 1;

// Byte classes, one table so every scan is a single lookup per byte. A zero
// byte is in kStop: it ends the text, so scans need no bounds, and the parser
// writes one after each name and value it keeps.
enum : unsigned short {
    kWs = 1,        // space, tab, line feed, vertical tab, form feed, return
    kName = 2,      // continues a name
    kAmp = 4,       // begins an entity reference
    kDquote = 8,    // ends a double-quoted value
    kSquote = 16,   // ends a single-quoted value
    kStop = 32,     // zero byte
    kGt = 64,       // ">": ends a tag, or a DOCTYPE external identifier
    kBracket = 128, // "[": ends a DOCTYPE external identifier
    kLt = 256,      // "<": ends a text run
    kEscape = 512,  // written as an entity when a text needs escaping
    kEquals = 1024, // "="
    kSlash = 2048,  // "/"
};

constexpr std::array<unsigned short, 256> MakeClasses() {
    std::array<unsigned short, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[c] |= kWs;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= kName;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kName;
    for (int c = '0'; c <= '9'; ++c) t[c] |= kName;
    for (unsigned char c : {'_', ':', '.', '-'}) t[c] |= kName;
    t['&'] |= kAmp;
    t['"'] |= kDquote;
    t['\''] |= kSquote;
    t[0] |= kStop;
    t['>'] |= kGt;
    t['['] |= kBracket;
    t['<'] |= kLt;
    for (unsigned char c : {'&', '<', '>', '\'', '"'}) t[c] |= kEscape;
    t['='] |= kEquals;
    t['/'] |= kSlash;
    return t;
}
constexpr std::array<unsigned short, 256> kClass = MakeClasses();

inline unsigned Class(char c) {
    return kClass[static_cast<unsigned char>(c)];
}

// The text buffer ends with this many zero bytes, so the scans below may look
// up to three bytes past the first zero without leaving it.
constexpr size_t kPadding = 4;

// The first byte from `s` with a class in `mask`; four bytes a round. The
// mask must hold kStop.
inline char* Until(char* s, unsigned mask) {
    for (;; s += 4) {
        if (Class(s[0]) & mask) return s;
        if (Class(s[1]) & mask) return s + 1;
        if (Class(s[2]) & mask) return s + 2;
        if (Class(s[3]) & mask) return s + 3;
    }
}

// The first byte from `s` that does not continue a name.
inline char* PastName(char* s) {
    for (;; s += 4) {
        if (!(Class(s[0]) & kName)) return s;
        if (!(Class(s[1]) & kName)) return s + 1;
        if (!(Class(s[2]) & kName)) return s + 2;
        if (!(Class(s[3]) & kName)) return s + 3;
    }
}

// True when `s` begins with `prefix`. Stops at the first difference, so it
// never reads past a zero byte of `s`.
inline bool StartsWith(const char* s, const char* prefix) {
    for (; *prefix; ++s, ++prefix)
        if (*s != *prefix) return false;
    return true;
}

struct Entity {
    const char* text;
    unsigned char length;
    char byte;
};
constexpr Entity kEntities[] = {
    {"&amp;", 5, '&'},   {"&lt;", 4, '<'},   {"&gt;", 4, '>'},
    {"&apos;", 6, '\''}, {"&quot;", 6, '"'}, {"&nbsp;", 6, '\xA0'},
};

struct Normalised {
    char* text;    // the normalised text, zero-terminated
    char* stop;    // where the raw text ended
    char stopChar; // the byte that stood there
};

// Normalises in place the text at `s` up to the first byte of a class in
// `stops` (or a zero byte): outer whitespace dropped, inner runs of it made
// one space, the six entities replaced. The result never grows, so it is
// written over the raw text and ends with a zero byte at or before `stop`.
[[gnu::noinline]] Normalised Normalise(char* s, unsigned stops) {
    stops |= kStop;
    while (Class(*s) & kWs) ++s;
    char* start = s;
    // Most values are already normal: walk them without writing.
    for (;;) {
        s = Until(s, kWs | kAmp | stops);
        if (*s == ' ' && !(Class(s[1]) & (kWs | stops))) {
            ++s;
            continue;
        }
        break;
    }
    if (Class(*s) & stops) {
        char c = *s;
        *s = 0;
        return {start, s, c};
    }
    char* w = s;
    for (;;) {
        // Bytes that stay as they are move down in one piece.
        char* q = s;
        for (;;) {
            q = Until(q, kWs | kAmp | stops);
            if (*q != ' ' || (Class(q[1]) & (kWs | stops))) break;
            ++q;
        }
        if (q != s) {
            std::memmove(w, s, static_cast<size_t>(q - s));
            w += q - s;
            s = q;
        }
        char c = *s;
        unsigned k = Class(c);
        if (k & stops) break;
        if (k & kWs) {
            do ++s;
            while (Class(*s) & kWs);
            if (Class(*s) & stops) break;
            *w++ = ' ';
            continue;
        }
        if (k & kAmp) {
            const Entity* found = nullptr;
            for (const Entity& e : kEntities)
                if (StartsWith(s, e.text)) {
                    found = &e;
                    break;
                }
            if (found) {
                *w++ = found->byte;
                s += found->length;
                continue;
            }
        }
        *w++ = c;
        ++s;
    }
    char c = *s;
    *w = 0;
    return {start, s, c};
}

// Bump allocator for node and attribute records. Blocks are only released
// all together; records freed one by one go to the document's free lists.
// Rewind keeps the blocks for the next parse, so reading again into the same
// document does not go back to the system for memory.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { Release(); }

    void* Allocate(size_t bytes) {
        if (static_cast<size_t>(end_ - next_) < bytes && !Advance(bytes)) return nullptr;
        void* p = next_;
        next_ += bytes;
        return p;
    }

    // Sizes a new block for a text of `length` bytes, so a first parse
    // takes few blocks.
    void Expect(size_t length) {
        nextSize_ = length < kFirstBlock ? kFirstBlock : length > kMaxBlock ? kMaxBlock : length;
    }

    void Rewind() {
        current_ = nullptr;
        next_ = end_ = nullptr;
    }

    void Release() {
        while (first_) {
            Block* next = first_->next;
            std::free(first_);
            first_ = next;
        }
        current_ = nullptr;
        next_ = end_ = nullptr;
        nextSize_ = kFirstBlock;
    }

private:
    struct alignas(8) Block {
        Block* next;
        size_t size; // usable bytes after the header
    };
    static constexpr size_t kFirstBlock = size_t{8} << 10;
    static constexpr size_t kMaxBlock = size_t{16} << 20;

    // Moves to the next kept block that has room, or appends a new one.
    bool Advance(size_t bytes) {
        Block* last = current_;
        for (Block* b = current_ ? current_->next : first_; b; b = b->next) {
            last = b;
            if (b->size >= bytes) return Use(b);
        }
        size_t size = bytes > nextSize_ ? bytes : nextSize_;
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        if (!block) return false;
        block->next = nullptr;
        block->size = size;
        if (last) {
            // A kept block too small for this record is skipped for good.
            block->next = last->next;
            last->next = block;
        } else {
            first_ = block;
        }
        if (nextSize_ < kMaxBlock) nextSize_ *= 2;
        return Use(block);
    }

    bool Use(Block* b) {
        current_ = b;
        next_ = reinterpret_cast<char*>(b + 1);
        end_ = next_ + b->size;
        return true;
    }

    Block* first_ = nullptr;
    Block* current_ = nullptr; // null: before the first block
    char* next_ = nullptr;
    char* end_ = nullptr;
    size_t nextSize_ = kFirstBlock;
};

static_assert(sizeof(clXMLNode) % 8 == 0 && sizeof(Attribute) % 8 == 0);

// A string the document copied, kept in a list so Clear frees them all
// without walking the tree, and one can be freed when its node goes.
struct OwnedHeader {
    OwnedHeader* previous;
    OwnedHeader* next;
};

inline bool SameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

inline bool NameIs(const clXMLNode* node, const char* name) {
    return node->name && std::strcmp(node->name, name) == 0;
}

} // namespace

struct clXMLDocument::Store {
    clXMLNode root{};
    clByteBuffer text; // the loaded text and kPadding zero bytes
    Arena arena;
    clXMLNode* freeNodes = nullptr;
    Attribute* freeAttributes = nullptr;
    OwnedHeader* owned = nullptr;

    class Parser;

    Store() { root.kind = clXMLKind::document; }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { FreeOwned(); }

    // Empties the tree. With `keepMemory` the arena blocks and the text
    // buffer's room stay for the next parse; otherwise all goes back.
    void Reset(bool keepMemory) {
        FreeOwned();
        freeNodes = nullptr;
        freeAttributes = nullptr;
        if (keepMemory) {
            arena.Rewind();
            text.Clear();
        } else {
            arena.Release();
            text.Release();
        }
        root = clXMLNode{};
        root.kind = clXMLKind::document;
    }

    // Every string outside the text buffer is an owned copy.
    bool IsOwned(const char* s) const {
        if (!s) return false;
        auto at = reinterpret_cast<std::uintptr_t>(s);
        auto begin = reinterpret_cast<std::uintptr_t>(text.data());
        return at < begin || at >= begin + text.size();
    }

    // Room for an owned string of n bytes and its zero byte.
    char* Allocate(size_t n) {
        auto* h = static_cast<OwnedHeader*>(std::malloc(sizeof(OwnedHeader) + n + 1));
        if (!h) return nullptr;
        h->previous = nullptr;
        h->next = owned;
        if (owned) owned->previous = h;
        owned = h;
        return reinterpret_cast<char*>(h + 1);
    }

    char* Copy(const char* s, size_t n) {
        char* t = Allocate(n);
        if (!t) return nullptr;
        std::memcpy(t, s, n);
        t[n] = 0;
        return t;
    }
    char* Copy(const char* s) { return Copy(s, std::strlen(s)); }

    void Free(const char* s) {
        if (!IsOwned(s)) return;
        auto* h = reinterpret_cast<OwnedHeader*>(const_cast<char*>(s)) - 1;
        if (h->previous)
            h->previous->next = h->next;
        else
            owned = h->next;
        if (h->next) h->next->previous = h->previous;
        std::free(h);
    }

    void FreeOwned() {
        FreeStrings(owned);
        owned = nullptr;
    }

    // Hands over the list of owned strings, to be freed later.
    OwnedHeader* TakeOwned() {
        OwnedHeader* list = owned;
        owned = nullptr;
        return list;
    }

    static void FreeStrings(OwnedHeader* list) {
        while (list) {
            OwnedHeader* next = list->next;
            std::free(list);
            list = next;
        }
    }

    bool InBuffer(const void* p, size_t n) const {
        auto at = reinterpret_cast<std::uintptr_t>(p);
        auto begin = reinterpret_cast<std::uintptr_t>(text.data());
        return !text.empty() && at < begin + text.size() && at + n > begin;
    }

    // A new last child of `parent`; null when memory runs out.
    clXMLNode* NewNode(clXMLNode* parent, clXMLKind kind, const char* name) {
        void* at;
        if (freeNodes) {
            at = freeNodes;
            freeNodes = freeNodes->next;
        } else if (!(at = arena.Allocate(sizeof(clXMLNode)))) {
            return nullptr;
        }
        auto* n = new (at) clXMLNode{
            parent, nullptr, nullptr, nullptr, nullptr,
            name,   nullptr, kind,    0,       static_cast<unsigned short>(parent->depth + 1)};
        if (parent->lastChild)
            parent->lastChild->next = n;
        else
            parent->firstChild = n;
        parent->lastChild = n;
        return n;
    }

    Attribute* NewAttribute(const char* name, const char* value) {
        void* at;
        if (freeAttributes) {
            at = freeAttributes;
            freeAttributes = freeAttributes->next;
        } else if (!(at = arena.Allocate(sizeof(Attribute)))) {
            return nullptr;
        }
        return new (at) Attribute{nullptr, name, value};
    }

    void FreeAttribute(Attribute* a) {
        Free(a->name);
        Free(a->value);
        a->next = freeAttributes;
        freeAttributes = a;
    }

    // The values of the text nodes from `first` up to (not including)
    // `stop`, joined by single spaces, as an owned string.
    char* JoinTexts(const clXMLNode* first, const clXMLNode* stop) {
        size_t length = 0;
        for (const clXMLNode* c = first; c != stop; c = c->next)
            if (c->kind == clXMLKind::text) length += std::strlen(c->value) + 1;
        char* joined = Allocate(length ? length - 1 : 0);
        if (!joined) return nullptr;
        char* w = joined;
        for (const clXMLNode* c = first; c != stop; c = c->next) {
            if (c->kind != clXMLKind::text) continue;
            if (w != joined) *w++ = ' ';
            size_t run = std::strlen(c->value);
            std::memcpy(w, c->value, run);
            w += run;
        }
        *w = 0;
        return joined;
    }

    // Makes the text node `first` of `parent` hold the runs of the text
    // nodes that directly follow it, too, and frees those.
    void MergeRuns(clXMLNode* parent, clXMLNode* first) {
        clXMLNode* stop = first->next;
        while (stop && stop->kind == clXMLKind::text) stop = stop->next;
        char* joined = JoinTexts(first, stop);
        if (!joined) return;
        Free(first->value);
        first->value = joined;
        for (clXMLNode* c = first->next; c != stop;) {
            clXMLNode* next = c->next;
            c->next = nullptr;
            FreeSubtree(c);
            c = next;
        }
        first->next = stop;
        if (!stop) parent->lastChild = first;
    }

    // Frees `top` and everything below it; `top` must already be unlinked.
    // Walks down and back up instead of recursing.
    void FreeSubtree(clXMLNode* top) {
        clXMLNode* n = top;
        for (;;) {
            while (n->firstChild) n = n->firstChild;
            clXMLNode* parent = n->parent;
            clXMLNode* next = n->next;
            bool last = n == top;
            for (Attribute* a = n->firstAttribute; a;) {
                Attribute* following = a->next;
                FreeAttribute(a);
                a = following;
            }
            Free(n->name);
            Free(n->value);
            n->next = freeNodes;
            freeNodes = n;
            if (last) return;
            if (next) {
                n = next;
            } else {
                parent->firstChild = nullptr;
                n = parent;
            }
        }
    }
};

// One pass over the text buffer, iterative: DOCTYPE internal subsets, which
// may nest, are kept on an explicit stack rather than by recursion.
class clXMLDocument::Store::Parser {
public:
    Parser(Store& store, char* begin, char* end) : store_(store), end_(end), cursor_(&store.root) {
        p_ = Find(begin, '<');
    }

    void Run() {
        if (p_) {
            ++p_;
            try {
                while (Markup() && AfterMarkup()) {
                }
            } catch (const std::bad_alloc&) {
                // Out of memory ends the parse like malformed markup does.
            }
        }
        JoinRuns();
    }

private:
    size_t Left(const char* p) const { return static_cast<size_t>(end_ - p); }

    // The first `ch` at or after p, null when the text (which ends at its
    // first zero byte) has none. The scans by byte class stop at a zero byte
    // by themselves; these searches check the span they passed over.
    char* Find(char* p, char ch) const {
        auto* at = static_cast<char*>(std::memchr(p, ch, Left(p)));
        if (at && std::memchr(p, 0, static_cast<size_t>(at - p))) return nullptr;
        return at;
    }
    char* Find(char* p, const char* sequence, size_t length) const {
        auto* at = static_cast<char*>(memmem(p, Left(p), sequence, length));
        if (at && std::memchr(p, 0, static_cast<size_t>(at - p))) return nullptr;
        return at;
    }

    clXMLNode* Add(clXMLKind kind, const char* name) {
        if (cursor_->depth >= kMaxDepth) return nullptr;
        return store_.NewNode(cursor_, kind, name);
    }

    // Reads the markup after a "<" at p_ - 1; leaves p_ after it.
    bool Markup() {
        const char* p = p_;
        switch (*p) {
        case '?':
            return Instruction();
        case '/':
            return EndTag();
        case '!':
            if (p[1] == '-' && p[2] == '-') return Comment();
            if (StartsWith(p + 1, "[CDATA[")) return Section(clXMLKind::cdata, p_ + 8);
            if (StartsWith(p + 1, "[INCLUDE[")) return Section(clXMLKind::include, p_ + 10);
            if (StartsWith(p + 1, "DOCTYPE")) return Doctype(p_ + 8);
            return Declaration(p_ + 1);
        default:
            return StartTag();
        }
    }

    // Skips to the next markup, adding the text runs met on the way; leaves
    // p_ after its "<". False when the parse ends.
    bool AfterMarkup() {
        char* p = p_;
        for (;;) {
            while (Class(*p) & kWs) ++p;
            if (!subsets_.empty()) {
                if (*p == ']') {
                    clXMLNode* doctype = subsets_.back();
                    subsets_.pop_back();
                    cursor_ = doctype->parent;
                    ++p;
                    auto* gt = Find(p, '>');
                    if (!gt) return false;
                    p = gt + 1;
                    continue;
                }
                if (*p != '<') return false;
                p_ = p + 1;
                return true;
            }
            if (*p == '<') {
                p_ = p + 1;
                return true;
            }
            if (*p == 0) return false;
            // Text at the top before any node (after a stray end tag) is
            // skipped like text before the first "<": written back, it would
            // stand there and be skipped anyway.
            if (cursor_ == &store_.root && !cursor_->firstChild) {
                auto* lt = Find(p, '<');
                if (!lt) return false;
                p_ = lt + 1;
                return true;
            }
            Normalised run = Normalise(p, kLt);
            if (!AddText(run.text) || run.stopChar != '<') return false;
            p_ = run.stop + 1;
            return true;
        }
    }

    bool AddText(char* run) {
        clXMLNode* t = Add(clXMLKind::text, nullptr);
        if (!t) return false;
        t->value = run;
        if (!cursor_->value) {
            cursor_->value = run;
        } else if (!(cursor_->flags & kJoinRuns)) {
            cursor_->flags |= kJoinRuns;
            joins_.push_back(cursor_);
        }
        return true;
    }

    // An element's value is its text runs joined by single spaces; done at
    // the end so many runs in one node cost linear time.
    void JoinRuns() {
        for (clXMLNode* n : joins_) {
            // Runs with nothing between them (only a stray end tag at the
            // document level) become one text node: written back they could
            // not stay apart.
            for (clXMLNode* c = n->firstChild; c; c = c->next)
                if (c->kind == clXMLKind::text && c->next && c->next->kind == clXMLKind::text)
                    store_.MergeRuns(n, c);
            // The node's own copy, never shared with a text node, so each
            // owned string has one owner to free it.
            char* joined = store_.JoinTexts(n->firstChild, nullptr);
            if (joined) n->value = joined; // else it stays the first run
        }
    }

    // Reads a name that starts at its first byte, whatever it is, and goes
    // on over name characters. Returns where it stops.
    static char* NameEnd(char* s) {
        if (!*s) return s;
        ++s;
        return PastName(s);
    }

    // A start tag ends at the first ">", whatever stands before it, even
    // inside a quoted value; its bytes are read in one pass, and an element
    // whose tag never ends is taken back out.
    bool StartTag() {
        char* s = p_;
        if (Class(*s) & (kGt | kStop)) return false; // "<>" names nothing
        char* p = NameEnd(s);
        char c = *p;
        const char* name = s;
        switch (c) {
        case 0:
            return false;
        case '>': {
            *p = 0;
            p_ = p + 1;
            clXMLNode* e = Add(clXMLKind::element, name);
            if (!e) return false;
            cursor_ = e;
            return true;
        }
        case '/': {
            *p = 0;
            auto* gt = Find(p + 1, '>');
            if (!gt) return false;
            p_ = gt + 1;
            return Add(clXMLKind::element, name) != nullptr;
        }
        default:
            if (Class(c) & kWs) {
                *p++ = 0;
            } else if (!(name = store_.Copy(s, static_cast<size_t>(p - s)))) {
                // The byte after the name begins an attribute, so it cannot
                // be overwritten: the name is copied instead.
                return false;
            }
        }
        clXMLNode* before = cursor_->lastChild;
        clXMLNode* e = Add(clXMLKind::element, name);
        if (!e) {
            if (name != s) store_.Free(name);
            return false;
        }
        switch (Attributes(e, p)) {
        case TagEnd::open:
            cursor_ = e;
            return true;
        case TagEnd::empty:
            return true;
        case TagEnd::noMemory:
            return false;
        case TagEnd::none:
            break;
        }
        // No ">": the tag cannot be read, so the element was never there.
        if (before)
            before->next = nullptr;
        else
            cursor_->firstChild = nullptr;
        cursor_->lastChild = before;
        store_.FreeSubtree(e);
        return false;
    }

    enum class TagEnd { open, empty, none, noMemory };

    // Reads the attributes from p to the end of the tag; leaves p_ after it.
    TagEnd Attributes(clXMLNode* e, char* p) {
        Attribute** tail = &e->firstAttribute;
        for (;;) {
            // A stray "=" where a name would begin is skipped: a name that
            // began with it could not be written back after an attribute
            // without a value (it would read as that attribute's "=").
            while (Class(*p) & (kWs | kEquals)) ++p;
            char c = *p;
            if (Class(c) & (kGt | kStop | kSlash)) {
                if (c == '>') {
                    p_ = p + 1;
                    return TagEnd::open;
                }
                return c ? Empty(p) : TagEnd::none;
            }
            char* s = p;
            p = NameEnd(s);
            c = *p;
            const char* name = s;
            bool valued = true;
            if (c == '=') { // the usual name="value"
                *p++ = 0;
            } else if (Class(c) & kWs) {
                *p++ = 0;
                while (Class(*p) & kWs) ++p;
                if (*p == '=')
                    ++p;
                else
                    valued = false; // *p begins the next attribute
            } else if (c == '>' || c == '/') {
                // A "/" right after a name is given no other meaning: the
                // attribute has no value and the "/" closes the element.
                *p = 0;
                ++p;
                if (!Append(tail, name, s)) return TagEnd::noMemory;
                if (c == '/') return Empty(p);
                p_ = p;
                return TagEnd::open;
            } else if (c == 0) {
                return TagEnd::none;
            } else {
                // The byte after the name begins the next attribute, so it
                // cannot be overwritten: the name is copied instead.
                if (!(name = store_.Copy(s, static_cast<size_t>(p - s)))) return TagEnd::noMemory;
                valued = false;
            }
            Attribute* a = Append(tail, name, s);
            if (!a) return TagEnd::noMemory;
            if (!valued) continue;

            while (Class(*p) & kWs) ++p;
            c = *p;
            if (c != '"' && c != '\'') continue; // no value; c begins the next name
            unsigned quote = c == '"' ? kDquote : kSquote;
            char* v = p + 1;
            // Most values are already normal (no outer blanks, single inner
            // spaces, no entities) and are kept where they stand.
            if (!(Class(*v) & kWs)) {
                const unsigned stops = kWs | kAmp | kStop | kGt | quote;
                for (;;) {
                    v = Until(v, stops);
                    if (*v != ' ' || (Class(v[1]) & (kWs | kStop | kGt | quote))) break;
                    ++v;
                }
            }
            if (*v == c) {
                *v = 0;
                a->value = p + 1;
                p = v + 1;
                continue;
            }
            Normalised r = Normalise(p + 1, quote | kGt);
            if (r.stopChar == c) {
                a->value = r.text;
                p = r.stop + 1;
                continue;
            }
            if (r.stopChar == 0) return TagEnd::none;
            p_ = r.stop + 1; // no closing quote within the tag: the list ends
            return TagEnd::open;
        }
    }

    // Adds an attribute without a value at *tail; `buffered` is where the
    // name stood in the text (a copied name is freed if the record cannot
    // be had).
    Attribute* Append(Attribute**& tail, const char* name, const char* buffered) {
        Attribute* a = store_.NewAttribute(name, nullptr);
        if (!a) {
            if (name != buffered) store_.Free(name);
            return nullptr;
        }
        *tail = a;
        tail = &a->next;
        return a;
    }

    // After a "/" that closes the element: the tag ends at the next ">".
    TagEnd Empty(char* p) {
        if (p[1] == '>') { // the usual "/>"
            p_ = p + 2;
            return TagEnd::empty;
        }
        auto* gt = Find(p, '>');
        if (!gt) return TagEnd::none;
        p_ = gt + 1;
        return TagEnd::empty;
    }

    bool EndTag() {
        char* p = PastName(p_ + 1);
        if (*p != '>') {
            p = Find(p, '>');
            if (!p) return false;
        }
        p_ = p + 1;
        if (cursor_->parent) cursor_ = cursor_->parent;
        return true;
    }

    // A word and an optional rest, as processing instructions and
    // declarations have. The text from s is already cut off at its end.
    struct WordAndRest {
        const char* name;
        char* rest; // null when the word ends the text
    };
    WordAndRest SplitWord(char* s) {
        char* p = NameEnd(s);
        char c = *p;
        if (c == 0) return {s, nullptr};
        if (Class(c) & kWs) {
            *p++ = 0;
            while (Class(*p) & kWs) ++p;
            return {s, p};
        }
        const char* name = store_.Copy(s, static_cast<size_t>(p - s));
        if (!name) throw std::bad_alloc();
        return {name, p};
    }

    bool Instruction() {
        char* s = p_ + 1;
        auto* end = Find(s, "?>", 2);
        if (!end) return false;
        *end = 0;
        p_ = end + 2;
        WordAndRest w = SplitWord(s);
        const char* value = w.rest ? Normalise(w.rest, 0).text : nullptr;
        return AddLeaf(clXMLKind::processingInstruction, w.name, value, s);
    }

    bool Declaration(char* s) {
        auto* gt = Find(s, '>');
        if (!gt) return false;
        *gt = 0;
        p_ = gt + 1;
        WordAndRest w = SplitWord(s);
        return AddLeaf(clXMLKind::declaration, w.name, w.rest, s);
    }

    bool AddLeaf(clXMLKind kind, const char* name, const char* value, const char* buffered) {
        clXMLNode* n = Add(kind, name);
        if (!n) {
            if (name != buffered) store_.Free(name);
            return false;
        }
        n->value = value;
        return true;
    }

    bool Comment() {
        char* s = p_ + 3;
        auto* end = Find(s, "-->", 3);
        if (!end) return false;
        *end = 0;
        p_ = end + 3;
        return AddLeaf(clXMLKind::comment, nullptr, s, nullptr);
    }

    bool Section(clXMLKind kind, char* s) {
        auto* end = Find(s, "]]>", 3);
        if (!end) return false;
        *end = 0;
        p_ = end + 3;
        return AddLeaf(kind, nullptr, Normalise(s, 0).text, nullptr);
    }

    bool Doctype(char* p) {
        while (Class(*p) & kWs) ++p;
        if (*p == 0) return false;
        char* s = p;
        // A "[" or ">" straight away leaves the name empty.
        if (!(Class(*p) & (kGt | kBracket))) p = NameEnd(p);
        char c = *p;
        const char* name = s;
        if (c == 0 || (Class(c) & (kWs | kGt | kBracket))) {
            if (c) *p++ = 0;
        } else if (!(name = store_.Copy(s, static_cast<size_t>(p - s)))) {
            return false;
        }
        clXMLNode* d = Add(clXMLKind::doctype, name);
        if (!d) {
            if (name != s) store_.Free(name);
            return false;
        }
        if (c == 0) return false;
        if (Class(c) & kWs) {
            while (Class(*p) & kWs) ++p;
            c = *p;
            if (c == 0) return false;
            if (Class(c) & (kGt | kBracket)) ++p;
        }
        if (!(Class(c) & (kGt | kBracket))) {
            Normalised v = Normalise(p, kGt | kBracket);
            if (v.stopChar == 0) return false;
            d->value = v.text;
            c = v.stopChar;
            p = v.stop + 1;
        }
        p_ = p;
        if (c == '[') {
            subsets_.push_back(d);
            cursor_ = d;
        }
        return true;
    }

    Store& store_;
    char* p_;
    char* end_;
    clXMLNode* cursor_;
    std::vector<clXMLNode*> subsets_; // DOCTYPEs whose internal subset is open
    std::vector<clXMLNode*> joins_;   // nodes with more than one text run
};

namespace {

// A text with none of the five special characters goes out unchanged, 0xA0
// bytes included. Once a text needs escaping, every 0xA0 in it, also those
// before the first special character, becomes "&nbsp;", so one text never
// mixes the two forms.
void AppendEscaped(std::string& out, const char* s) {
    const char* p = s;
    while (!(Class(*p) & (kEscape | kStop))) ++p;
    if (!*p) {
        out.append(s, static_cast<size_t>(p - s));
        return;
    }
    for (p = s; *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\xA0':
            out += "&nbsp;";
            break;
        default:
            out += *p;
            break;
        }
    }
}

// A DOCTYPE's external identifier was normalised when read, so "&" and ">"
// in it must go back as entities or the next read would change or cut it.
// Quotes stay, keeping the usual public identifiers readable.
void AppendDoctypeValue(std::string& out, const char* s) {
    for (; *s; ++s) {
        if (*s == '&')
            out += "&amp;";
        else if (*s == '>')
            out += "&gt;";
        else
            out += *s;
    }
}

const char* Text(const char* s) {
    return s ? s : "";
}

// Writes the start of `n`; for an element or DOCTYPE with children the
// rest comes from WriteClose once they are written.
void WriteOpen(std::string& out, const clXMLNode* n) {
    switch (n->kind) {
    case clXMLKind::element:
        out += '<';
        out += Text(n->name);
        for (const Attribute* a = n->firstAttribute; a; a = a->next) {
            out += ' ';
            out += Text(a->name);
            if (a->value) {
                out += "=\"";
                AppendEscaped(out, a->value);
                out += '"';
            }
        }
        if (!n->firstChild) {
            out += " />\r\n";
        } else {
            out += '>';
            // One text child (the element's value) keeps it on one line.
            if (!(n->firstChild == n->lastChild && n->value)) out += "\r\n";
        }
        break;
    case clXMLKind::text:
        AppendEscaped(out, Text(n->value));
        break;
    case clXMLKind::processingInstruction:
        out += "<?";
        out += Text(n->name);
        if (n->value) {
            out += ' ';
            AppendEscaped(out, n->value);
        }
        out += "?>";
        break;
    case clXMLKind::comment:
        out += "<!--";
        out += Text(n->value);
        out += "-->";
        break;
    case clXMLKind::cdata:
        out += "<![CDATA[";
        AppendEscaped(out, Text(n->value));
        out += "]]>";
        break;
    case clXMLKind::include:
        out += "<![INCLUDE[";
        AppendEscaped(out, Text(n->value));
        out += "]]>";
        break;
    case clXMLKind::doctype:
        out += "<!DOCTYPE ";
        out += Text(n->name);
        if (n->value) {
            out += ' ';
            AppendDoctypeValue(out, n->value);
        }
        out += n->firstChild ? " [" : ">";
        break;
    case clXMLKind::declaration:
        out += "<!";
        out += Text(n->name);
        if (n->value) {
            out += ' ';
            out += n->value;
        }
        out += '>';
        break;
    case clXMLKind::document:
        break;
    }
}

bool HoldsChildren(const clXMLNode* n) {
    return n->kind == clXMLKind::element || n->kind == clXMLKind::doctype;
}

void WriteClose(std::string& out, const clXMLNode* n) {
    if (n->kind == clXMLKind::element) {
        out += "</";
        out += Text(n->name);
        out += ">\r\n";
    } else {
        out += "]>";
    }
}

bool SameNode(const clXMLNode* a, const clXMLNode* b) {
    if (a->kind != b->kind || !SameText(a->name, b->name) || !SameText(a->value, b->value))
        return false;
    const Attribute* x = a->firstAttribute;
    const Attribute* y = b->firstAttribute;
    for (; x && y; x = x->next, y = y->next)
        if (!SameText(x->name, y->name) || !SameText(x->value, y->value)) return false;
    return x == y;
}

// Reads an integer as the C library's strtol does (whitespace, sign,
// "0x" or "0" picking the base when `base` is 0), clamped to 32 bits.
int ReadInteger(const char* s, int base) {
    while (Class(*s) & kWs) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (base == 0) {
        if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            base = 16;
            s += 2;
        } else {
            base = s[0] == '0' ? 8 : 10;
        }
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : INT_MAX;
    std::uint64_t v = 0;
    for (;; ++s) {
        int digit;
        if (*s >= '0' && *s <= '9')
            digit = *s - '0';
        else if (*s >= 'a' && *s <= 'z')
            digit = *s - 'a' + 10;
        else if (*s >= 'A' && *s <= 'Z')
            digit = *s - 'A' + 10;
        else
            break;
        if (digit >= base) break;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (v > limit) v = limit; // keeps clamping without overflow
    }
    if (negative) return v == limit ? INT_MIN : -static_cast<int>(v);
    return static_cast<int>(v);
}

// The "C" locale's number rules, whatever locale the program has set.
double ReadReal(const char* s) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c ? strtod_l(s, nullptr, c) : std::strtod(s, nullptr);
}

} // namespace

clXMLDocument::clXMLDocument() : store_(std::make_unique<Store>()) {
    root_ = &store_->root;
    cursor_ = root_;
}

clXMLDocument::~clXMLDocument() = default;

void clXMLDocument::Clear() {
    store_->Reset(false);
    cursor_ = root_;
}

// Empties the tree before a read, keeping memory for it to reuse.
void clXMLDocument::Empty() {
    store_->Reset(true);
    cursor_ = root_;
}

void clXMLDocument::ParseBuffer() {
    auto& text = store_->text; // ends with kPadding zero bytes
    char* begin = reinterpret_cast<char*>(text.data());
    // A zero byte before that ends the text too, as it would a C string.
    char* end = begin + text.size() - kPadding;
    store_->arena.Expect(static_cast<size_t>(end - begin));
    Store::Parser(*store_, begin, end).Run();
    cursor_ = root_;
}

void clXMLDocument::Parse(std::string_view text) {
    // The text may be a piece of this very document, such as a value: the
    // buffer is reused and the copied strings freed only once it is copied.
    if (store_->InBuffer(text.data(), text.size())) {
        std::string copy(text);
        Parse(copy);
        return;
    }
    OwnedHeader* strings = store_->TakeOwned();
    Empty();
    bool copied = store_->text.Reserve(text.size() + kPadding) &&
                  store_->text.Append(text.data(), text.size()) && store_->text.Append(kPadding, 0);
    Store::FreeStrings(strings);
    if (!copied) {
        Clear();
        return;
    }
    ParseBuffer();
}

namespace {

clXMLReadError FromReadStatus(cl::ReadStatus status) {
    switch (status) {
    case cl::ReadStatus::missing:
        return clXMLReadError::missing;
    case cl::ReadStatus::folder:
        return clXMLReadError::folder;
    case cl::ReadStatus::tooLarge:
        return clXMLReadError::tooLarge;
    default:
        return clXMLReadError::unreadable;
    }
}

// A whole file, or nothing with `error` saying why.
std::optional<std::vector<unsigned char>> ReadWhole(const char* path, size_t limit,
                                                    clXMLReadError& error) {
    cl::ReadStatus status = cl::ReadStatus::ok;
    std::optional<std::vector<unsigned char>> bytes;
    try {
        bytes = cl::ReadFile(path, limit, status);
    } catch (const std::bad_alloc&) {
        error = clXMLReadError::noMemory;
        return std::nullopt;
    }
    if (!bytes) error = FromReadStatus(status);
    return bytes;
}

} // namespace

bool clXMLDocument::Load(const char* path, size_t maxBytes) {
    Empty();
    lastError_ = clXMLReadError::none;
    if (!path) {
        lastError_ = clXMLReadError::missing;
        return false;
    }
    const auto bytes = ReadWhole(path, maxBytes, lastError_);
    if (!bytes) return false;
    if (!store_->text.Reserve(bytes->size() + kPadding) ||
        !store_->text.Append(bytes->data(), bytes->size()) || !store_->text.Append(kPadding, 0)) {
        Clear();
        lastError_ = clXMLReadError::noMemory;
        return false;
    }
    ParseBuffer();
    return true;
}

bool clXMLDocument::Decrypt(const char* path, size_t maxRoom) {
    Empty();
    lastError_ = clXMLReadError::none;
    if (!path) {
        lastError_ = clXMLReadError::missing;
        return false;
    }
    // Stored (uncompressed) deflate blocks add 5 bytes in 65535, and the
    // wrapper 6; a file longer than that cannot inflate within the room.
    const size_t framing = maxRoom / 65535 * 5 + 64;
    const auto bytes =
        ReadWhole(path, maxRoom > SIZE_MAX - framing ? SIZE_MAX : maxRoom + framing, lastError_);
    return bytes && DecryptBytes(*bytes, maxRoom);
}

bool clXMLDocument::DecryptBytes(std::span<const unsigned char> packed, size_t maxRoom) {
    Empty();
    lastError_ = clXMLReadError::none;
    cl::InflateResult inflated = cl::Inflate(packed, maxRoom, kPadding);
    if (inflated.status != cl::InflateStatus::ok) {
        lastError_ = inflated.status == cl::InflateStatus::tooLarge
                         ? clXMLReadError::inflatesTooLarge
                     : inflated.status == cl::InflateStatus::noMemory ? clXMLReadError::noMemory
                                                                      : clXMLReadError::notZlib;
        return false;
    }
    // The inflated buffer becomes the document's text as it is, with room
    // for the padding already there.
    store_->text = std::move(inflated.bytes);
    if (!store_->text.Append(kPadding, 0)) {
        Clear();
        lastError_ = clXMLReadError::noMemory;
        return false;
    }
    ParseBuffer();
    return true;
}

std::string clXMLDocument::Write() const {
    std::string out;
    out.reserve(store_->text.size() + 256);
    const clXMLNode* n = root_->firstChild;
    while (n) {
        WriteOpen(out, n);
        if (n->firstChild && HoldsChildren(n)) {
            n = n->firstChild;
            continue;
        }
        for (;;) {
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
            if (n == root_) {
                n = nullptr;
                break;
            }
            WriteClose(out, n);
        }
    }
    return out;
}

bool clXMLDocument::Save(const char* path) const {
    if (!path) return false;
    std::string text;
    try {
        text = Write();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return cl::WriteFileAtomic(path, text);
}

bool clXMLDocument::SameTree(const clXMLDocument& other) const {
    const clXMLNode* a = root_;
    const clXMLNode* b = other.root_;
    for (;;) {
        if (!SameNode(a, b)) return false;
        if (a->firstChild || b->firstChild) {
            if (!a->firstChild || !b->firstChild) return false;
            a = a->firstChild;
            b = b->firstChild;
            continue;
        }
        for (;;) {
            if (a == root_) return b == other.root_;
            if (a->next || b->next) {
                if (!a->next || !b->next) return false;
                a = a->next;
                b = b->next;
                break;
            }
            a = a->parent;
            b = b->parent;
        }
    }
}

bool clXMLDocument::FindElement(const char* name) {
    if (!name) return false;
    for (clXMLNode* c = cursor_->firstChild; c; c = c->next)
        if (NameIs(c, name)) {
            cursor_ = c;
            return true;
        }
    return false;
}

bool clXMLDocument::FirstChild() {
    if (!cursor_->firstChild) return false;
    cursor_ = cursor_->firstChild;
    return true;
}

bool clXMLDocument::NextChild() {
    if (!cursor_->parent || !cursor_->next) return false;
    cursor_ = cursor_->next;
    return true;
}

bool clXMLDocument::NextElement(const char* name) {
    if (!name) return false;
    for (clXMLNode* s = cursor_->next; s; s = s->next)
        if (NameIs(s, name)) {
            cursor_ = s;
            return true;
        }
    return false;
}

clXMLNode* clXMLDocument::LeaveElement() {
    if (cursor_->parent)
        cursor_ = cursor_->parent;
    else
        return nullptr;
    return cursor_;
}

const char* clXMLDocument::GetName() const {
    return cursor_->name;
}
const char* clXMLDocument::GetValue() const {
    return cursor_->value;
}
clXMLKind clXMLDocument::GetKind() const {
    return cursor_->kind;
}
clXMLNode* clXMLDocument::GetNode() const {
    return cursor_;
}

void clXMLDocument::SetNode(clXMLNode* node) {
    if (node) cursor_ = node;
}

int clXMLDocument::CountElements(const char* name) const {
    int count = 0;
    for (const clXMLNode* c = cursor_->firstChild; c; c = c->next)
        if (!name || NameIs(c, name)) ++count;
    return count;
}

namespace {
const Attribute* FindAttribute(const clXMLNode* n, const char* name) {
    if (!name) return nullptr;
    for (const Attribute* a = n->firstAttribute; a; a = a->next)
        if (a->name && std::strcmp(a->name, name) == 0) return a;
    return nullptr;
}
} // namespace

const char* clXMLDocument::GetAttribute(const char* name) const {
    const Attribute* a = FindAttribute(cursor_, name);
    return a ? a->value : nullptr;
}

void clXMLDocument::GetAttributeInt(const char* name, int& out) const {
    if (const char* v = GetAttribute(name)) out = ReadInteger(v, 0);
}

void clXMLDocument::GetAttributeDec(const char* name, int& out) const {
    if (const char* v = GetAttribute(name)) out = ReadInteger(v, 10);
}

void clXMLDocument::GetAttributeReal(const char* name, double& out) const {
    if (const char* v = GetAttribute(name)) out = ReadReal(v);
}

void clXMLDocument::GetAttributeBool(const char* name, bool& out) const {
    if (const char* v = GetAttribute(name)) out = std::strchr("FfNn0", *v) == nullptr || *v == 0;
}

int clXMLDocument::CountAttributes() const {
    int count = 0;
    for (const Attribute* a = cursor_->firstAttribute; a; a = a->next) ++count;
    return count;
}

bool clXMLDocument::AddElement(const char* name) {
    if (!name || (!HoldsChildren(cursor_) && cursor_ != root_)) return false;
    if (cursor_->depth >= kMaxDepth) return false;
    char* copy = store_->Copy(name);
    if (!copy) return false;
    clXMLNode* n = store_->NewNode(cursor_, clXMLKind::element, copy);
    if (!n) {
        store_->Free(copy);
        return false;
    }
    cursor_ = n;
    return true;
}

void clXMLDocument::SetAttribute(const char* name, const char* value) {
    if (!name || !value || cursor_->kind != clXMLKind::element) return;
    // Copies first: name or value may be the very strings about to be freed.
    char* nameCopy = store_->Copy(name);
    char* valueCopy = nameCopy ? store_->Copy(value) : nullptr;
    Attribute* a = valueCopy ? store_->NewAttribute(nameCopy, valueCopy) : nullptr;
    if (!a) {
        store_->Free(nameCopy);
        store_->Free(valueCopy);
        return;
    }
    RemoveAttribute(nameCopy);
    Attribute** tail = &cursor_->firstAttribute;
    while (*tail) tail = &(*tail)->next;
    *tail = a;
}

void clXMLDocument::SetAttributeBool(const char* name, bool flag) {
    SetAttribute(name, flag ? "true" : "false");
}

void clXMLDocument::RemoveAttribute(const char* name) {
    if (!name) return;
    for (Attribute** link = &cursor_->firstAttribute; *link; link = &(*link)->next) {
        Attribute* a = *link;
        if (a->name && std::strcmp(a->name, name) == 0) {
            *link = a->next;
            store_->FreeAttribute(a);
            return;
        }
    }
}

void clXMLDocument::RemoveElement(const char* name) {
    if (!name) return;
    clXMLNode* previous = nullptr;
    for (clXMLNode* c = cursor_->firstChild; c; previous = c, c = c->next) {
        if (!NameIs(c, name)) continue;
        if (previous)
            previous->next = c->next;
        else
            cursor_->firstChild = c->next;
        if (cursor_->lastChild == c) cursor_->lastChild = previous;
        c->next = nullptr;
        store_->FreeSubtree(c);
        // Text on both sides would be written as one run; make it one now,
        // as it will read back (the node's value is already their join).
        if (previous && previous->kind == clXMLKind::text && previous->next &&
            previous->next->kind == clXMLKind::text)
            store_->MergeRuns(cursor_, previous);
        return;
    }
}
