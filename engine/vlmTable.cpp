/*
 * Holds the state of one game's table and moves cards between its piles. The constructor builds
 * the deck, sizes the passing groups and ends with AdoptSettings; RestoreDefinition and
 * DefinedRules match that snapshot to the piles by position, so the pile list must keep its order.
 * Transfer lifts cards through the shared carried group, and reports go to an event sink that
 * hears nothing while drawing is suspended.
 */
#include "engine/vlmTable.h"

#include "engine/vlmFailure.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

// The work pile must be able to hold a whole deck while the deal loads it.
std::uint32_t WorkCapacity(std::int32_t cards) {
    return std::max<std::uint32_t>(vlmPileLimits::kDefaultCapacity,
                                   static_cast<std::uint32_t>(cards));
}

} // namespace

vlmTable::vlmTable(vlmGameDefinition definition)
    : settings_(definition.table), rules_(definition.rules), definedRules_(definition.rules),
      piles_(std::move(definition.piles)), work_(vlmPileLimits::kDefaultCapacity),
      carried_(vlmPileLimits::kDefaultCapacity), scratch_(vlmPileLimits::kDefaultCapacity),
      events_(&vlmNullGameEvents::Instance()) {
    if (!settings_.deckType.CreateDeck(deck_, settings_.deckCount, settings_.freecellShuffle))
        throw vlmFailure("vlmSolitaireType::CreateDeck");
    // Counts only cards in play: two decks with 32 in play each give 64, while deck_.Count()
    // includes those taken out.
    settings_.cardCount = settings_.deckCount * settings_.deckType.CardsInPlayPerDeck();
    // The deck's size is known only once CreateDeck has run; each group then has room for all of
    // it.
    const std::uint32_t room = WorkCapacity(deck_.Count());
    if (!work_.Initialize(room) || !carried_.Initialize(room) || !scratch_.Initialize(room))
        throw vlmFailure("vlmSolitaireType::CreateDeck");
    AdoptSettings();
}

// ------------------------------------------------------------------ settings

void vlmTable::AdoptSettings() {
    definedRules_ = rules_;
    definedPiles_.clear();
    definedPiles_.reserve(AllPiles().size());
    // The pile is named twice because each copy keeps only one base part of it, first the rules,
    // then the deal settings.
    for (const vlmPile* pile : AllPiles())
        definedPiles_.push_back({*pile, *pile, pile->emptySymbol, pile->anchorActive});
}

void vlmTable::RestoreDefinition() {
    rules_ = definedRules_;
    const auto piles = AllPiles();
    for (std::size_t i = 0; i < piles.size() && i < definedPiles_.size(); ++i) {
        vlmPile& pile = *piles[i];
        const PileDefinition& defined = definedPiles_[i];
        // Assigning through the base reference replaces only that part of the pile, so the cards
        // it holds stay.
        static_cast<vlmPileRules&>(pile) = defined.rules;
        static_cast<vlmPileDeal&>(pile) = defined.deal;
        pile.emptySymbol = defined.emptySymbol;
        pile.anchorActive = defined.anchorActive;
    }
    specialMoves_ = 0;
}

const vlmPileRules& vlmTable::DefinedRules(const vlmPile& pile) const {
    const auto piles = AllPiles();
    // Matches by address. The fallback hands out the pile's live rules, which follow later
    // changes, unlike the snapshot.
    for (std::size_t i = 0; i < piles.size() && i < definedPiles_.size(); ++i)
        if (piles[i] == &pile) return definedPiles_[i].rules;
    return pile;
}

void vlmTable::SetLayoutSize(double width, double height) {
    layoutWidth_ = width;
    layoutHeight_ = height;
}

std::int32_t vlmTable::CalendarYear() const {
    if (calendarYear_ > 0) return calendarYear_;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 126 gives 2026.
    return local.tm_year + 1900;
}

// ------------------------------------------------------------------ cards and piles

vlmPile* vlmTable::PileHolding(const vlmCard* card, std::int32_t* position) const {
    if (!card) return nullptr;
    // The work pile and the passing groups are not searched; a card lying there gives null and
    // leaves position unwritten.
    for (vlmPile* pile : AllPiles())
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            if (pile->At(i) == card) {
                if (position) *position = i;
                return pile;
            }
    return nullptr;
}

std::int32_t vlmTable::EmptySpaces(std::int32_t type) const {
    std::int32_t spaces = 0;
    for (const vlmPile* pile : PilesOf(type))
        if (pile->Count() == 0 && pile->base != vlmRank::none) ++spaces;
    return spaces;
}

bool vlmTable::AnyHoldsCards(std::int32_t type) const {
    for (const vlmPile* pile : PilesOf(type))
        if (pile->Count() > 0) return true;
    return false;
}

bool vlmTable::AnyEmpty(std::int32_t type) const {
    for (const vlmPile* pile : PilesOf(type))
        if (pile->Count() == 0) return true;
    return false;
}

bool vlmTable::Transfer(vlmPile& from, std::int32_t start, vlmPile& to, vlmMoveReason reason) {
    const std::int32_t count = from.Count() - start;
    // These checks come before the split because nothing below puts cards back. With 7 cards and
    // start 4, cards 4 to 6 move; start 7 gives a count of 0 and is refused.
    if (&from == &to || start < 0 || count <= 0 || !to.HasRoomFor(count)) return false;
    vlmEmpty(carried_);
    if (!from.SplitAt(carried_, start)) return false;
    to.Place(carried_);
    NotifyMoved(&from, to, count, reason);
    return true;
}

void vlmTable::Clear() {
    for (vlmPile* pile : AllPiles()) vlmEmpty(*pile);
    vlmEmpty(work_);
    vlmEmpty(carried_);
    vlmEmpty(scratch_);
}

const vlmMoveHistory& vlmTable::History() const {
    // A shared empty history spares callers a null test; an attached one is not owned here and
    // must outlive its use.
    static const vlmMoveHistory kNone;
    return history_ ? *history_ : kNone;
}

// ------------------------------------------------------------------ notifications

void vlmTable::SetEvents(vlmGameEvents* events) {
    // Keeps events_ from ever being null, so the notifiers call it without a test.
    events_ = events ? events : &vlmNullGameEvents::Instance();
}

void vlmTable::NotifyMoved(const vlmPile* from, const vlmPile& to, int count,
                           vlmMoveReason reason) {
    // Reports made while suspended are dropped, not queued. Suspension is a count, so nested
    // replays stay silent until the outermost ends.
    if (!IsReplaying()) events_->CardsMoved(from, to, count, reason);
}

void vlmTable::NotifyPile(const vlmPile& pile) {
    if (!IsReplaying()) events_->PileChanged(pile);
}

void vlmTable::NotifyTable() {
    if (!IsReplaying()) events_->TableChanged();
}

void vlmTable::NotifyStatus() {
    if (!IsReplaying()) events_->StatusChanged();
}

void vlmTable::NotifyCompleted(const vlmPile& pile) {
    if (!IsReplaying()) events_->PileCompleted(pile);
}

void vlmTable::PlaySound(vlmSound sound) {
    if (!IsReplaying()) events_->Sound(sound);
}

void vlmTable::ShowMessage(const std::string& text, const std::string& title) {
    if (!IsReplaying()) events_->Message(text, title);
}

void vlmTable::NotifyHighlight(const vlmCard& card, bool on) {
    if (!IsReplaying()) events_->Highlight(card, on);
}
