/*
 * Builds the card records of a game and puts them back to a known starting state. Creation checks
 * the size, allocates three parallel arrays for records, order and cache entries, then writes
 * faces and deck indexes and ends in the same reset that a rebuild runs. The lookups test their
 * index against the shared count, so an empty deck answers null to all of them.
 */
#include "engine/vlmDeck.h"

#include <new>

bool vlmDeck::CreateStandard(std::int32_t decks, std::int32_t jokers) {
    return Create(decks, jokers, false);
}

bool vlmDeck::CreateChinese(std::int32_t decks, std::int32_t jokers) {
    return Create(decks, jokers, true);
}

bool vlmDeck::Create(std::int32_t decks, std::int32_t jokers, bool chinese) {
    if (decks < 1 || jokers < 0) return false;
    const std::int64_t perDeck = chinese ? kChineseCardsPerDeck : vlmFace::kCardsPerDeck;
    // Summed in 64 bits so that a huge deck count cannot wrap around and slip under the limit.
    const std::int64_t total = std::int64_t{decks} * perDeck + jokers;
    if (total > kMaxCards) return false;
    try {
        cards_.assign(static_cast<size_t>(total), vlmCard{});
        order_.assign(static_cast<size_t>(total), nullptr);
        cache_.clear();
        cache_.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    // These four must be set before the two calls below, which take their loop bounds and suit
    // table from them.
    count_ = static_cast<std::int32_t>(total);
    decks_ = decks;
    jokers_ = jokers;
    chinese_ = chinese;
    FillCreationOrder();
    Reset();
    return true;
}

void vlmDeck::Release() {
    count_ = 0;
    // Assigning a new vector gives the memory back, which clear() would not do.
    cards_ = std::vector<vlmCard>();
    order_ = std::vector<vlmCard*>();
    cache_ = std::vector<vlmCardCacheEntry>();
}

void vlmDeck::FillCreationOrder() {
    // The three-suit deck has no clubs and starts with hearts.
    static constexpr std::int32_t kStandardSuits[] = {vlmSuit::clubs, vlmSuit::diamonds,
                                                      vlmSuit::hearts, vlmSuit::spades};
    static constexpr std::int32_t kChineseSuits[] = {vlmSuit::hearts, vlmSuit::spades,
                                                     vlmSuit::diamonds};
    const std::int32_t* suits = chinese_ ? kChineseSuits : kStandardSuits;
    const std::int32_t suitCount = chinese_ ? 3 : vlmSuit::kCount;
    std::int32_t i = 0;
    for (std::int32_t d = 0; d < decks_; ++d) {
        for (std::int32_t s = 0; s < suitCount; ++s) {
            for (std::int32_t rank = vlmRank::ace; rank <= vlmRank::king; ++rank) {
                cards_[i].face = vlmCard::FaceOf(rank, suits[s]);
                cards_[i].deckIndex = d;
                ++i;
            }
        }
    }
    // Jokers follow all the suits and alternate, starting with true: two standard decks and three
    // jokers put them at 104, 105 and 106 with true, false, true.
    for (std::int32_t j = 0; j < jokers_; ++j, ++i) {
        cards_[i].SetJoker(j % 2 == 0);
        cards_[i].deckIndex = 0;
    }
}

void vlmDeck::Rebuild() {
    if (count_ == 0) return;
    FillCreationOrder();
    Reset();
}

void vlmDeck::Reset() {
    for (std::int32_t i = 0; i < count_; ++i) {
        vlmCard& card = cards_[i];
        card.shown = false;
        card.serial = i;
        card.cacheSlot = i;
        order_[i] = &card;
        cache_[i].Clear();
    }
    // Runs last, so the listener finds every record already reset.
    if (resetListener_) resetListener_();
}

vlmCard* vlmDeck::CardAt(std::int32_t i) {
    return i >= 0 && i < count_ ? &cards_[i] : nullptr;
}

const vlmCard* vlmDeck::CardAt(std::int32_t i) const {
    return i >= 0 && i < count_ ? &cards_[i] : nullptr;
}

vlmCard* vlmDeck::OrderAt(std::int32_t i) {
    return i >= 0 && i < count_ ? order_[i] : nullptr;
}

vlmCardCacheEntry* vlmDeck::CacheOf(const vlmCard* card) {
    // The slot is read from the card, not worked out from its place in the array.
    if (!card || card->cacheSlot < 0 || card->cacheSlot >= count_) return nullptr;
    return &cache_[card->cacheSlot];
}
