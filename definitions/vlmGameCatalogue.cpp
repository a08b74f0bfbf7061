/*
 * Reads one or two XML game documents into a single list of entries and answers lookups on it. The
 * path version of Load parses the files and passes them to the document version, which checks the
 * roots and counts before ReadGames fills the list, main games first. The catalogue owns the
 * documents because entries point into them, so Free drops both together and ends the life of
 * every entry pointer handed out.
 */
#include "definitions/vlmGameCatalogue.h"

#include "definitions/vlmKeywords.h"
#include "lib/clXMLDocument.h"

#include <algorithm>

namespace {

constexpr const char* kGameElement = "GAME";

bool IsPlainXml(const std::string& path) {
    // The length test must come first: for a shorter path the unsigned subtraction would wrap and
    // substr would throw.
    return path.size() >= 4 &&
           vlmKeywords::SameWord(std::string_view(path).substr(path.size() - 4), ".xml");
}

std::string Size(size_t bytes) {
    // Shifting by 20 divides by 1,048,576 and drops the remainder, so the limit of 8 << 20 bytes
    // prints as "8 MiB".
    return std::to_string(bytes >> 20) + " MiB";
}

// Why a game file could not be read, as the end of a sentence that starts
// with its path.
std::string Reason(clXMLReadError error) {
    switch (error) {
    case clXMLReadError::missing:
        return "no such file";
    case clXMLReadError::folder:
        return "is a folder, not a game file";
    case clXMLReadError::tooLarge:
        return "is larger than a game file may be (" + Size(vlmGameCatalogue::kMaxTextBytes) + ")";
    case clXMLReadError::inflatesTooLarge:
        return "inflates to more than a game file may hold (" +
               Size(vlmGameCatalogue::kMaxTextBytes) + ")";
    case clXMLReadError::notZlib:
        return "is not a compressed game file (or is damaged)";
    case clXMLReadError::noMemory:
        return "cannot be read: out of memory";
    default:
        return "cannot be read";
    }
}

// Reads a game document; plain text for ".xml", a zlib stream otherwise.
std::unique_ptr<clXMLDocument> ReadDocument(const std::string& path, const char*& operation,
                                            clXMLReadError& error) {
    auto doc = std::make_unique<clXMLDocument>();
    bool plain = IsPlainXml(path);
    // Set before the read so that a caller can name the failed step. It points to a literal, so it
    // outlives this call.
    operation = plain ? "clXMLDocument::Load" : "clXMLDocument::Decrypt";
    bool ok = plain ? doc->Load(path.c_str(), vlmGameCatalogue::kMaxTextBytes)
                    : doc->Decrypt(path.c_str(), vlmGameCatalogue::kMaxTextBytes);
    // Must be copied before the reset below destroys the document that holds it.
    error = doc->LastError();
    if (!ok) doc.reset();
    return doc;
}

// The number of GAME children of the root, with the cursor left on the root;
// -1 without a root.
int EnterRoot(clXMLDocument& doc) {
    // Climbs to the top from wherever the cursor was, since a document passed in may already have
    // been used.
    while (doc.LeaveElement()) {
    }
    if (!doc.FindElement(vlmGameCatalogue::kRootName)) return -1;
    return doc.CountElements(kGameElement);
}

} // namespace

vlmGameCatalogue::vlmGameCatalogue() = default;
vlmGameCatalogue::~vlmGameCatalogue() = default;

bool vlmGameCatalogue::Fail(clFailure* failure, std::string operation, std::string message) {
    // A failed load leaves an empty catalogue, never the former games or half of the new ones.
    Free();
    return clFailure::Report(failure, std::move(operation), std::move(message));
}

bool vlmGameCatalogue::Load(const std::string& gamePath, const std::string& customPath,
                            clFailure* failure) {
    Free();
    const char* operation = nullptr;
    clXMLReadError error = clXMLReadError::none;
    auto games = ReadDocument(gamePath, operation, error);
    if (!games) return Fail(failure, operation, gamePath + ": " + Reason(error));
    std::unique_ptr<clXMLDocument> custom;
    // Kept in a local because the Load called below starts with Free, which clears customProblem_.
    std::string customProblem;
    if (!customPath.empty()) {
        custom = ReadDocument(customPath, operation, error);
        // No custom file is the usual case, not a problem.
        if (!custom && error != clXMLReadError::missing)
            customProblem = customPath + ": " + Reason(error);
    }
    bool ok = Load(std::move(games), std::move(custom), failure);
    if (!ok && failure) failure->message = gamePath + ": " + failure->message;
    // A problem found in the document read is told with the file's name.
    if (!customProblem.empty())
        customProblem_ = customProblem + "; the custom games are left out.";
    else if (!customProblem_.empty())
        customProblem_ = customPath + ": " + customProblem_;
    return ok;
}

bool vlmGameCatalogue::Load(std::unique_ptr<clXMLDocument> games,
                            std::unique_ptr<clXMLDocument> custom, clFailure* failure) {
    Free();
    if (!games) return Fail(failure, "clXMLDocument::Decrypt", "no game file");
    int mainGames = EnterRoot(*games);
    if (mainGames < 0)
        return Fail(failure, "clXMLDocument::FindElement",
                    std::string("no root element ") + kRootName);
    // No custom document counts as zero games, while -1 means a document without the root. Exactly
    // 4096 games are accepted and 4097 refused; the main file is not refused for its count but cut
    // to its first 12.
    int customGames = custom ? EnterRoot(*custom) : 0;
    if (customGames < 0) {
        customProblem_ =
            std::string("has no root element ") + kRootName + "; the custom games are left out.";
        custom.reset();
        customGames = 0;
    } else if (customGames > kMaxGames) {
        customProblem_ = "holds " + std::to_string(customGames) + " games, more than the " +
                         std::to_string(kMaxGames) +
                         " a game file may hold; the custom games are left out.";
        custom.reset();
        customGames = 0;
    }
    if (mainGames + customGames == 0)
        return Fail(failure, "vlmGameCatalogue::Load", "no GAME element");

    // Moving the pointers does not move the documents, so element handles stay valid.
    games_ = std::move(games);
    custom_ = std::move(custom);
    // An upper limit, as nameless elements add no entry: 125 main and 3 custom games reserve 12 +
    // 3 = 15.
    entries_.reserve(static_cast<size_t>(std::min(mainGames, kMaxMainGames) + customGames));
    ReadGames(*games_, kMaxMainGames, false);
    if (custom_) ReadGames(*custom_, customGames, true);
    return true;
}

void vlmGameCatalogue::ReadGames(clXMLDocument& doc, int most, bool custom) {
    // The cursor is on the root. Elements without a name leave no gap but
    // still count towards `most`.
    if (!doc.FindElement(kGameElement)) return;
    for (int seen = 0; seen < most; ++seen) {
        vlmGameInfo entry;
        if (entry.Read(doc)) {
            entry.custom = custom;
            entries_.push_back(std::move(entry));
        }
        if (!doc.NextElement(kGameElement)) break;
    }
    // Undoes the FindElement above, which stepped from the root into the first GAME.
    doc.LeaveElement();
}

void vlmGameCatalogue::Free() {
    // Entries go before the documents their handles point into.
    entries_.clear();
    customProblem_.clear();
    games_.reset();
    custom_.reset();
}

const vlmGameInfo* vlmGameCatalogue::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

const vlmGameInfo* vlmGameCatalogue::FindByName(std::string_view name) const {
    // Main games stand first, so one of them wins over a custom game of the same name.
    for (const vlmGameInfo& e : entries_)
        if (vlmKeywords::SameWord(e.name, name)) return &e;
    return nullptr;
}

const vlmGameInfo* vlmGameCatalogue::FindByBaseName(std::string_view base) const {
    for (const vlmGameInfo& e : entries_)
        if (vlmKeywords::SameWord(e.baseName, base)) return &e;
    return nullptr;
}

clXMLDocument* vlmGameCatalogue::Position(const vlmGameInfo& entry) {
    if (!entry.document || !entry.element) return nullptr;
    // Entries of one file share this cursor, so finish reading one entry before positioning on
    // another.
    entry.document->SetNode(entry.element);
    return entry.document;
}
